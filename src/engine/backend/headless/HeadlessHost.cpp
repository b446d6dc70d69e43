#include "engine/backend/headless/HeadlessHost.h"

#include <chrono>
#include <thread>
#include <vector>

#include <cmath>

#include "engine/backend/QuitSignals.h"
#include "engine/scene/Application.h"

namespace engine {

void HeadlessHost::Frame() {
    // Virtual time runs ahead of the wall clock, except while a real request
    // is in flight: then each step waits out its 1/60 s, so that the
    // request's time limit and the server's answer meet in the same time.
    if (app_.PacesToWallClock()) {
        const auto due = lastFrame_ + std::chrono::microseconds(static_cast<long>(kStep * 1e6));
        std::this_thread::sleep_until(due);
    }
    lastFrame_ = std::chrono::steady_clock::now();
    app_.Step(kStep);
    // A termination signal ends the run as the game's own quit does.
    if (QuitSignals::Received()) app_.RequestQuit();
}

// At least one frame runs, even for 0 seconds. For 0.1 seconds the end lies about 0.0917 ahead,
// which the sixth step passes and the fifth (0.0833) does not.
void HeadlessHost::RunFor(double seconds) {
    // Half a step of slack: the frame deltas are floats and add up unevenly.
    const double end = app_.GetTime().time + seconds - kStep * 0.5;
    do {
        Frame();
    } while (app_.GetTime().time < end && !app_.QuitRequested());
}

// The predicate is tested before any step, so one that already holds costs no frame, and again
// after the last frame before time is called up.
bool HeadlessHost::RunUntil(const std::function<bool()>& predicate, double maxSeconds) {
    const double end = app_.GetTime().time + maxSeconds;
    while (!predicate()) {
        if (app_.GetTime().time >= end || app_.QuitRequested()) return false;
        Frame();
    }
    return true;
}

namespace {

// The path of n ends in tail ("B/C": n is C and its parent is B).
bool PathEndsWith(const Node& n, std::string_view tail) {
    const Node* at = &n;
    while (true) {
        const size_t slash = tail.rfind('/');
        const std::string_view step = slash == std::string_view::npos ? tail : tail.substr(slash + 1);
        if (!at || at->Name() != step) return false;
        if (slash == std::string_view::npos) return true;
        tail = tail.substr(0, slash);
        at = at->Parent();
    }
}

void CollectBelow(const Node& under, std::string_view tail, std::vector<Node*>& out) {
    for (const auto& child : under.Children()) {
        if (PathEndsWith(*child, tail)) out.push_back(child.get());
        CollectBelow(*child, tail, out);
    }
}

// "A//B/C" names the one node below A whose path ends in B/C; A is a path
// from a root or, when no root has it, the one node anywhere whose path ends
// in it. More than one match names nothing: a short name must stay unique.
Node* FindShort(const std::vector<Node*>& roots, std::string_view path) {
    std::vector<std::string_view> parts;
    for (size_t at; (at = path.find("//")) != std::string_view::npos; path.remove_prefix(at + 2))
        parts.push_back(path.substr(0, at));
    parts.push_back(path);
    Node* current = nullptr;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parts[i].empty()) return nullptr;
        std::vector<Node*> found;
        if (i == 0) {
            for (Node* root : roots)
                if (Node* exact = root->Find(parts[0])) found.push_back(exact);
            if (found.empty())
                for (Node* root : roots) CollectBelow(*root, parts[0], found);
        } else {
            CollectBelow(*current, parts[i], found);
        }
        if (found.size() != 1) return nullptr;
        current = found.front();
    }
    return current;
}

}  // namespace

Node* HeadlessHost::FindNode(std::string_view path) const {
    std::vector<Node*> roots;
    if (auto colon = path.find(':'); colon != std::string_view::npos) {
        Scene* s = app_.Scenes().GetScene(std::string(path.substr(0, colon)));
        if (!s) return nullptr;
        path.remove_prefix(colon + 1);
        if (path.find("//") == std::string_view::npos) return s->Find(path);
        roots.push_back(const_cast<Node*>(&s->Root()));
    } else {
        app_.ForEachRoot([&](Node& root) { roots.push_back(&root); });
    }
    if (path.find("//") != std::string_view::npos) return FindShort(roots, path);
    for (Node* root : roots)
        if (Node* found = root->Find(path)) return found;
    return nullptr;
}

