#pragma once
#include <cstddef>

namespace zanbel {

// The longest texts of a quiz row that the play and result screens can show
// whole, in characters (Unicode code points). The asset checker holds the
// quiz files to these limits and the screens size their text boxes from the
// same boxes, so a question that passes the checker always fits.
//
// Each limit holds at the larger of the two text sizes the settings offer,
// on the 1080 x 1920 canvas with its 48 px margins: a box of `width` px
// and `lines` lines of type `size` px, one full-width character per `size`
// px (Japanese text is all full-width at worst). The shipped bank needs at
// most 44, 12 and 55 characters.
struct TextBox {
    int width;  // px of the canvas
    int size;   // px, the type size at the larger text setting
    int lines;  // lines the box shows

    constexpr std::size_t Characters() const { return static_cast<std::size_t>(width / size) * lines; }
};

namespace TextLimits {

// The question panel of the play screen: the canvas less its margins and
// the panel's own padding, type 56 px, larger 64 px, nine lines.
inline constexpr TextBox QuestionBox{1080 - 2 * 48 - 2 * 24, 64, 9};
inline constexpr std::size_t QuestionChars = 120;

// A choice button: one to a row, the canvas less its margins and the
// button's padding, type 48 px, larger 56 px, two lines.
inline constexpr TextBox ChoiceBox{1080 - 2 * 48 - 2 * 24, 56, 2};
inline constexpr std::size_t ChoiceChars = 30;

// The explanation on the result screen, type 40 px, larger 48 px, eleven lines.
inline constexpr TextBox ExplanationBox{1080 - 2 * 48 - 2 * 24, 48, 11};
inline constexpr std::size_t ExplanationChars = 200;

static_assert(QuestionBox.Characters() >= QuestionChars);
static_assert(ChoiceBox.Characters() >= ChoiceChars);
static_assert(ExplanationBox.Characters() >= ExplanationChars);

// Texts of the store that a restore takes from a backup text, held to their
// use so that a backup cannot bring in what no screen of the game made.
//
// A title name, and the home screen's caption made of one, is shown whole on
// the one line of the record panel's title row: the panel's 940 px less its
// 56 px padding each side and the 140 px "称号" label, type 48 px. The
// shipped title table needs at most 9 characters.
inline constexpr TextBox TitleBox{940 - 2 * 56 - 140, 48, 1};
inline constexpr std::size_t TitleChars = 14;
static_assert(TitleBox.Characters() >= TitleChars);

// The application's version text ("1.0.0"), with room for a build suffix.
inline constexpr std::size_t VersionChars = 32;

// A one-word marker ("true", "false", the seen-quiz format "2").
inline constexpr std::size_t MarkerChars = 16;

// The seen-quiz record: at most about 70 characters per question asked, so
// room for some 60 000 questions (the shipped bank has about 1 200).
inline constexpr std::size_t SeenQuizJsonChars = std::size_t{1} << 22;

}  // namespace TextLimits
}  // namespace zanbel
