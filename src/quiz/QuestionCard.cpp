/*
 * Puts a question from the bank on the screen, marks the answer given and supplies the record of
 * it. ApplyTextSettings and Initialize come first; then ShowText lays out each question,
 * MarkChoice or MarkMultiAnswer judges it, RecordOf describes it and ClearQuestionArea readies the
 * screen for the next. ShowText shuffles the choices and remembers where the right one and the
 * removable ones landed, and the later steps rely on those positions. The record works from texts
 * kept apart from the labels, because labels carry line breaks made for their width.
 */
#include "quiz/QuestionCard.h"

#include <algorithm>

#include "app/ChangeImages.h"
#include "common/ResultQuizData.h"
#include "common/SettingsKey.h"
#include "common/TextLimits.h"
#include "engine/scene/Application.h"
#include "engine/ui/Ruby.h"
#include "app/ButtonLayoutReset.h"
#include "quiz/DifficultyViewModel.h"
#include "quiz/MultiAnswerQuizViewModel.h"
#include "quiz/QuestionText.h"
#include "quiz/QuizSprites.h"
#include "quiz/QuizView.h"
#include "quiz/ShowQuizImage.h"

namespace zanbel {
namespace {

// A uniformly random order of the four positions: each gets an independent
// random key and the positions are sorted by key.
std::array<int, 4> RandomOrder(engine::Random& random) {
    std::array<float, 4> keys{};
    for (float& k : keys) k = random.Value();
    std::array<int, 4> order{0, 1, 2, 3};
    // Sorts positions, not keys: keys of 0.7, 0.2, 0.9 and 0.4 give the order 1, 3, 0, 2. Equal
    // keys keep their original order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    return order;
}

std::string BreakForLabel(engine::Component& c, engine::Text* label, const std::string& text) {
    if (!label) return text;
    // The breaks are put into the text itself, so the label's own wrapping is turned off to keep
    // it from breaking lines a second time.
    label->wrap = false;
    // The label draws inside its insets (the button's padding): break for that width.
    const engine::Node& node = label->GetNode();
    return QuestionText::Break(c, text, node.rect.w - label->insetLeft - label->insetRight, label->fontSize, label->bold,
                               label->rubyMarkup, label->showRuby);
}

}  // namespace

QuestionCard::QuestionCard(engine::Component& owner, const QuizView& view, QuizData& bank)
    : owner_(owner), view_(view), bank_(bank) {}

void QuestionCard::ApplyTextSettings(const engine::PersistentStore& store) {
    // The larger text of the settings: the type sizes the text limits assume.
    if (store.GetInt(SettingsKey::LargeText) == 1) {
        // The question's label, not the question text's own link to it: that
        // link is made when the first question is shown, after this.
        if (engine::Text* question = view_.questionLabel->GetComponent<engine::Text>())
            question->fontSize = static_cast<float>(TextLimits::QuestionBox.size);
        for (std::size_t i = 0; i < view_.answerLabels.size(); ++i)
            view_.answerLabels[i]->fontSize = static_cast<float>(TextLimits::ChoiceBox.size);
    }
    // The readings over hard words, shown or not as the settings say.
    const bool furigana = SettingsKey::ShowsFurigana(store.GetInt(SettingsKey::Furigana, 1));
    auto withReadings = [furigana](engine::Text* t) {
        // The markup is read in both cases; only the drawing of the readings depends on the
        // setting. Hidden readings therefore do not leave their notation in the text.
        t->rubyMarkup = true;
        t->showRuby = furigana;
    };
    withReadings(view_.questionLabel->GetComponent<engine::Text>());
    for (std::size_t i = 0; i < view_.answerLabels.size(); ++i) withReadings(view_.answerLabels[i]);
    for (std::size_t i = 0; i < view_.toggleLabels.size(); ++i) withReadings(view_.toggleLabels[i]);
}

void QuestionCard::Initialize() {
    engine::Resources& res = owner_.App().Res();
    normalSprite_ = res.LoadTexture(sprites::ChoiceNormal);
    correctSprite_ = res.LoadTexture(sprites::ChoiceCorrect);
    wrongSprite_ = res.LoadTexture(sprites::ChoiceWrong);
    graySprite_ = res.LoadTexture(sprites::ChoiceGray);
    selectedSprite_ = res.LoadTexture(sprites::ChoiceSelected);
    view_.multiAnswerNotation->SetActive(false);
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    // Stops at the shorter of the model's button count and the view's list, so neither is indexed
    // past its end.
    for (int i = 0; i < MultiAnswerQuizViewModel::ButtonCount && i < static_cast<int>(view_.toggleButtons.size()); ++i) {
        multi.backgroundImages[i] = view_.toggleButtons[i]->GetNode().GetComponent<engine::Image>();
        multi.correctImages[i] = view_.toggleCorrectMarks[i];
        multi.texts[i] = view_.toggleLabels[i];
    }
    multi.selectedBackground = selectedSprite_;
    multi.normalBackground = normalSprite_;
    multi.grayBackground = graySprite_;
    // Called last, once the images, labels and backgrounds above are in place.
    multi.Initialize();
    // Emptied first, so that running Initialize again does not list the stars twice.
    view_.difficulty->difficultyStarImages.clear();
    for (engine::Node* star : view_.difficultyStars.Pointers()) view_.difficulty->difficultyStarImages.emplace_back(star);
    view_.difficulty->SetVisible(false);
}

float QuestionCard::RevealDuration(const std::string& text) {
    // The characters the reveal draws: the words, not their readings.
    std::size_t chars = 0;
    // Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. A kana of
    // three bytes followed by one Latin letter is four bytes but counts as two.
    for (unsigned char ch : engine::Ruby::Plain(text)) chars += (ch & 0xC0) != 0x80;
    // Without this an empty text would get a duration of 0 from the product below.
    if (chars == 0) return textReadingDuration;
    return std::min(textReadingDuration, maxReadingDurationPerCharacter * static_cast<float>(chars));
}

// Loads the bank's current question onto the card and reports to the model what kind it is. The
// question text and remarks are kept in members because RecordOf needs them after the answer. The
// order matters: choices are shuffled before any is taken away, and the picture is placed before
// the text is fitted around it.
PlayModel::Question QuestionCard::ShowText(bool decreaseChoices, bool decreaseChoicesPlus) {
    view_.reveal->SetEnabled(true);
    const int difficulty = bank_.GetQuizDifficulty();
    currentQuizType_ = bank_.GetQuizType();
    questionTextForResult_ = bank_.GetQuestion();
    remarksForResult_ = bank_.GetRemarks();
    view_.multiAnswerNotation->SetActive(IsMultiAnswer());
    SetQuizLayout(currentQuizType_);
    if (IsMultiAnswer()) {
        ShuffleMultiAnswerQuizChoice();
    } else {
        ShuffleChoice();
        if (currentQuizType_ == QuizData::QuizType::Normal) {
            // Both flags may be set. The Plus form takes away two choices, and the base form then
            // repeats one of them, which changes nothing further: the result is still two.
            if (decreaseChoicesPlus) OmmitChoicePlus();
            if (decreaseChoices) OmmitChoice();
        }
    }
    view_.difficulty->SetDifficultyStar(difficulty);
    SetLastTimeCorrectUI();
    view_.questionText->ShowTextStart(view_.questionLabel, questionTextForResult_, RevealDuration(questionTextForResult_));
    imagefile_ = bank_.GetImage();
    view_.quizImage->SetActive(imagefile_ != nullptr);
    if (imagefile_) view_.showQuizImage->ImageSizeCheck(view_.quizImage, imagefile_);
    // Comes after ImageSizeCheck because the room for the text is measured down to the picture,
    // and the picture itself may be made smaller.
    FitQuestionText(imagefile_ != nullptr);
    const bool seen = bank_.IsSeenQuiz();
    // The last result is reported only for a question seen before; an unseen one gives false.
    return {IsMultiAnswer(), imagefile_ != nullptr, seen, seen && bank_.IsLastTimeCorrect()};
}

void QuestionCard::ShuffleChoice() {
    choiceText_ = bank_.GetAnswer();
    const auto order = RandomOrder(owner_.App().Rand());
    // Cleared to -1, which TakeAway ignores, so a box from the previous question cannot be taken
    // away by mistake.
    ommitBoxIndex_ = ommitPlusBoxIndex_ = -1;
    for (int i = 0; i < 4 && i < static_cast<int>(view_.answerLabels.size()); ++i) {
        // Button i shows the bank's choice p. With the order 2, 0, 3, 1 and a right answer at bank
        // position 0, the right answer lands on button 1 and answerBoxIndex_ becomes 1.
        const int p = order[i];
        engine::Text& label = *view_.answerLabels[i];
        label.text = BreakForLabel(owner_, &label, choiceText_[p]);
        if (p == answerIndex) {
            // Kept with the same line breaks as the label, since MarkChoice compares the two
            // texts.
            trueAnswer_ = label.text;
            answerBoxIndex_ = i;
        }
        if (p == optionalChoiceIndex) ommitBoxIndex_ = i;
        if (p == optionalChoicePlusIndex) ommitPlusBoxIndex_ = i;
    }
}

void QuestionCard::ShuffleMultiAnswerQuizChoice() {
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    choiceText_ = bank_.GetAnswer();
    const int correctCount = bank_.GetCorrectCount();
    const auto order = RandomOrder(owner_.App().Rand());
    for (int i = 0; i < static_cast<int>(multi.multiAnswerQuizButtons.size()) && i < 4; ++i) {
        auto& b = multi.multiAnswerQuizButtons[i];
        const int p = order[i];
        // The unbroken text is stored beside the label for the record of the answer.
        b.sourceText = choiceText_[p];
        if (engine::Text* label = b.TextBox.Get()) label->text = BreakForLabel(owner_, label, choiceText_[p]);
        // The bank lists the right choices first: with a correct count of 2, positions 0 and 1 are
        // right and 2 and 3 wrong, wherever the shuffle puts them.
        b.IsCorrect = p <= correctCount - 1;
    }
}

void QuestionCard::SetQuizLayout(QuizData::QuizType quizType) {
    const bool multi = quizType == QuizData::QuizType::MultiAnswer;
    view_.multiGroup->SetActive(multi);
    view_.normalGroup->SetActive(!multi);
}

void QuestionCard::SetLastTimeCorrectUI() {
    // A question not seen before shows neither mark, and both are switched off in case the last
    // question left one on.
    if (!bank_.IsSeenQuiz()) {
        ClearLastTimeCorrectUI();
        return;
    }
    const bool wasRight = bank_.IsLastTimeCorrect();
    view_.lastTimeCorrect->SetActive(wasRight);
    view_.lastTimeIncorrect->SetActive(!wasRight);
    view_.lastTimeAnimator->Play(wasRight ? "lastTimeCorrect" : "lastTimeIncorrect");
}

void QuestionCard::ClearLastTimeCorrectUI() {
    view_.lastTimeCorrect->SetActive(false);
    view_.lastTimeIncorrect->SetActive(false);
}

void QuestionCard::RemoveChoice() {
    for (std::size_t i = 0; i < view_.answerLabels.size(); ++i) view_.answerLabels[i]->text.clear();
    for (auto& b : view_.multiAnswer->multiAnswerQuizButtons)
        if (engine::Text* label = b.TextBox.Get()) label->text.clear();
}

void QuestionCard::OmmitChoice() { TakeAway(ommitBoxIndex_); }

void QuestionCard::OmmitChoicePlus() {
    TakeAway(ommitBoxIndex_);
    TakeAway(ommitPlusBoxIndex_);
}

void QuestionCard::TakeAway(int index) {
    // A choice taken away: shown wrong and no longer tappable.
    if (index < 0) return;
    // Only the look and the tap are changed; the label keeps its text, and AnswerTaps and
    // Choosable tell a removed choice by its button.
    if (auto* face = view_.textBox[index]->GetComponent<engine::Image>()) face->sprite = wrongSprite_;
    view_.answerButtons[index]->SetInteractable(false);
}

// Returns the card to its blank state between questions. The owner's node must carry a
// ButtonLayoutReset, which is used without a check.
void QuestionCard::ClearQuestionArea() {
    owner_.App().Res().UnloadUnusedAssets();
    view_.questionText->ShowTextStart(view_.questionLabel, "", 0.0f);
    owner_.GetNode().GetComponent<ButtonLayoutReset>()->ImageReset(normalSprite_, 4, view_.textBox.Pointers());
    for (std::size_t i = 0; i < view_.wrongMarks.size(); ++i) view_.wrongMarks[i]->SetActive(false);
    RemoveChoice();
    // Levels the red gauge with the timer gauge, so the next wrong answer starts its fall from the
    // present width.
    view_.redGauge->rect.w = view_.timerGauge->rect.w;
    view_.quizImage->SetActive(false);
}

// Empties the texts only; the button faces, the marks and the picture stay, unlike in
// ClearQuestionArea.
void QuestionCard::ClearQuestion() {
    view_.questionText->ShowTextStart(view_.questionLabel, "", 0.0f);
    RemoveChoice();
}

void QuestionCard::ShowGenre(const std::string& genre) {
    engine::Text& t = *view_.genre;
    t.text = genre;
    std::size_t chars = 0;
    for (unsigned char c : genre) chars += (c & 0xC0) != 0x80;
    // Picks the type size by characters, not bytes: two give 110, three give 100 and any other
    // count 95. After the scale below these are about 61, 55 and 53.
    const float size = chars == 3 ? 100.0f : chars == 2 ? 110.0f : 95.0f;
    t.fontSize = size * 0.5542178f;
}

void QuestionCard::ShowQuestionNumber(std::int32_t number) {
    engine::Text& t = *view_.questionNumber;
    t.text = std::to_string(number);
    // The number's type shrinks from the tenth question on, to fit two digits.
    t.fontSize = (number < 10 ? 190.0f : 160.0f) * 0.5542178f;
}

bool QuestionCard::MarkChoice(int button) {
    // The reveal is halted first, so no more of the question appears once it is answered.
    view_.reveal->SetEnabled(false);
    view_.reveal->Stop();
    // Judged by the plain text: the bank refuses choices equal once their readings are taken away.
    const bool right = engine::Ruby::Plain(view_.answerLabels[button]->text) == engine::Ruby::Plain(trueAnswer_);
    engine::Image* face = view_.textBox[button]->GetComponent<engine::Image>();
    if (face) face->sprite = right ? correctSprite_ : wrongSprite_;
    if (right) {
        view_.correctMarks[button]->SetActive(true);
    } else {
        view_.wrongMarks[button]->SetActive(true);
        // After a wrong tap the right box is shown as well, found by the position ShuffleChoice
        // stored.
        ChangeImages().IncorrectChangeButtonImage(view_.textBox[answerBoxIndex_], correctSprite_,
                                                  view_.textBox[answerBoxIndex_]);
    }
    return right;
}

bool QuestionCard::MarkMultiAnswer() {
    MultiAnswerQuizViewModel& multi = *view_.multiAnswer;
    view_.reveal->SetEnabled(false);
    view_.reveal->Stop();
    const bool right = multi.IsAnsweredCorrectly();
    if (!right)
        for (auto& b : multi.multiAnswerQuizButtons) {
            // Shown only after a wrong answer: right choices get their mark whether selected or
            // not, and wrongly selected ones turn gray. Wrong choices left alone are not changed.
            if (b.IsCorrect) b.SetCorrectImage(true);
            if (b.IsSelected && !b.IsCorrect) b.SetBackgroundGray();
        }
    return right;
}

QuestionCard::Record QuestionCard::RecordOf(bool correct) const {
    // The record holds plain texts (the result list, its search and the share
    // text show the words); the explanation keeps its readings, drawn there.
    Record r{static_cast<std::int32_t>(currentQuizType_), engine::Ruby::Plain(questionTextForResult_), {}, {},
             imagefile_, remarksForResult_};
    if (IsMultiAnswer()) {
        r.answerTexts = view_.multiAnswer->GetAllSelectedSourceText();
        r.correctTexts = view_.multiAnswer->GetAllCorrectSourceText();
    } else {
        // Read from the bank's own list, which has no line breaks. A wrong single answer is
        // recorded as a fixed text, not as the choice tapped. The call must come before the next
        // ShowText replaces these members.
        const std::string& right = choiceText_[answerIndex];
        r.answerTexts = {correct ? right : std::string(ResultQuizData::WrongAnswerText)};
        r.correctTexts = {right};
    }
    for (auto* texts : {&r.answerTexts, &r.correctTexts})
        for (std::string& t : *texts) t = engine::Ruby::Plain(t);
    return r;
}

// Lists the nodes to tap, in order, to give a right or a wrong answer to the open question. For a
// single choice the list is empty when no tappable button fits.
std::vector<engine::Node*> QuestionCard::AnswerTaps(bool correct) const {
    std::vector<engine::Node*> taps;
    if (IsMultiAnswer()) {
        // Right: exactly the correct set. Wrong: the correct set with the first
        // button's choice turned the other way.
        for (const auto& b : view_.multiAnswer->multiAnswerQuizButtons) {
            // The condition groups as correct or not button 0. Asked for a wrong answer, button 0
            // wants the opposite of its truth and the others their own, so the set differs from
            // the right one in exactly one place.
            const bool want = correct || b.ButtonIndex != 0 ? b.IsCorrect : !b.IsCorrect;
            // A tap flips a toggle, so only buttons not yet in the wanted state are listed.
            if (want != b.IsSelected) taps.push_back(&view_.toggleButtons[b.ButtonIndex]->GetNode());
        }
        taps.push_back(&view_.decide->GetNode());
        return taps;
    }
    for (std::size_t i = 0; i < view_.answerLabels.size(); ++i) {
        // Skips choices taken away by an item, as a tap on them would not answer.
        if (!view_.answerButtons[i]->Interactable()) continue;
        if ((engine::Ruby::Plain(view_.answerLabels[i]->text) == engine::Ruby::Plain(trueAnswer_)) == correct) {
            taps.push_back(view_.textBox[i]);
            break;
        }
    }
    return taps;
}

// Makes the question fit the space under its label's top edge. The type shrinks first, to no less
// than three quarters; if that is not enough, a picture below gives up some height; last, the
// label's box is sized to the result.
void QuestionCard::FitQuestionText(bool picture) {
    engine::Node* box = view_.questionLabel;
    engine::Text* label = box->GetComponent<engine::Text>();
    QuestionText* question = view_.questionText;
    if (!label) return;
    // The layout's own height and type size are taken once, on the first call, since this method
    // overwrites both. ApplyTextSettings must therefore run earlier, or the larger type would not
    // become the starting size.
    if (questionBoxHeight_ <= 0.0f) {
        questionBoxHeight_ = box->rect.h;
        questionTextSize_ = label->fontSize;
    }
    // The room below the label, down to the picture or to the end of its area.
    float room = questionBoxHeight_;
    engine::Node* image = view_.quizImage;
    engine::Node* area = image->Parent();
    // The area's position can be compared with the label's only if both have the same parent;
    // otherwise the label keeps its original height as its room.
    if (area && area->Parent() != box->Parent()) area = nullptr;
    auto roomAbove = [&] {
        const float below = picture ? area->rect.y + image->rect.y : area->rect.y + area->rect.h;
        return std::max(questionBoxHeight_, below - box->rect.y);
    };
    if (area) room = roomAbove();
    const engine::FontMetrics& metrics = owner_.App().TextMetrics(label->bold);
    auto measure = [&] {
        // The text is shown anew before each measurement, so the height belongs to the type size
        // just set.
        question->ShowText(question->question);
        return label->PreferredHeight(metrics);
    };
    label->fontSize = questionTextSize_;
    float height = measure();
    const float least = questionTextSize_ * 0.75f;
    while (height > room + 0.5f && label->fontSize > least) {
        // Shrinks in steps of 4 percent of the starting size: from 50 it goes 48, 46 and so on to
        // 38, then stops at the floor of 37.5. The floor also ends the loop when the text never
        // fits.
        label->fontSize = std::max(least, label->fontSize - questionTextSize_ * 0.04f);
        height = measure();
    }
    // Still too tall above a picture: the picture gives way, about its centre
    // (where the next picture is placed from), down to half its height.
    if (picture && area && height > room + 0.5f && image->rect.h > 0.0f) {
        engine::Rect& r = image->rect;
        const float cx = r.x + r.w * 0.5f, cy = r.y + r.h * 0.5f;
        // Shrinking about the centre moves the top edge by only half the height lost, so twice the
        // missing room is taken. With a text of 230, room of 200 and a picture 400 by 300, the
        // height becomes 240, the top moves down by 30 and the width follows to 320.
        const float h = std::max(r.h * 0.5f, r.h - 2.0f * (height - room));
        const float w = r.w * h / r.h;
        r = {cx - w * 0.5f, cy - h * 0.5f, w, h};
        // The picture's top has moved, so the room is measured again before the box is sized.
        room = roomAbove();
    }
    // The box is never smaller than in the layout and never reaches past the room, even when the
    // text is still taller.
    box->rect.h = std::max(questionBoxHeight_, std::min(height, room));
}

bool QuestionCard::Choosable(int screenIndex) const {
    // A choice taken away by an item cannot be chosen by key either.
    return screenIndex >= 0 && screenIndex < static_cast<int>(view_.answerButtons.size()) &&
           view_.answerButtons[screenIndex]->Interactable();
}

}  // namespace zanbel
