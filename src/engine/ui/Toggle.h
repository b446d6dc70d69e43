#pragma once
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Node;
class ToggleGroup;

// An on/off control. A click flips it; in a group, turning one on turns the
// others off, and a group that does not allow switching off keeps its last
// toggle on. onValueChanged fires only when the state really changes.
class Toggle : public Selectable {
public:
    Listeners<bool> onValueChanged;
    // Shown while the toggle is on (a checkmark); may be none.
    Ref<Node> graphic;

    ~Toggle() override;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }

    ToggleGroup* Group() const { return group_; }
    // Joins a group (none leaves it). Joining while on turns the others off.
    void SetGroup(ToggleGroup* group);

    void Start() override;
    void OnDestroy() override;

protected:
    void OnClicked() override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic() const;

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace engine
