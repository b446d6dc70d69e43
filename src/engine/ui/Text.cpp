/*
 * Breaks a label's string into lines, settles the size they are drawn at and draws them, with
 * small readings above their bases where the text carries some. The work goes through one mutable
 * cache, layout_: Lines() fills it for the given metrics, and the heights, the extent and Draw()
 * call Lines() before they read the drawn size or the parsed lines. With shrinking on, the text is
 * broken again at each smaller size tried, since the breaks depend on the size. Measuring happens
 * in the node's own units; only Draw() applies the world scale.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Renderer.h"
#include "engine/ui/ColorMath.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Setting up a breaker is costly; one per thread serves every label.
const LineBreaker& SharedBreaker() {
    thread_local const LineBreaker breaker;
    return breaker;
}

bool IsLineEnd(char c) { return c == '\n' || c == '\r'; }

// Used when there is no width to wrap to. An empty string gives no lines, but a break at the end
// gives a last empty one: "a\n" becomes "a" and "".
std::vector<std::string> SplitLines(std::string_view s) {
    std::vector<std::string> lines;
    if (s.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsLineEnd(s[i])) continue;
        lines.emplace_back(s.substr(start, i - start));
        // A \r\n pair is one break; without this skip it would leave an empty line between the
        // two.
        if (s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
        start = i + 1;
    }
    lines.emplace_back(s.substr(start));
    return lines;
}

float LineWidth(std::string_view line, float size, const FontMetrics& m) {
    float w = 0.0f;
    for (std::size_t pos = 0; pos < line.size();) w += m.Advance(Utf8::Next(line, pos), size);
    return w;
}

}  // namespace

void Text::SetAlpha(float alpha) { color.a = UnitToByte(alpha); }

// 0 means "do not wrap". Insets that use up the whole rectangle still give 1, so the text wraps
// narrowly instead of counting as unbounded.
float Text::WrapWidth() const {
    const float w = GetNode().rect.w - insetLeft - insetRight;
    return wrap && GetNode().rect.w > 0.0f ? std::max(1.0f, w) : 0.0f;
}

std::vector<std::string> Text::LayOut(float size, const FontMetrics& metrics) const {
    const float width = WrapWidth();
    if (width <= 0.0f) return SplitLines(text);
    if (rubyMarkup) return SharedBreaker().BreakMarked(text, width, size, metrics, showRuby);
    return SharedBreaker().Break(text, width, size, metrics);
}

// Keeps plain index for index with lines, or empty without markup. It has to run after every
// LayOut(), because LineWidth() and Draw() look up plain[i] for line i.
void Text::ParseLines() const {
    Layout& l = layout_;
    l.plain.clear();
    l.hasGroups = false;
    if (!rubyMarkup) return;
    for (const auto& line : l.lines) {
        l.plain.push_back(Ruby::Parse(line));
        l.hasGroups = l.hasGroups || !l.plain.back().groups.empty();
    }
}

// A reading wider than its base widens the line by the excess: a base of 40 under a reading of 60
// adds 20. Draw() spreads the same 20 around the base, so the two must change together.
float Text::LineWidth(std::size_t i, float size, const FontMetrics& metrics) const {
    const Layout& l = layout_;
    if (!rubyMarkup) return engine::LineWidth(l.lines[i], size, metrics);
    const RubyText& r = l.plain[i];
    float w = engine::LineWidth(r.plain, size, metrics);
    if (showRuby)
        for (const RubyGroup& g : r.groups) {
            const float base = engine::LineWidth(std::string_view(r.plain).substr(g.begin, g.end - g.begin), size, metrics);
            w += std::max(0.0f, LineBreaker::ReadingWidth(g.reading, size, metrics) - base);
        }
    return w;
}

float Text::DrawnLineHeight(const FontMetrics& metrics) const {
    Lines(metrics);
    const float size = layout_.drawnSize;
    // One group anywhere gives every line the band, which keeps the line spacing even. At size 40
    // it adds 12, not multiplied by lineSpacing.
    const float band = ShowsReadings() && layout_.hasGroups ? size * Ruby::kBandRatio : 0.0f;
    return metrics.LineHeight(size) * lineSpacing + band;
}

// The returned reference points into the cache, so a later call that lays out anew changes what it
// refers to.
const std::vector<std::string>& Text::Lines(const FontMetrics& metrics) const {
    const float width = WrapWidth();
    const float height = GetNode().rect.h - insetTop - insetBottom;
    Layout& l = layout_;
    // The metrics are compared by address. The height counts only while shrinking, as nothing else
    // in the layout depends on it.
    if (l.metrics == &metrics && l.text == text && l.width == width && l.size == fontSize && l.wrap == wrap &&
        l.shrink == shrinkToFit && (!shrinkToFit || l.height == height) && l.ruby == rubyMarkup &&
        l.showRuby == showRuby)
        return l.lines;
    l.metrics = &metrics;
    l.text = text;
    l.width = width;
    l.height = height;
    l.size = fontSize;
    l.wrap = wrap;
    l.shrink = shrinkToFit;
    l.ruby = rubyMarkup;
    l.showRuby = showRuby;
    l.drawnSize = fontSize;
    l.lines = LayOut(fontSize, metrics);
    ParseLines();
    if (shrinkToFit && !text.empty()) {
        // A side of zero or less is unbounded, and fits() does not test it.
        const float boxW = GetNode().rect.w > 0.0f ? GetNode().rect.w - insetLeft - insetRight : 0.0f;
        const float boxH = GetNode().rect.h > 0.0f ? height : 0.0f;
        // Measures the lines now in the cache, so they must have been broken at the size passed
        // in. The half unit of slack keeps rounding in the sums from forcing a smaller size.
        auto fits = [&](float size) {
            float widest = 0.0f;
            for (std::size_t i = 0; i < l.lines.size(); ++i) widest = std::max(widest, LineWidth(i, size, metrics));
            const float band = ShowsReadings() && l.hasGroups ? size * Ruby::kBandRatio : 0.0f;
            const float tall = static_cast<float>(l.lines.size()) * (metrics.LineHeight(size) * lineSpacing + band);
            return (boxW <= 0.0f || widest <= boxW + 0.5f) && (boxH <= 0.0f || tall <= boxH + 0.5f);
        };
        // Down in steps of 4 % of the set size: few layouts, and a size a
        // player cannot tell from the best fit.
        const float least = fontSize * std::clamp(minFitScale, 0.1f, 1.0f);
        // With fontSize 40 and minFitScale 0.5 the sizes run 40, 38.4, 36.8 and so on to 20. The
        // last step is held at the minimum, and the loop ends there even if the text still does
        // not fit.
        for (float size = fontSize; !fits(size) && size > least;) {
            size = std::max(least, size - fontSize * 0.04f);
            l.drawnSize = size;
            l.lines = LayOut(size, metrics);
            ParseLines();
        }
    }
    // Counted only after shrinking has settled the final lines; with markup the bases count and
    // the readings do not.
    l.characters = 0;
    if (rubyMarkup)
        for (const auto& r : l.plain) l.characters += Utf8::Count(r.plain);
    else
        for (const auto& line : l.lines) l.characters += Utf8::Count(line);
    return l.lines;
}

float Text::DrawnSize(const FontMetrics& metrics) const {
    Lines(metrics);
    return layout_.drawnSize;
}

// DrawnLineHeight() calls Lines() again, but with the same metrics it hits the cache, so the
// reference held here stays good.
float Text::PreferredHeight(const FontMetrics& metrics) const {
    const auto& lines = Lines(metrics);
    return static_cast<float>(lines.size()) * DrawnLineHeight(metrics);
}

Text::Extent Text::DrawnExtent(const FontMetrics& metrics) const {
    Extent e;
    const auto& lines = Lines(metrics);
    const float size = layout_.drawnSize;
    for (std::size_t i = 0; i < lines.size(); ++i) e.width = std::max(e.width, LineWidth(i, size, metrics));
    e.height = static_cast<float>(lines.size()) * DrawnLineHeight(metrics);
    const Node& node = GetNode();
    e.boxWidth = node.rect.w > 0.0f ? node.rect.w - insetLeft - insetRight : 0.0f;
    e.boxHeight = node.rect.h > 0.0f ? node.rect.h - insetTop - insetBottom : 0.0f;
    return e;
}

// Accepts a current layout whichever metrics made it; null metrics mean nothing has been laid out
// yet.
std::size_t Text::CharacterCount() const {
    const Layout& l = layout_;
    if (l.metrics && l.text == text && l.width == WrapWidth() && l.size == fontSize && l.wrap == wrap &&
        l.shrink == shrinkToFit && (!shrinkToFit || l.height == GetNode().rect.h - insetTop - insetBottom) &&
        l.ruby == rubyMarkup && l.showRuby == showRuby)
        return l.characters;
    // Laid out with the application's font, as it will be drawn.
    if (HasApp()) {
        Lines(App().TextMetrics(bold));
        return layout_.characters;
    }
    const std::string plain = rubyMarkup ? Ruby::Plain(text) : std::string();
    const std::string_view counted = rubyMarkup ? std::string_view(plain) : std::string_view(text);
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < counted.size();) {
        const std::size_t at = pos;
        Utf8::Next(counted, pos);
        // Only a one-byte step can be a line end, so \r\n adds nothing, while a malformed byte
        // counts as one character.
        if (pos - at != 1 || !IsLineEnd(counted[at])) ++n;
    }
    return n;
}

void Text::Draw(Renderer& r) const {
    if (text.empty() || visibleCharacters == 0) return;
    const Node& node = GetNode();
    const Color c = FadeColor(color, node.WorldAlpha());
    if (c.a == 0) return;
    const FontMetrics& metrics = bold ? r.BoldMetrics() : r.Metrics();
    const auto& lines = Lines(metrics);
    const float size = layout_.drawnSize;
    const bool readings = ShowsReadings() && layout_.hasGroups;
    const float band = readings ? size * Ruby::kBandRatio : 0.0f;
    const float rubySize = size * Ruby::kSizeRatio;

    // Laid out in the node's own units, then scaled with the node.
    const Rect world = node.WorldRect();
    const float s = node.WorldScale();
    const float lineHeight = DrawnLineHeight(metrics);
    const float total = static_cast<float>(lines.size()) * lineHeight;
    const float height = node.rect.h - insetTop - insetBottom;
    const float width = node.rect.w - insetLeft - insetRight;
    float y = insetTop;
    // Text taller than the box gives a negative shift: in the middle it overflows equally at both
    // ends, at the bottom it overflows upwards.
    if (verticalAlignment == VerticalAlignment::Middle) y += (height - total) * 0.5f;
    else if (verticalAlignment == VerticalAlignment::Bottom) y += height - total;

    // Takes a position in node units from the node's corner: with the world corner at 100 and a
    // scale of 2, x = 10 lands at 120.
    auto draw = [&](std::string_view part, float pointSize, float x, float top) {
        if (!part.empty()) r.DrawText(part, pointSize * s, {world.x + x * s, world.y + top * s}, c, bold);
    };
    // A negative count becomes the largest size_t, which no text uses up.
    std::size_t remaining =
        visibleCharacters < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(visibleCharacters);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (remaining == 0) break;
        const std::string_view line = rubyMarkup ? std::string_view(layout_.plain[i].plain) : std::string_view(lines[i]);
        // Alignment uses the whole line, so the shown part stays in place.
        const float w = LineWidth(i, size, metrics);
        float x = insetLeft;
        if (horizontalAlignment == HorizontalAlignment::Center) x += (width - w) * 0.5f;
        else if (horizontalAlignment == HorizontalAlignment::Right) x += width - w;
        // The band lies above the line's own glyphs, so the text starts below it.
        const float top = y + band;
        if (!showRuby || !rubyMarkup || layout_.plain[i].groups.empty()) {
            draw(Utf8::Prefix(line, remaining), size, x, top);
            remaining -= std::min(remaining, Utf8::Count(line));
        } else {
            // Piece by piece: the text before each group, then the group with
            // its reading centred above its base.
            std::size_t at = 0;
            // Draws only what is still allowed but moves x by the full width of the part, so
            // pieces do not shift while the text is being revealed.
            auto piece = [&](std::string_view part) {
                const std::string_view shown = Utf8::Prefix(part, remaining);
                draw(shown, size, x, top);
                remaining -= std::min(remaining, Utf8::Count(part));
                x += engine::LineWidth(part, size, metrics);
            };
            for (const RubyGroup& g : layout_.plain[i].groups) {
                piece(line.substr(at, g.begin - at));
                const std::string_view base = line.substr(g.begin, g.end - g.begin);
                const float baseW = engine::LineWidth(base, size, metrics);
                const float readingW = showRuby ? LineBreaker::ReadingWidth(g.reading, size, metrics) : 0.0f;
                // Half the excess goes on each side. Base 40, reading 60: pad is 10, the reading
                // starts at x, the base at x + 10, and the next piece at x + 60. A reading of 20
                // gives no pad and starts at x + 10.
                const float pad = std::max(0.0f, readingW - baseW) * 0.5f;
                // Tested before the base is drawn, since piece(base) uses up remaining; afterwards
                // a reading would be missing when its base takes the last characters.
                if (showRuby && remaining > 0)
                    // The reading's glyphs sit just above the base's: its line
                    // box starts a little above the band.
                    draw(g.reading, rubySize, x + pad + (baseW - readingW) * 0.5f, top - size * 0.42f);
                x += pad;
                piece(base);
                x += pad;
                at = g.end;
            }
            // The text after the last group, possibly empty.
            piece(line.substr(at));
        }
        y += lineHeight;
    }
}

}  // namespace engine
