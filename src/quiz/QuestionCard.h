#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "quiz/QuizData.h"
#include "quiz/model/PlayModel.h"

namespace engine {
class Component;
class Node;
class PersistentStore;
class Texture;
}  // namespace engine

namespace zanbel {

struct QuizView;

// The open question on the play screen: its text, genre and number, the four
// choices (shuffled, some taken away by an item) or the four toggles, the
// picture, the difficulty and the last-time mark, and how an answer marks
// them. It knows what the question shows; the rules are the play model's.
class QuestionCard {
public:
    static constexpr std::int32_t answerIndex = 0;
    static constexpr float textReadingDuration = 5.0f;
    static constexpr float maxReadingDurationPerCharacter = 0.4f;
    static constexpr std::int32_t optionalChoiceIndex = 3;
    static constexpr std::int32_t optionalChoicePlusIndex = 2;

    // One answered question as the result screen lists it.
    struct Record {
        std::int32_t type = 0;
        std::string question;
        std::vector<std::string> correctTexts, answerTexts;
        std::shared_ptr<engine::Texture> image;
        std::string remarks;
    };

    QuestionCard(engine::Component& owner, const QuizView& view, QuizData& bank);

    // The type sizes and the readings over hard words, as the settings say.
    void ApplyTextSettings(const engine::PersistentStore& store);
    // The sprites and the toggles' parts, once the play starts.
    void Initialize();
    // Shows the bank's current question; returns what the rules need of it.
    PlayModel::Question ShowText(bool decreaseChoices, bool decreaseChoicesPlus);
    void ShuffleChoice();
    void ShuffleMultiAnswerQuizChoice();
    void SetQuizLayout(QuizData::QuizType quizType);
    void SetLastTimeCorrectUI();
    void ClearLastTimeCorrectUI();
    void RemoveChoice();
    void OmmitChoice();
    void OmmitChoicePlus();
    static float RevealDuration(const std::string& text);
    // Empties the question, the choices and the picture between questions.
    void ClearQuestionArea();
    // The question's text goes at once (a penalty ran the time out).
    void ClearQuestion();
    void ShowGenre(const std::string& genre);
    void ShowQuestionNumber(std::int32_t number);

    // Marks the answer on the choices; true when it is right.
    bool MarkChoice(int button);
    bool MarkMultiAnswer();
    Record RecordOf(bool correct) const;
    // What to tap to answer right or wrong (see QuizController::AnswerTaps).
    std::vector<engine::Node*> AnswerTaps(bool correct) const;
    // The choice at a place on screen (keys 1-4), when it can be chosen.
    bool Choosable(int screenIndex) const;

    QuizData::QuizType Type() const { return currentQuizType_; }
    bool IsMultiAnswer() const { return currentQuizType_ == QuizData::QuizType::MultiAnswer; }
    std::int32_t AnswerBoxIndex() const { return answerBoxIndex_; }
    const std::string& Question() const { return questionTextForResult_; }

private:
    void TakeAway(int index);
    // Sizes the question's label for its text as drawn (its lines and the
    // readings' bands): the label's own height when the text fits it; more,
    // down over the picture area, when there is no picture; the text set
    // smaller (to 3/4) where it would still not fit.
    void FitQuestionText(bool picture);
    float questionBoxHeight_ = 0.0f;  // the label's height and type size as built
    float questionTextSize_ = 0.0f;

    engine::Component& owner_;
    const QuizView& view_;
    QuizData& bank_;
    std::shared_ptr<engine::Texture> normalSprite_, correctSprite_, wrongSprite_, graySprite_, selectedSprite_;
    QuizData::QuizType currentQuizType_ = QuizData::QuizType::Normal;
    std::array<std::string, QuizData::Choice> choiceText_;
    std::string trueAnswer_;
    std::int32_t answerBoxIndex_ = 0;
    std::int32_t ommitBoxIndex_ = -1;
    std::int32_t ommitPlusBoxIndex_ = -1;
    std::string questionTextForResult_;
    std::string remarksForResult_;  // the question's explanation, shown with its answers on the result screen
    std::shared_ptr<engine::Texture> imagefile_;
};

}  // namespace zanbel
