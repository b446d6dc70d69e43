#include "engine/scene/Application.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "engine/scene/Renderer.h"
#include "engine/core/Log.h"
#include "engine/ui/FontMetrics.h"

namespace engine {

Application::Application(AppConfig config)
    : random_(config.seed),
      clock_(config.clock ? std::move(config.clock) : std::make_unique<SystemClock>()),
      store_(config.store ? std::move(config.store) : std::make_unique<MemoryStore>()),
      resources_(config.assetRoot),
      version_(config.versionText),
      fixedMetrics_(std::make_unique<FixedFontMetrics>()),
      scenes_(*this) {
    regularMetrics_ = boldMetrics_ = fixedMetrics_.get();
}

const FontMetrics& Application::TextMetrics(bool bold) const { return bold ? *boldMetrics_ : *regularMetrics_; }

void Application::SetTextMetrics(const FontMetrics& regular, const FontMetrics& bold) {
    regularMetrics_ = &regular;
    boldMetrics_ = &bold;
}

Application::~Application() = default;

void Application::ReportFault(std::string fault) {
    Log::Fault(fault);
    faults_.push_back(std::move(fault));
}

void Application::MissingService(const char* name) {
    throw std::logic_error(std::string("service not provided: ") + name);
}

void Application::ForEachRoot(const std::function<void(Node&)>& f) const {
    auto& sm = const_cast<SceneManager&>(scenes_);
    f(sm.KeptScene().Root());
    for (Scene* s : sm.LoadedScenes()) f(s->Root());
}

namespace {

// Index-based, so components may add nodes and components while it runs.
template <class F>
void WalkActive(Node& n, F& f) {
    if (!n.ActiveSelf() || n.Destroyed()) return;
    f(n);
    for (std::size_t i = 0; i < n.Children().size(); ++i) WalkActive(*n.Children()[i], f);
}

std::vector<Node*> DrawRoots(const Application& app) {
    std::vector<Node*> roots;
    app.ForEachRoot([&](Node& sceneRoot) {
        for (const auto& c : sceneRoot.Children()) roots.push_back(c.get());
    });
    std::stable_sort(roots.begin(), roots.end(), [](Node* a, Node* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void DrawNode(const Node& n, Renderer& r) {
    if (!n.ActiveSelf() || n.Destroyed()) return;
    for (const auto& c : n.Components())
        if (c->Enabled() && !c->Destroyed()) c->Draw(r);
    for (const auto& ch : n.Children()) DrawNode(*ch, r);
    for (const auto& c : n.Components())
        if (c->Enabled() && !c->Destroyed()) c->DrawOver(r);
}

bool IsTarget(const Node& n) {
    for (const auto& c : n.Components())
        if (c->Enabled() && !c->Destroyed() && c->IsPointerTarget()) return true;
    return false;
}

bool ClipsChildren(const Node& n) {
    for (const auto& c : n.Components())
        if (c->Enabled() && !c->Destroyed() && c->ClipsPointerToNode()) return true;
    return false;
}

Node* HitNode(Node& n, Vec2 p) {
    if (!n.ActiveSelf() || n.Destroyed()) return nullptr;
    if (!ClipsChildren(n) || n.WorldRect().Contains(p))
        for (std::size_t i = n.Children().size(); i-- > 0;)
            if (Node* hit = HitNode(*n.Children()[i], p)) return hit;
    if (IsTarget(n) && n.WorldRect().Contains(p)) return &n;
    return nullptr;
}

// The event goes to the hit node and up its parents until a node where a
// component answers Stop. Every component of that node hears it, so a button
// and a pointer listener on one node both hear a click, and none above it does.
// Returns the node that stopped it, if any.
template <class F>
Node* Bubble(Node* n, F f) {
    for (; n; n = n->Parent()) {
        bool stop = false;
        for (std::size_t i = 0; i < n->Components().size(); ++i) {
            Component& c = *n->Components()[i];
            if (c.Enabled() && !c.Destroyed() && f(c) == PointerResult::Stop) stop = true;
        }
        if (stop) return n;
    }
    return nullptr;
}

bool IsWithin(const Node* n, const Node* ancestor) {
    for (; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

}  // namespace

Node* Application::HitTest(Vec2 p) const {
    auto roots = DrawRoots(*this);
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        if (Node* hit = HitNode(**it, p)) return hit;
    return nullptr;
}

void Application::Draw(Renderer& renderer) const {
    for (Node* root : DrawRoots(*this)) DrawNode(*root, renderer);
}

void Application::EndDrag(Vec2 at) {
    if (!dragOpen_) return;
    dragOpen_ = false;
    Node* n = dragBy_.Get();
    dragBy_ = nullptr;
    if (!n || n->Destroyed()) return;
    // Delivered even when the node has been hidden meanwhile: whoever began a
    // drag must never be left waiting for its end.
    PointerEvent pe{at};
    for (std::size_t i = 0; i < n->Components().size(); ++i) {
        Component& c = *n->Components()[i];
        if (!c.Destroyed()) c.OnEndDrag(pe);
    }
}

void Application::DispatchInput() {
    for (const auto& e : input_.BeginFrame()) {
        const bool wasDragging = input_.Dragging();
        input_.Apply(e);
        PointerEvent pe{e.position};
        switch (e.type) {
            case Input::EventType::PointerDown: {
                EndDrag(e.position);
                pressed_ = HitTest(e.position);
                // A press outside the field being edited ends the editing.
                if (Component* f = focus_.Get(); f && !IsWithin(pressed_, &f->GetNode())) SetKeyboardFocus(nullptr);
                pressedBy_ = Bubble(pressed_, [&](Component& c) { return c.OnPointerDown(pe); });
                break;
            }
            case Input::EventType::PointerUp: {
                EndDrag(e.position);
                Node* down = pressed_;
                Node* by = pressedBy_;
                pressed_ = pressedBy_ = nullptr;
                if (!down || !down->ActiveInHierarchy()) break;
                Bubble(down, [&](Component& c) { return c.OnPointerUp(pe); });
                // A release anywhere on what took the press clicks it: from an
                // icon on a button to the button's face, or back.
                Node* up = HitTest(e.position);
                const bool onIt = up == down || (by && IsWithin(up, by));
                if (onIt && down->ActiveInHierarchy())
                    Bubble(down, [&](Component& c) { return c.OnPointerClick(pe); });
                break;
            }
            case Input::EventType::Text:
                if (Component* f = focus_.Get(); f && f->IsActiveAndEnabled()) f->OnTextInput(e.text);
                break;
            case Input::EventType::Key:
                if (Component* f = focus_.Get(); f && f->IsActiveAndEnabled()) f->OnEditKey(e.key);
                break;
            case Input::EventType::PointerMove:
                if (!wasDragging && input_.Dragging() && pressed_ && pressed_->ActiveInHierarchy()) {
                    dragBy_ = Bubble(pressed_, [&](Component& c) { return c.OnBeginDrag(pe); });
                    dragOpen_ = dragBy_.Get() != nullptr;
                }
                break;
            case Input::EventType::Back:
            case Input::EventType::Press: break;
        }
    }
}

void Application::StartComponents() {
    // Every component that is new this frame starts before any input or
    // update of the frame, so an Update may rely on its neighbours' Start.
    auto visit = [](Node& n) {
        for (std::size_t i = 0; i < n.Components().size(); ++i) {
            Component* c = n.Components()[i].get();
            if (c->started_ || !c->Enabled() || c->Destroyed() || !n.ActiveInHierarchy()) continue;
            c->started_ = true;
            c->Start();
        }
    };
    std::vector<Node*> roots;
    ForEachRoot([&](Node& r) { roots.push_back(&r); });
    for (Node* r : roots) WalkActive(*r, visit);
}

void Application::UpdateComponents(bool late) {
    // Components added during this frame start at the beginning of the next.
    auto visit = [late](Node& n) {
        for (std::size_t i = 0; i < n.Components().size(); ++i) {
            Component* c = n.Components()[i].get();
            if (!c->started_ || !c->Enabled() || c->Destroyed() || !n.ActiveInHierarchy()) continue;
            if (late) c->LateUpdate();
            else c->Update();
        }
    };
    std::vector<Node*> roots;
    ForEachRoot([&](Node& r) { roots.push_back(&r); });
    for (Node* r : roots) WalkActive(*r, visit);
}

void Application::Step(float dt) {
    if (scenes_.HasPendingWork()) {
        EndDrag(input_.PointerPosition());
        pressed_ = pressedBy_ = nullptr;
        scenes_.ApplyPending();
    }
    time_.deltaTime = dt;
    time_.time += dt;
    ++time_.frameCount;
    flows_.BeginFrame(time_.frameCount, time_.time);

    StartComponents();
    DispatchInput();
    UpdateComponents(false);
    flows_.Update(time_.frameCount, time_.time);
    UpdateComponents(true);
    if (present) present(*this);
    flows_.EndOfFrame();

    // The node that took a press holds the pressed node, so it goes with it.
    if (pressed_ && !pressed_->ActiveInHierarchy()) pressed_ = pressedBy_ = nullptr;
    ForEachRoot([](Node& r) { r.Sweep(); });
}

}  // namespace engine

namespace engine {

void Application::SetKeyboardFocus(Component* component) {
    Component* before = focus_.Get();
    if (before == component) return;
    focus_ = Ref<Component>(component);
    if (before && !before->Destroyed()) before->OnFocusLost();
}

Component* Application::KeyboardFocus() const {
    Component* f = focus_.Get();
    // A field on a node that was hidden keeps no focus.
    return f && !f->Destroyed() && f->IsActiveAndEnabled() ? f : nullptr;
}

}  // namespace engine
