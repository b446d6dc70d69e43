#pragma once
#include "engine/scene/Component.h"
#include "result/ResultStandInView.h"

namespace zanbel {

// Stands in for the result screen: shows the play's score and goes home on a tap.
class ResultStandInController : public engine::Component, public engine::ViewOwner {
public:
    using View = ResultStandInView;
    ResultStandInView view;
    const engine::View& GetView() const override { return view; }

    void OnViewBuilt();
    void Start() override;

private:
    bool leaving_ = false;
};

}  // namespace zanbel
