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

}  // namespace TextLimits
}  // namespace zanbel
