#pragma once
#include <functional>
#include <optional>

#include "engine/scene/Application.h"

namespace engine::platform {

// Network reachability as the Parts ask it: "does the device report a
// connection of any kind". Locally: an interface other than loopback is up
// (--offline forces false); tests and scripted runs force it on or off.
class Reachability : public Service {
public:
    // The probe answers for the machine; none: AnyInterfaceUp.
    explicit Reachability(std::function<bool()> probe = {});

    bool IsReachable() const;
    void Force(std::optional<bool> value) { forced_ = value; }
    std::optional<bool> Forced() const { return forced_; }

    // True when an interface other than loopback is up and running with an
    // IPv4 or IPv6 address.
    static bool AnyInterfaceUp();

private:
    std::function<bool()> probe_;
    std::optional<bool> forced_;
};

}  // namespace engine::platform
