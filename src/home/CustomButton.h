#pragma once
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"

namespace engine {
class Button;
}

namespace zanbel {

class ButtonGroup;
class EventTrigger;

// A button that acts only when its group has taken no press in this frame.
// It may listen to a standard button, to a pointer event source, or both;
// one tap then arrives twice and acts once.
class CustomButton : public engine::Component {
public:
    engine::Ref<ButtonGroup> group;
    engine::Ref<engine::Button> button;      // optional
    engine::Ref<EventTrigger> eventTrigger;  // optional
    engine::Listeners<> onClick;

    // Hooks up the button and the event source set by then.
    void Start() override;
    void OnClickEvent();

private:
    bool hooked_ = false;
};

}  // namespace zanbel
