// Showing a question: its text, choices, picture, difficulty and last-time mark.
#include <algorithm>
#include <numeric>

#include "engine/scene/Application.h"
#include "engine/ui/Ruby.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizController.h"
#include "quiz/ShowQuizImage.h"

namespace zanbel {

using GS = QuizController::GameState;

namespace {

// A uniformly random order of the four positions: each gets an independent
// random key and the positions are sorted by key.
std::array<int, 4> RandomOrder(engine::Random& random) {
    std::array<float, 4> keys{};
    for (float& k : keys) k = random.Value();
    std::array<int, 4> order{0, 1, 2, 3};
    // Keys 0.7, 0.1, 0.9, 0.4 give the order 1, 3, 0, 2: the first box shows answer 1, the second
    // answer 3. Equal keys keep their original order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

// Returns the text with its line breaks worked out for this label and turns the label's own
// wrapping off, so that the two do not both break lines. Without a label the text comes back
// unchanged.
std::string BreakForLabel(engine::Component& c, engine::Text* label, const std::string& text) {
    if (!label) return text;
    label->wrap = false;
    // The label draws inside its insets (the button's padding): break for that width.
    const engine::Node& node = label->GetNode();
    return QuestionText::Break(c, text, node.rect.w - label->insetLeft - label->insetRight, label->fontSize, label->bold,
                               label->rubyMarkup, label->showRuby);
}

}  // namespace

float QuizController::RevealDuration(const std::string& text) const {
    // The characters the reveal draws: the words, not their readings.
    std::size_t chars = 0;
    // UTF-8 continuation bytes have the top bits 10 and are not counted, so a three-byte character
    // such as E3 81 82 adds one, not three.
    for (unsigned char ch : engine::Ruby::Plain(text)) chars += (ch & 0xC0) != 0x80;
    // With nothing to count, the product below would be zero; the full duration is returned
    // instead.
    if (chars == 0) return textReadingDuration;
    // Short texts are timed per character and long ones are capped. At 0.1 seconds per character
    // and a cap of 3, ten characters take 1 second and fifty take 3.
    return std::min(textReadingDuration, maxReadingDurationPerCharacter * static_cast<float>(chars));
}

// Copies the current question out of the bank, fills the layout for its type, and moves the state
// to quizStart only at the end, when labels, marks and picture are in place. Without a bank
// nothing changes, the state included.
void QuizController::ShowText() {
    QuizData* bank = QuizData::Instance(App());
    if (!bank) return;
    if (view.reveal) view.reveal->SetEnabled(true);
    const int difficulty = bank->GetQuizDifficulty();
    currentQuizType = bank->GetQuizType();
    questionTextForResult = bank->GetQuestion();
    remarksForResult = bank->GetRemarks();
    switch (currentQuizType) {
        case QuizData::QuizType::MultiAnswer:
            SetQuizLayout(currentQuizType);
            if (view.multiAnswerNotation) view.multiAnswerNotation->SetActive(true);
            ShuffleMultiAnswerQuizChoice();
            break;
        case QuizData::QuizType::Normal:
            if (view.multiAnswerNotation) view.multiAnswerNotation->SetActive(false);
            SetQuizLayout(currentQuizType);
            // The shuffle must run before the omit calls, because it works out which boxes they
            // cross out. SetItemFlags keeps the two flags exclusive, so at most one of the calls
            // runs.
            ShuffleChoice();
            if (decreaseChoicesPlusFlag) OmmitChoicePlus();
            if (decreaseChoicesFlag) OmmitChoice();
            break;
        // Other types share the single-answer layout but keep all their choices, even with a
        // choice-reducing item in force.
        default:
            if (view.multiAnswerNotation) view.multiAnswerNotation->SetActive(false);
            SetQuizLayout(currentQuizType);
            ShuffleChoice();
            break;
    }
    if (view.difficulty) view.difficulty->SetDifficultyStar(difficulty);
    SetLastTimeCorrectUI();
    if (view.questionText)
        view.questionText->ShowTextStart(view.questionLabel, questionTextForResult, RevealDuration(questionTextForResult));
    imagefile = bank->GetImage();
    // The picture node is hidden when there is no image, so the previous question's picture does
    // not stay on screen.
    if (!imagefile) {
        imageQuizCheck = 0;
        if (view.quizImage) view.quizImage->SetActive(false);
    } else {
        imageQuizCheck = 1;
        if (view.quizImage) {
            view.quizImage->SetActive(true);
            if (view.showQuizImage) view.showQuizImage->ImageSizeCheck(view.quizImage, imagefile);
        }
    }
    openQuestionUnrecorded_ = true;
    gameState = GS::quizStart;
}

void QuizController::ShuffleChoice() {
    QuizData* bank = QuizData::Instance(App());
    if (!bank) return;
    choiceText = bank->GetAnswer();
    const auto order = RandomOrder(App().Rand());
    // -1 means no box, which the omit methods skip. Resetting both keeps the boxes of the previous
    // question from being crossed out.
    ommitBoxIndex = ommitPlusBoxIndex = -1;
    for (int i = 0; i < 4 && i < static_cast<int>(view.answerLabels.size()); ++i) {
        const int p = order[i];
        engine::Text* label = view.answerLabels[i];
        if (label) label->text = BreakForLabel(*this, label, choiceText[p]);
        // trueAnswer takes the label's text after line breaking, so it matches what the button
        // shows. With the order 2, 0, 3, 1 and answerIndex 0, answerBoxIndex becomes 1.
        if (p == answerIndex) {
            trueAnswer = label ? label->text : choiceText[p];
            answerBoxIndex = i;
        }
        if (p == optionalChoiceIndex) ommitBoxIndex = i;
        if (p == optionalChoicePlusIndex) ommitPlusBoxIndex = i;
    }
}

void QuizController::ShuffleMultiAnswerQuizChoice() {
    QuizData* bank = QuizData::Instance(App());
    MultiAnswerQuizViewModel* multi = view.multiAnswer;
    if (!bank || !multi) return;
    choiceText = bank->GetAnswer();
    const int correctCount = bank->GetCorrectCount();
    const auto order = RandomOrder(App().Rand());
    for (int i = 0; i < static_cast<int>(multi->multiAnswerQuizButtons.size()) && i < 4; ++i) {
        auto& b = multi->multiAnswerQuizButtons[i];
        const int p = order[i];
        // sourceText keeps the answer without added line breaks, while the label gets the broken
        // version.
        b.sourceText = choiceText[p];
        if (engine::Text* label = b.TextBox.Get()) label->text = BreakForLabel(*this, label, choiceText[p]);
        // Correct answers are taken to come first in the bank's list: with a correctCount of 2,
        // positions 0 and 1 are correct in whichever boxes the shuffle puts them.
        b.IsCorrect = p <= correctCount - 1;
    }
}

void QuizController::SetQuizLayout(QuizData::QuizType quizType) {
    const bool multi = quizType == QuizData::QuizType::MultiAnswer;
    if (view.multiGroup) view.multiGroup->SetActive(multi);
    if (view.normalGroup) view.normalGroup->SetActive(!multi);
}

void QuizController::SetLastTimeCorrectUI() {
    QuizData* bank = QuizData::Instance(App());
    engine::Node* right = view.lastTimeCorrect;
    engine::Node* wrong = view.lastTimeIncorrect;
    if (!bank || !right || !wrong) return;
    // A question not seen before has no last result, so both marks are hidden rather than left
    // from an earlier question.
    if (!bank->IsSeenQuiz()) {
        right->SetActive(false);
        wrong->SetActive(false);
        return;
    }
    const bool wasRight = bank->IsLastTimeCorrect();
    right->SetActive(wasRight);
    wrong->SetActive(!wasRight);
    if (view.lastTimeAnimator) view.lastTimeAnimator->Play(wasRight ? "lastTimeCorrect" : "lastTimeIncorrect");
}

void QuizController::ClearLastTimeCorrectUI() {
    if (view.lastTimeCorrect) view.lastTimeCorrect->SetActive(false);
    if (view.lastTimeIncorrect) view.lastTimeIncorrect->SetActive(false);
}

// Empties only the visible labels; the multi-answer buttons keep sourceText and IsCorrect until
// the next shuffle overwrites them.
void QuizController::RemoveChoice() {
    for (std::size_t i = 0; i < view.answerLabels.size(); ++i)
        if (auto* label = view.answerLabels[i]) label->text.clear();
    if (MultiAnswerQuizViewModel* multi = view.multiAnswer)
        for (auto& b : multi->multiAnswerQuizButtons)
            if (engine::Text* label = b.TextBox.Get()) label->text.clear();
}

void QuizController::OmmitChoice() {
    if (ommitBoxIndex < 0) return;
    // The choice is crossed out, not removed: its text stays, the box face changes and the button
    // stops taking input.
    if (auto* face = view.textBox[ommitBoxIndex]->GetComponent<engine::Image>()) face->sprite = wrongSprite_;
    if (auto* b = view.answerButtons[ommitBoxIndex]) b->SetInteractable(false);
}

void QuizController::OmmitChoicePlus() {
    // Covers the box of OmmitChoice as well as the extra one, so the plus item needs no separate
    // call to it. Each index is checked on its own, and one missing box does not stop the other.
    for (int index : {ommitBoxIndex, ommitPlusBoxIndex}) {
        if (index < 0) continue;
        if (auto* face = view.textBox[index]->GetComponent<engine::Image>()) face->sprite = wrongSprite_;
        if (auto* b = view.answerButtons[index]) b->SetInteractable(false);
    }
}

}  // namespace zanbel
