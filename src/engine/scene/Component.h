#pragma once
#include <string>

#include "engine/core/Flow.h"
#include "engine/scene/Ref.h"

namespace engine {

class Node;
class Application;
class Renderer;
struct PointerEvent;
enum class EditKey;

// A pointer handler's answer: Stop ends the event at its node, Pass lets it
// go on to the parent.
enum class PointerResult { Pass, Stop };

// A behaviour attached to a node. The frame loop calls Start() once before
// the first Update(), Update() every frame while the component is enabled and
// its node is active in the hierarchy, and LateUpdate() after the flows ran
// (animators and effects advance there). Flows started here belong to this
// component: they stop when it is destroyed or its node is deactivated. So
// do its member coroutines (and those taking it as their first parameter)
// wherever they run, even awaited by another component's flow.
class Component : public LifeTokenOwner, public FlowOwner {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Node& GetNode() const { return *node_; }
    // The application this component runs in; every component added to a node
    // of a loaded scene has one.
    Application& App() const;
    bool HasApp() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    // Enabled and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    FlowHandle StartFlow(Flow<T> flow) {
        return StartFlowOwned(Flow<T>(std::move(flow)));
    }
    void StopFlow(FlowHandle handle);
    void StopAllFlows();

    // Removes this component from its node at the end of the frame.
    void Destroy();
    bool Destroyed() const { return destroyed_; }

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    // The component's own node has just been hidden (SetActive(false) on it,
    // not on a parent). For looks only: a closing window's afterimage.
    virtual void OnHidden() {}

    // Drawing, in the tree's order. Must not change game state.
    virtual void Draw(Renderer&) const {}
    // Drawn after the node's children (a scroll view ends its clip here).
    virtual void DrawOver(Renderer&) const {}
    // Whether the node counts for the pointer hit test (a visible image, a
    // button): the topmost such node under the pointer takes the event, so a
    // full-screen blocker really blocks.
    virtual bool IsPointerTarget() const { return false; }
    // Whether the node's children can only be hit inside this component's
    // rectangle (a scroll view's viewport), so rows scrolled out of sight
    // cannot take a tap meant for what lies below.
    virtual bool ClipsPointerToNode() const { return false; }
    // Pointer events go to every component of the hit node, then of its
    // parents in turn, up to the first node where a component answers Stop.
    // Answer Stop to take the event whether or not anything came of it (a
    // greyed button still takes its tap), Pass to leave it to the parents.
    virtual PointerResult OnPointerDown(const PointerEvent&) { return PointerResult::Pass; }
    virtual PointerResult OnPointerUp(const PointerEvent&) { return PointerResult::Pass; }
    virtual PointerResult OnPointerClick(const PointerEvent&) { return PointerResult::Pass; }
    // A drag begins when the held pointer has travelled past
    // Input::kDragThreshold: it bubbles from the pressed node like the events
    // above. The node that took it (answered Stop) hears OnEndDrag exactly
    // once: on the release wherever it happens, on a press that finds the
    // drag still open (its release was lost) or when the scenes change.
    virtual PointerResult OnBeginDrag(const PointerEvent&) { return PointerResult::Pass; }
    virtual void OnEndDrag(const PointerEvent&) {}
    // Typed text and editing keys go to the component that holds the
    // keyboard focus (Application::SetKeyboardFocus); it loses the focus to a
    // press anywhere outside its node.
    virtual void OnTextInput(const std::string&) {}
    virtual void OnEditKey(EditKey) {}
    virtual void OnFocusLost() {}

private:
    friend class Node;
    friend class Application;
    template <class T>
    FlowHandle StartFlowOwned(Flow<T> flow);

    FlowScheduler* Scheduler() const;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
    bool destroyed_ = false;
};

}  // namespace engine

#include "engine/core/FlowScheduler.h"

namespace engine {
FlowScheduler& SchedulerOf(const Component& c);

template <class T>
FlowHandle Component::StartFlowOwned(Flow<T> flow) {
    FlowScheduler& s = SchedulerOf(*this);
    SetFlowsRunOn(&s);
    return s.Start(std::move(flow), FlowKey());
}
}  // namespace engine
