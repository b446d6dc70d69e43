#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "home/TitleView.h"

namespace zanbel {

class CloudWindowsController;

// The home screen. It arrives under the black overlay (a fade-out or the
// first start), sets up the stored data and the digit rows, then uncovers
// the screen and starts the music; the start button fades to the play.
class TitleController : public engine::Component, public engine::ViewOwner {
public:
    using View = TitleView;
    TitleView view;

    const engine::View& GetView() const override { return view; }

    // Called once the view is built: wires the buttons.
    void OnViewBuilt();
    void Start() override;
    void OnStart();

private:
    // Draws the total score and today's date from the store and the clock.
    void DrawNumbers();

    bool leaving_ = false;
    // The cloud backup's windows, drawn above the screen.
    engine::Ref<CloudWindowsController> cloud_;
};

}  // namespace zanbel
