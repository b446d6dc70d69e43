#pragma once
#include "engine/scene/Ref.h"
#include "home/TitleGate.h"

namespace zanbel {

struct TitleView;
class CloudWindowsController;

// What is up on the home screen, read from its view and the cloud layer's:
// the windows and blockers the gate weighs before a tap, those drawn above
// the quit window, and the cloud layer's blocker while a request runs.
class TitleCovers {
public:
    // `cloud` is the controller's cloud layer, set once its view is built.
    TitleCovers(const TitleView& view, const engine::Ref<CloudWindowsController>& cloud)
        : view_(view), cloud_(cloud) {}

    TitleCover Cover() const;
    // Whether a window or cover drawn above the quit window is shown.
    bool QuitWindowCovered() const;
    // Whether the cloud layer shows its blocker.
    bool CloudBlockerUp() const;

private:
    const TitleView& view_;
    const engine::Ref<CloudWindowsController>& cloud_;
};

}  // namespace zanbel