std::string HeadlessHost::ShortName(std::string_view path) const {
    Node* target = FindNode(path);
    if (!target || path.find(':') != std::string_view::npos || path.find("//") != std::string_view::npos) return {};
    std::vector<std::string_view> steps;
    for (size_t at; (at = path.find('/')) != std::string_view::npos; path.remove_prefix(at + 1))
        steps.push_back(path.substr(0, at));
    steps.push_back(path);
    if (steps.size() < 5) return {};
    // Anchored at the window or a container near the top, then the shortest
    // tail below it that names the node alone; the shortest such name wins.
    // Layout containers ("Panel", "Body", "Row2") make poor anchors: the
    // next layout change moves or renames them first.
    auto isContainer = [](std::string_view n) {
        for (std::string_view c : {"Panel", "Body", "Window", "Buttons", "Line", "Pages", "Tabs", "Rows"})
            if (n == c) return true;
        return n.size() > 3 && n.substr(0, 3) == "Row";
    };
    std::string best;
    for (size_t anchor = 1; anchor <= 3 && anchor + 1 < steps.size(); ++anchor)
        for (size_t from = steps.size() - 1; from > anchor && !isContainer(steps[anchor]); --from) {
            std::string name = std::string(steps[anchor]) + "//";
            for (size_t i = from; i < steps.size(); ++i) name += (i > from ? "/" : "") + std::string(steps[i]);
            if (FindNode(name) != target) continue;
            if (best.empty() || name.size() < best.size()) best = name;
            break;
        }
    return best;
}

bool HeadlessHost::IsShown(std::string_view path) const {
    Node* n = FindNode(path);
    return n && n->ActiveInHierarchy();
}

HeadlessHost::TapResult HeadlessHost::TapNode(std::string_view path) {
    const TapResult r = PressAt(path);
    if (r != TapResult::Tapped) return r;
    // Press and release are queued together and handed over in the same frame.
    app_.GetInput().QueuePointerUp(pointer_);
    Frame();
    return TapResult::Tapped;
}

HeadlessHost::TapResult HeadlessHost::PressNode(std::string_view path) {
    const TapResult r = PressAt(path);
    if (r == TapResult::Tapped) Frame();
    return r;
}

void HeadlessHost::DragPointer(float dx, float dy) {
    // Four moves, one a frame, as a finger would report them.
    constexpr int kMoves = 4;
    const Vec2 from = pointer_;
    for (int i = 1; i <= kMoves; ++i) {
        // Each position is computed from the starting point, so rounding does not add up: a drag
        // of 100 goes to 25, 50, 75 and 100.
        pointer_ = {from.x + dx * i / kMoves, from.y + dy * i / kMoves};
        app_.GetInput().QueuePointerMove(pointer_);
        Frame();
    }
}

void HeadlessHost::ReleasePointer() {
    app_.GetInput().QueuePointerUp(pointer_);
    Frame();
}

HeadlessHost::TapResult HeadlessHost::PressAt(std::string_view path) {
    Node* n = FindNode(path);
    if (!n) return TapResult::NotFound;
    if (!n->ActiveInHierarchy()) return TapResult::NotShown;
    Vec2 p = n->WorldRect().Center();
    Node* hit = app_.HitTest(p);
    // The tap counts when it lands on the node, something inside it, or the
    // target that holds it (a label on a button).
    bool inside = false;
    // Climbing from the hit node finds the case where the hit is the node or lies inside it; the
    // loop below climbs from the node to find a hit that holds it.
    for (Node* h = hit; h; h = h->Parent())
        if (h == n) inside = true;
    for (Node* a = n; a && hit && !inside; a = a->Parent())
        if (a == hit) inside = true;
    if (!inside) return TapResult::Blocked;
    app_.GetInput().QueuePointerDown(p);
    pointer_ = p;
    return TapResult::Tapped;
}

bool HeadlessHost::TypeText(const std::string& text) {
    // Without focus nothing is queued and no frame runs, so the text cannot reach a field focused
    // later.
    if (!app_.KeyboardFocus()) return false;
    app_.GetInput().QueueText(text);
    Frame();
    return true;
}

bool HeadlessHost::PressKey(EditKey key) {
    if (!app_.KeyboardFocus()) return false;
    app_.GetInput().QueueKey(key);
    Frame();
    return true;
}

void HeadlessHost::PressBack() {
    app_.GetInput().QueueBack();
    Frame();
}

const char* HeadlessHost::Describe(TapResult r) {
    switch (r) {
        case TapResult::Tapped: return "tapped";
        case TapResult::NotFound: return "no such node";
        case TapResult::NotShown: return "node is not shown";
        case TapResult::Blocked: return "another object lies above the node";
    }
    return "?";
}

}  // namespace engine
