#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/ui/Ruby.h"

namespace engine {

class FontMetrics;

// A text label in its node's rectangle. The text is broken into lines for the
// rectangle's width with the Japanese line rules (explicit line breaks are
// kept), and drawn line by line with the renderer's font.
class Text : public Component {
public:
    enum class HorizontalAlignment { Left, Center, Right };
    enum class VerticalAlignment { Top, Middle, Bottom };

    std::string text;          // UTF-8
    float fontSize = 40.0f;    // points on the 1080 × 1920 canvas
    Color color{50, 50, 50, 255};
    HorizontalAlignment horizontalAlignment = HorizontalAlignment::Left;
    VerticalAlignment verticalAlignment = VerticalAlignment::Top;
    bool bold = false;
    float lineSpacing = 1.0f;  // multiplies the font's line height
    bool wrap = true;          // break lines at the rectangle's width (when it has one)
    // A label that must stay inside its rectangle whatever it says (banners,
    // buttons, titles): drawn at the largest size up to fontSize, down to
    // minFitScale of it, at which its lines fit the rectangle's width and height.
    bool shrinkToFit = false;
    float minFitScale = 0.5f;
    // How many characters are drawn, counted in code points of the broken
    // lines (line ends not counted; of a text with readings, the plain text),
    // so a text being revealed never re-wraps; -1 draws everything.
    int visibleCharacters = -1;
    // Readings written into the text as {base|reading} (Ruby.h): with
    // showRuby, each reading is drawn small, centred above its base, and every
    // line of a text that holds one gets a band above it for them; the line
    // breaker keeps a group whole. Without showRuby only the bases are drawn.
    // A reading shows with the first character of its base. Off, braces and
    // bars are text like any other.
    bool rubyMarkup = false;
    bool showRuby = true;
    bool raycastTarget = false;
    // Room kept free inside the node's rectangle on each side (a label's
    // padding); the text wraps and aligns within what is left.
    float insetLeft = 0.0f, insetTop = 0.0f, insetRight = 0.0f, insetBottom = 0.0f;

    Text() = default;
    explicit Text(std::string t, float size = 40.0f) : text(std::move(t)), fontSize(size) {}

    float Alpha() const { return color.a / 255.0f; }
    void SetAlpha(float alpha);

    // The lines as drawn with these metrics (cached per text, width, size and
    // metrics); with rubyMarkup each line keeps its markup.
    const std::vector<std::string>& Lines(const FontMetrics& metrics) const;
    // The height of one line as drawn: the font's line height times
    // lineSpacing, plus the readings' band while it shows readings.
    float DrawnLineHeight(const FontMetrics& metrics) const;
    // Height of all lines with these metrics.
    float PreferredHeight(const FontMetrics& metrics) const;
    // The size the text is drawn at: fontSize, or less for a label that shrinks to fit.
    float DrawnSize(const FontMetrics& metrics) const;
    // Width of the widest line and height of all lines as drawn, and the room
    // inside the rectangle they are drawn in (0 for an unbounded side).
    struct Extent {
        float width = 0.0f, height = 0.0f;
        float boxWidth = 0.0f, boxHeight = 0.0f;
    };
    Extent DrawnExtent(const FontMetrics& metrics) const;
    // Characters of the text as visibleCharacters counts them, after line
    // breaking: from the last layout when it is still current, else laid out
    // with the application's text metrics (outside any application, the code
    // points of the text without its line breaks).
    std::size_t CharacterCount() const;

    bool IsPointerTarget() const override { return raycastTarget; }
    void Draw(Renderer& r) const override;

private:
    float WrapWidth() const;
    std::vector<std::string> LayOut(float size, const FontMetrics& metrics) const;
    bool ShowsReadings() const { return rubyMarkup && showRuby; }
    // Width of line i of the layout at this size, readings included.
    float LineWidth(std::size_t i, float size, const FontMetrics& metrics) const;
    void ParseLines() const;

    // Layout cache; drawing fills it, it is never game state.
    struct Layout {
        std::string text;
        float width = -1.0f;
        float size = -1.0f;
        float height = -1.0f;
        bool wrap = true;
        bool shrink = false;
        bool ruby = false;
        bool showRuby = true;
        bool hasGroups = false;  // some line holds a reading
        float drawnSize = 0.0f;
        const FontMetrics* metrics = nullptr;
        std::vector<std::string> lines;
        std::vector<RubyText> plain;  // with rubyMarkup: each line parsed
        std::size_t characters = 0;
    };
    mutable Layout layout_;
};

}  // namespace engine
