/*
 * Keeps the state of a multiple-answer question: which of the four buttons are selected, which are
 * correct, and the label, background and mark that show it. Initialize turns the settings arrays
 * into button records and must run first, because the other steps walk that vector.
 * InitializeButtons then clears the records for a new question, clicks change them through
 * SetButton, and judging compares the two flags of each record.
 */
#include "quiz/MultiAnswerQuizViewModel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zanbel {

using Button = MultiAnswerQuizViewModel::MultiAnswerQuizButton;

void Button::SetButton(bool selected) {
    IsSelected = selected;
    // The flag above is set even when the image is gone, so judging does not depend on what can be
    // drawn.
    if (engine::Image* bg = backgroundImage.Get()) bg->sprite = selected ? selectedBackground : normalBackground;
}

void Button::SetCorrectImage(bool isOn) {
    if (engine::Node* mark = correctImage.Get()) mark->SetActive(isOn);
}

void Button::SetBackgroundGray() {
    // Only the picture changes. IsSelected stays as it was, so the answer can still be judged or
    // listed after graying.
    if (engine::Image* bg = backgroundImage.Get()) bg->sprite = grayBackground;
}

void Button::InitilaizeButton() {
    IsSelected = false;
    IsCorrect = false;
    // ButtonIndex and the scene references are kept; only what belongs to one question is cleared.
    sourceText.clear();
    if (engine::Text* label = TextBox.Get()) label->text.clear();
    if (engine::Image* bg = backgroundImage.Get()) bg->sprite = normalBackground;
    SetCorrectImage(false);
}

void MultiAnswerQuizViewModel::Initialize() {
    // These are static members of the button class, so the sprites set last serve every button
    // record.
    MultiAnswerQuizButton::selectedBackground = selectedBackground;
    MultiAnswerQuizButton::normalBackground = normalBackground;
    MultiAnswerQuizButton::grayBackground = grayBackground;
    // Clearing first keeps the vector at four records when Initialize runs again.
    multiAnswerQuizButtons.clear();
    for (int i = 0; i < ButtonCount; ++i) {
        MultiAnswerQuizButton b;
        b.ButtonIndex = i;
        b.TextBox = texts[i];
        b.backgroundImage = backgroundImages[i];
        b.correctImage = correctImages[i];
        multiAnswerQuizButtons.push_back(std::move(b));
    }
}

void MultiAnswerQuizViewModel::InitializeButtons() {
    for (auto& b : multiAnswerQuizButtons) b.InitilaizeButton();
}

namespace {
// Goes through the buttons in position order, so the selected and correct lists can be compared
// entry by entry. No match gives an empty vector.
template <class Pick, class Take>
std::vector<std::string> Collect(const std::vector<Button>& buttons, Pick pick, Take take) {
    std::vector<std::string> out;
    for (const auto& b : buttons)
        if (pick(b)) out.push_back(take(b));
    return out;
}
// A button whose label is gone still yields an entry, as empty text.
std::string Label(const Button& b) { return b.TextBox.Get() ? b.TextBox.Get()->text : std::string(); }
}  // namespace

std::vector<std::string> MultiAnswerQuizViewModel::GetAllSelectedChoiceText() const {
    return Collect(multiAnswerQuizButtons, [](const Button& b) { return b.IsSelected; }, Label);
}
std::vector<std::string> MultiAnswerQuizViewModel::GetAllCorrectChoiceText() const {
    return Collect(multiAnswerQuizButtons, [](const Button& b) { return b.IsCorrect; }, Label);
}
std::vector<std::string> MultiAnswerQuizViewModel::GetAllSelectedSourceText() const {
    return Collect(multiAnswerQuizButtons, [](const Button& b) { return b.IsSelected; },
                   [](const Button& b) { return b.sourceText; });
}
std::vector<std::string> MultiAnswerQuizViewModel::GetAllCorrectSourceText() const {
    return Collect(multiAnswerQuizButtons, [](const Button& b) { return b.IsCorrect; },
                   [](const Button& b) { return b.sourceText; });
}

bool MultiAnswerQuizViewModel::IsAnsweredCorrectly() const {
    // The match must be exact. With 0 and 2 correct, selecting only 0 fails at button 2, and
    // selecting 0, 1 and 2 fails at button 1.
    for (const auto& b : multiAnswerQuizButtons)
        if (b.IsSelected != b.IsCorrect) return false;
    return true;
}

void MultiAnswerQuizViewModel::OnDestroy() {
    // The shared sprites must not keep textures alive past the screen.
    MultiAnswerQuizButton::selectedBackground.reset();
    MultiAnswerQuizButton::normalBackground.reset();
    MultiAnswerQuizButton::grayBackground.reset();
}

}  // namespace zanbel
