// Showing a question: its text, choices, picture, difficulty and last-time mark.
#include <algorithm>
#include <numeric>

#include "engine/scene/Application.h"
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
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

std::string BreakForLabel(engine::Component& c, engine::Text* label, const std::string& text) {
    if (!label) return text;
    label->wrap = false;
    // The label draws inside its insets (the button's padding): break for that width.
    const engine::Node& node = label->GetNode();
    return QuestionText::Break(c, text, node.rect.w - label->insetLeft - label->insetRight, label->fontSize, label->bold);
}

}  // namespace

float QuizController::RevealDuration(const std::string& text) const {
    std::size_t chars = 0;
    for (unsigned char ch : text) chars += (ch & 0xC0) != 0x80;
    if (chars == 0) return textReadingDuration;
    return std::min(textReadingDuration, maxReadingDurationPerCharacter * static_cast<float>(chars));
}

void QuizController::ShowText() {
    QuizData& bank = *m_.bank;
    view_.reveal->SetEnabled(true);
    const int difficulty = bank.GetQuizDifficulty();
    currentQuizType_ = bank.GetQuizType();
    questionTextForResult_ = bank.GetQuestion();
    remarksForResult_ = bank.GetRemarks();
    const bool multi = currentQuizType_ == QuizData::QuizType::MultiAnswer;
    view_.multiAnswerNotation->SetActive(multi);
    SetQuizLayout(currentQuizType_);
    if (multi) {
        ShuffleMultiAnswerQuizChoice();
    } else {
        ShuffleChoice();
        if (currentQuizType_ == QuizData::QuizType::Normal) {
            if (model_.decreaseChoicesPlusFlag()) OmmitChoicePlus();
            if (model_.decreaseChoicesFlag()) OmmitChoice();
        }
    }
    view_.difficulty->SetDifficultyStar(difficulty);
    SetLastTimeCorrectUI();
    view_.questionText->ShowTextStart(view_.questionLabel, questionTextForResult_,
                                      RevealDuration(questionTextForResult_));
    imagefile_ = bank.GetImage();
    view_.quizImage->SetActive(imagefile_ != nullptr);
    if (imagefile_) view_.showQuizImage->ImageSizeCheck(view_.quizImage, imagefile_);
    model_.QuestionShown({multi, imagefile_ != nullptr, bank.IsSeenQuiz(), bank.IsSeenQuiz() && bank.IsLastTimeCorrect()});
}

void QuizController::ShuffleChoice() {
    choiceText_ = m_.bank->GetAnswer();
    const auto order = RandomOrder(App().Rand());
    ommitBoxIndex_ = ommitPlusBoxIndex_ = -1;
    for (int i = 0; i < 4 && i < static_cast<int>(view_.answerLabels.size()); ++i) {
        const int p = order[i];
        engine::Text& label = *view_.answerLabels[i];
        label.text = BreakForLabel(*this, &label, choiceText_[p]);
        if (p == answerIndex) {
            trueAnswer_ = label.text;
            answerBoxIndex_ = i;
        }
        if (p == optionalChoiceIndex) ommitBoxIndex_ = i;
        if (p == optionalChoicePlusIndex) ommitPlusBoxIndex_ = i;
    }
}

void QuizController::ShuffleMultiAnswerQuizChoice() {
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    choiceText_ = m_.bank->GetAnswer();
    const int correctCount = m_.bank->GetCorrectCount();
    const auto order = RandomOrder(App().Rand());
    for (int i = 0; i < static_cast<int>(multi.multiAnswerQuizButtons.size()) && i < 4; ++i) {
        auto& b = multi.multiAnswerQuizButtons[i];
        const int p = order[i];
        b.sourceText = choiceText_[p];
        if (engine::Text* label = b.TextBox.Get()) label->text = BreakForLabel(*this, label, choiceText_[p]);
        b.IsCorrect = p <= correctCount - 1;
    }
}

void QuizController::SetQuizLayout(QuizData::QuizType quizType) {
    const bool multi = quizType == QuizData::QuizType::MultiAnswer;
    view_.multiGroup->SetActive(multi);
    view_.normalGroup->SetActive(!multi);
}

void QuizController::SetLastTimeCorrectUI() {
    const QuizData& bank = *m_.bank;
    if (!bank.IsSeenQuiz()) {
        ClearLastTimeCorrectUI();
        return;
    }
    const bool wasRight = bank.IsLastTimeCorrect();
    view_.lastTimeCorrect->SetActive(wasRight);
    view_.lastTimeIncorrect->SetActive(!wasRight);
    view_.lastTimeAnimator->Play(wasRight ? "lastTimeCorrect" : "lastTimeIncorrect");
}

void QuizController::ClearLastTimeCorrectUI() {
    view_.lastTimeCorrect->SetActive(false);
    view_.lastTimeIncorrect->SetActive(false);
}

void QuizController::RemoveChoice() {
    for (std::size_t i = 0; i < view_.answerLabels.size(); ++i) view_.answerLabels[i]->text.clear();
    for (auto& b : view_.multiAnswer->multiAnswerQuizButtons)
        if (engine::Text* label = b.TextBox.Get()) label->text.clear();
}

void QuizController::OmmitChoice() { OmmitChoicePlus(ommitBoxIndex_, -1); }

void QuizController::OmmitChoicePlus() { OmmitChoicePlus(ommitBoxIndex_, ommitPlusBoxIndex_); }

void QuizController::OmmitChoicePlus(int first, int second) {
    // A choice taken away: shown wrong and no longer tappable.
    for (int index : {first, second}) {
        if (index < 0) continue;
        if (auto* face = view_.textBox[index]->GetComponent<engine::Image>()) face->sprite = wrongSprite_;
        view_.answerButtons[index]->SetInteractable(false);
    }
}

}  // namespace zanbel
