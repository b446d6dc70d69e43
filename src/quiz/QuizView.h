/*
 * Gives the play classes one typed place to reach the screen's nodes, texts, buttons, animators
 * and particles. It holds handles and no play state or rules of its own: TimeUpSequence, for one,
 * is handed the view by const reference and works through the handles, hiding a window with
 * SetActive and testing it with ActiveSelf. What is on screen therefore also steers the play flow,
 * so showing or hiding a window elsewhere can change what a later call does.
 */
#pragma once
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Particles.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextReveal.h"
#include "engine/ui/View.h"

namespace zanbel {

// Declaring these types is enough to name them in a handle. A source file that calls through such
// a handle needs the type's own header, as TimeUpSequence.cpp includes QuestionText.h to read
// questionText->question.
class CameraShake;
class DifficultyViewModel;
class MultiAnswerQuizViewModel;
class QuestionText;
class ShowQuizImage;

// The play screen: the time gauge across the top, the question number,
// genre, counter and difficulty under it, the question card (with the
// picture when there is one), the four answer buttons or the four toggles
// with their decide button, and the windows laid over everything.
struct QuizView : engine::View {
    // Every handle is given the view and a string equal to its member's name. The compiler does
    // not tie the two together, so renaming a member leaves its string as it was; change both to
    // keep them equal.
    engine::Handle<engine::Node> canvas{this, "canvas"};
    engine::Handle<CameraShake> shake{this, "shake"};

    // Gauge.
    engine::Handle<engine::Node> gaugeFrame{this, "gaugeFrame"};
    engine::Handle<engine::Node> timerGauge{this, "timerGauge"};
    engine::Handle<engine::Animator> timerGaugeAnimator{this, "timerGaugeAnimator"};
    engine::Handle<engine::Node> redGauge{this, "redGauge"};
    engine::Handle<engine::Animator> redGaugeAnimator{this, "redGaugeAnimator"};
    engine::Handle<engine::Node> slowGaugeImage{this, "slowGaugeImage"};

    // The header row.
    engine::Handle<engine::Text> questionNumber{this, "questionNumber"};
    engine::Handle<engine::Text> genre{this, "genre"};
    engine::Handle<engine::Node> answerNumber{this, "answerNumber"};
    engine::HandleList<engine::Node> correctCounter{this, "correctCounter"};
    engine::Handle<engine::Animator> correctCounterAnimator{this, "correctCounterAnimator"};
    engine::HandleList<engine::Node> clearNumber{this, "clearNumber"};
    engine::Handle<DifficultyViewModel> difficulty{this, "difficulty"};
    engine::Handle<engine::Animator> difficultyAnimator{this, "difficultyAnimator"};
    engine::HandleList<engine::Node> difficultyStars{this, "difficultyStars"};
    engine::HandleList<engine::Node> itemIcons{this, "itemIcons"};  // in ItemType order
    engine::Handle<engine::Animator> itemIconsAnimator{this, "itemIconsAnimator"};
    engine::Handle<engine::Button> retire{this, "retire"};
    engine::Handle<engine::Image> retireImage{this, "retireImage"};
    engine::Handle<engine::Node> chanceImages{this, "chanceImages"};

    // The question card.
    engine::Handle<engine::Node> questionLabel{this, "questionLabel"};
    engine::Handle<engine::TextReveal> reveal{this, "reveal"};
    // Its question string doubles as the sign of an open question: after an extension,
    // TimeUpSequence::RefreshGame restarts the countdown when the string is not empty and resets
    // the game window when it is.
    engine::Handle<QuestionText> questionText{this, "questionText"};
    engine::Handle<engine::Node> multiAnswerNotation{this, "multiAnswerNotation"};
    // Two nodes, because the last result has three cases: right, wrong and not seen before.
    // IsLastTimeCorrect of the seen-quiz record returns false for the last two alike, so choosing
    // between these nodes needs IsSeenQuiz as well.
    engine::Handle<engine::Node> lastTimeCorrect{this, "lastTimeCorrect"};
    engine::Handle<engine::Node> lastTimeIncorrect{this, "lastTimeIncorrect"};
    engine::Handle<engine::Animator> lastTimeAnimator{this, "lastTimeAnimator"};
    engine::Handle<engine::Node> quizImage{this, "quizImage"};
    engine::Handle<ShowQuizImage> showQuizImage{this, "showQuizImage"};
    engine::Handle<engine::Node> easyTextImage{this, "easyTextImage"};

