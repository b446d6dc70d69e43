/*
 * Drives the application one fixed step at a time and feeds it input as a player would. Input
 * calls queue events and then step a frame, so their effect is visible when they return. Presses
 * are aimed by node path and checked with a hit test first, and pointer_ carries the position from
 * a press to the drag and release that follow.
 */
#include "engine/backend/headless/HeadlessHost.h"

#include <cmath>

#include "engine/backend/QuitSignals.h"
#include "engine/scene/Application.h"

namespace engine {

void HeadlessHost::Frame() {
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

Node* HeadlessHost::FindNode(std::string_view path) const {
    if (auto colon = path.find(':'); colon != std::string_view::npos) {
        Scene* s = app_.Scenes().GetScene(std::string(path.substr(0, colon)));
        return s ? s->Find(path.substr(colon + 1)) : nullptr;
    }
    Node* found = nullptr;
    app_.ForEachRoot([&](Node& root) {
        // The first match wins; later roots are still visited but no longer searched.
        if (!found) found = root.Find(path);
    });
    return found;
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
