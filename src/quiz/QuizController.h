#pragma once
#include "engine/scene/Component.h"
#include "quiz/QuizView.h"

namespace zanbel {

// Stands in for the play until it is built: shows the clear target, plays
// the play music and fades back to the title.
class QuizController : public engine::Component, public engine::ViewOwner {
public:
    using View = QuizView;
    QuizView view;

    const engine::View& GetView() const override { return view; }
    void OnViewBuilt();
    void Start() override;
    void OnBack();

private:
    bool leaving_ = false;
};

}  // namespace zanbel