    // Choices.
    engine::Handle<engine::Node> normalGroup{this, "normalGroup"};
    engine::HandleList<engine::Node> textBox{this, "textBox"};        // the four answer buttons
    engine::HandleList<engine::Button> answerButtons{this, "answerButtons"};
    engine::HandleList<engine::Text> answerLabels{this, "answerLabels"};
    engine::HandleList<engine::Node> correctMarks{this, "correctMarks"};
    engine::HandleList<engine::Node> wrongMarks{this, "wrongMarks"};
    // The toggles are a set apart from the answer buttons, with their own buttons, labels and
    // marks. They have correct marks but no list of wrong marks, so code written for one set
    // cannot simply be pointed at the other.
    engine::Handle<engine::Node> multiGroup{this, "multiGroup"};
    engine::HandleList<engine::Button> toggleButtons{this, "toggleButtons"};
    engine::HandleList<engine::Node> toggleCorrectMarks{this, "toggleCorrectMarks"};
    engine::HandleList<engine::Text> toggleLabels{this, "toggleLabels"};
    engine::Handle<MultiAnswerQuizViewModel> multiAnswer{this, "multiAnswer"};
    engine::Handle<engine::Button> decide{this, "decide"};

    // Windows.
    engine::Handle<engine::Node> startWindow{this, "startWindow"};
    engine::HandleList<engine::Node> startClearNumber{this, "startClearNumber"};
    engine::Handle<engine::Node> redWindow{this, "redWindow"};
    // A window that animates has two handles, its Node for SetActive and ActiveSelf and its
    // Animator beside it. The reward, retire, quit and message windows have no Animator handle.
    engine::Handle<engine::Animator> redWindowAnimator{this, "redWindowAnimator"};
    engine::Handle<engine::Node> correctWindow{this, "correctWindow"};
    engine::Handle<engine::Animator> correctAnimator{this, "correctAnimator"};
    engine::Handle<engine::Node> answerTimeRow{this, "answerTimeRow"};
    engine::HandleList<engine::Node> answerTime{this, "answerTime"};
    engine::Handle<engine::Image> pointImage{this, "pointImage"};
    engine::Handle<engine::Node> incorrectWindow{this, "incorrectWindow"};
    engine::Handle<engine::Animator> incorrectAnimator{this, "incorrectAnimator"};
    engine::Handle<engine::Node> chanceWindow{this, "chanceWindow"};
    engine::Handle<engine::Animator> chanceAnimator{this, "chanceAnimator"};
    engine::Handle<engine::Node> timeupWindow{this, "timeupWindow"};
    engine::Handle<engine::Animator> timeupAnimator{this, "timeupAnimator"};
    engine::Handle<engine::Node> timeupCaptionPlate{this, "timeupCaptionPlate"};
    engine::Handle<engine::Text> timeupCaption{this, "timeupCaption"};
    engine::Handle<engine::Node> clearWindow{this, "clearWindow"};
    engine::Handle<engine::Animator> clearAnimator{this, "clearAnimator"};
    engine::HandleList<engine::Node> perfectImages{this, "perfectImages"};
    engine::Handle<engine::Node> resultWindow{this, "resultWindow"};
    engine::Handle<engine::Button> resultTap{this, "resultTap"};
    engine::Handle<engine::Animator> resultAnimator{this, "resultAnimator"};
    engine::HandleList<engine::Node> resultCorrect{this, "resultCorrect"};
    engine::HandleList<engine::Node> resultScore{this, "resultScore"};
    engine::Handle<engine::Particles> clearParticles{this, "clearParticles"};
    engine::Handle<engine::Particles> perfectParticles{this, "perfectParticles"};
    // Its active state guards both answers to the offer of more time: TimeUpSequence::CloseReward
    // and OnClickRewardPremium return at once while it is inactive, so a second tap after closing
    // does nothing.
    engine::Handle<engine::Node> rewardWindow{this, "rewardWindow"};
    engine::Handle<engine::Button> rewardExtend{this, "rewardExtend"};
    engine::Handle<engine::Button> rewardClose{this, "rewardClose"};
    engine::Handle<engine::Node> retireWindow{this, "retireWindow"};
    engine::Handle<engine::Button> retireConfirm{this, "retireConfirm"};
    engine::Handle<engine::Button> retireDecline{this, "retireDecline"};
    // While this node is active, TimeUpSequence::RefreshGame waits frame by frame before it
    // restores the time, so a quit window left active holds up the extended play.
    engine::Handle<engine::Node> quitWindow{this, "quitWindow"};
    engine::Handle<engine::Button> quitConfirm{this, "quitConfirm"};
    engine::Handle<engine::Button> quitDecline{this, "quitDecline"};
    engine::Handle<engine::Node> messageWindow{this, "messageWindow"};
    engine::Handle<engine::Button> messageOk{this, "messageOk"};

    // Static, so it has no view of its own: the caller passes the view to work on together with
    // the root node.
    static void Build(engine::Node& root, QuizView& view);
};

}  // namespace zanbel
