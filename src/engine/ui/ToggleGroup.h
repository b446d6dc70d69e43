#pragma once
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Toggle;

// Makes its toggles exclusive: at most one is on. Without allowSwitchOff one
// always stays on once any is (the first one is turned on at start when none is).
class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    ~ToggleGroup() override;

    const std::vector<Toggle*>& Toggles() const { return toggles_; }
    bool AnyTogglesOn() const;
    // The first toggle that is on, if any.
    Toggle* FirstActiveToggle() const;
    // Turns every toggle off, even when switching off is not allowed.
    void SetAllTogglesOff(bool notify = true);

    void Start() override;
    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle* t);
    void Unregister(Toggle* t);
    void NotifyToggleOn(Toggle* on, bool notify);
    void ReleaseAll();

    std::vector<Toggle*> toggles_;
};

}  // namespace engine
