#pragma once

namespace zanbel {

// The steps the play screen owns and the play's sequences hand back to it:
// the way to the next question, the question's text and number, and the
// time-up. The countdown, the answer, the chance question and the extension
// each end in one of these.
class PlaySteps {
public:
    virtual void ResetGameWindow() = 0;
    virtual void ShowText() = 0;
    virtual void ShowQuestionNumber() = 0;
    virtual void OnTimeUp() = 0;

protected:
    ~PlaySteps() = default;
};

}  // namespace zanbel
