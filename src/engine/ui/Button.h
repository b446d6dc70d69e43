#pragma once
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A pressable control: a click while it is interactable fires onClick.
class Button : public Selectable {
public:
    Listeners<> onClick;

protected:
    void OnClicked() override;
};

}  // namespace engine
