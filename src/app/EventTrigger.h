#pragma once
#include <functional>
#include <vector>

#include "engine/scene/Component.h"

namespace zanbel {

// A pointer event source for nodes that react to touches without being a
// standard button: entries are called when the node is clicked, or when a
// drag that began on it (or on something inside it) begins and ends. The node
// takes the whole tap (press, release and click), so a button on a node
// around it neither clicks nor shows as pressed. Every component of the
// clicked node hears the click, so a button on the same node gets it too,
// whatever the order of the two.
class EventTrigger : public engine::Component {
public:
    enum class EventTriggerType { PointerClick, BeginDrag, EndDrag };
    struct Entry {
        EventTriggerType eventID = EventTriggerType::PointerClick;
        std::function<void()> callback;
    };
    std::vector<Entry> triggers;

    void AddPointerClick(std::function<void()> callback);
    void AddBeginDrag(std::function<void()> callback);
    void AddEndDrag(std::function<void()> callback);

    bool IsPointerTarget() const override { return true; }
    engine::PointerResult OnPointerDown(const engine::PointerEvent&) override;
    engine::PointerResult OnPointerUp(const engine::PointerEvent&) override;
    engine::PointerResult OnPointerClick(const engine::PointerEvent&) override;
    engine::PointerResult OnBeginDrag(const engine::PointerEvent&) override;
    void OnEndDrag(const engine::PointerEvent&) override;

private:
    // Runs the entries of one kind; true when there was one.
    bool Fire(EventTriggerType type);
};

}  // namespace zanbel
