#pragma once

namespace engine {
class Application;
}

namespace zanbel {

class FadeManagement;
class PlayMenus;
class PlayModel;
class PlayRecords;
class QuestionClock;
class QuizData;
struct QuizView;

// The ways out of a play: retiring to the title (the correct answers so far
// counted), quitting the application, the hand-over of the outcome to the
// result screen, and the way home when no question can be asked. Each is
// gated so that a second tap adds nothing.
class PlayExits {
public:
    PlayExits(engine::Application& app, const QuizView& view, PlayModel& model, PlayMenus& menus,
              PlayRecords& records, QuestionClock& clock, QuizData& bank, FadeManagement& fade);

    void AppQuit();
    void GoBackTitle();
    void GoToResult();
    void LeaveForNoQuestion();

private:
    engine::Application& app_;
    const QuizView& view_;
    PlayModel& model_;
    PlayMenus& menus_;
    PlayRecords& records_;
    QuestionClock& clock_;
    QuizData& bank_;
    FadeManagement& fade_;
    bool leaving_ = false;
};

}  // namespace zanbel
