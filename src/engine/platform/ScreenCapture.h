#pragma once
#include <functional>
#include <string>

#include "engine/platform/PlatformCalls.h"

namespace engine::platform {

// Captures the frame into a PNG file at the end of the current frame (after
// it was drawn) and reports written (true) or failed (false).
class ScreenCapture : public Service {
public:
    // Writes the application's current frame to a PNG file.
    using Capturer = std::function<bool(const std::string& path, std::string* error)>;
    ScreenCapture(Application& app, Capturer capturer);

    void Capture(const LifeTokenOwner& owner, const std::string& path, std::function<void(bool)> done,
                 double limit = kDefaultTimeLimit);

    // The fake's capturer: writes a fixed 1×1 PNG.
    static Capturer FixedImage();

private:
    PlatformCalls& calls_;
    Capturer capturer_;
};

// Analytics: the one event at application open. Locally nothing is sent;
// `recording` (tests) keeps the events.
class Analytics : public Service {
public:
    bool recording = false;
    std::vector<std::string> events;
    void LogEvent(const std::string& name) {
        if (recording) events.push_back(name);
    }
};

// Adverts: initialised once per run; locally there are none, and the
// initialisation reports success at once (on the next frame).
class Adverts : public Service {
public:
    explicit Adverts(Application& app) : calls_(PlatformCalls::Of(app)) {}
    int initialisations = 0;
    void Initialize(const LifeTokenOwner& owner, std::function<void(bool)> done) {
        ++initialisations;
        calls_.Begin<bool>(owner, "adverts", kDefaultTimeLimit, false, std::move(done), OkText)(true);
    }

private:
    PlatformCalls& calls_;
};

}  // namespace engine::platform
