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

std::vector<std::string> SplitLines(std::string_view s) {
    std::vector<std::string> lines;
    if (s.empty()) return lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!IsLineEnd(s[i])) continue;
        lines.emplace_back(s.substr(start, i - start));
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

float Text::WrapWidth() const {
    const float w = GetNode().rect.w - insetLeft - insetRight;
    return wrap && GetNode().rect.w > 0.0f ? std::max(1.0f, w) : 0.0f;
}

std::vector<std::string> Text::LayOut(float size, const FontMetrics& metrics) const {
    const float width = WrapWidth();
    return width > 0.0f ? SharedBreaker().Break(text, width, size, metrics) : SplitLines(text);
}

const std::vector<std::string>& Text::Lines(const FontMetrics& metrics) const {
    const float width = WrapWidth();
    const float height = GetNode().rect.h - insetTop - insetBottom;
    Layout& l = layout_;
    if (l.metrics == &metrics && l.text == text && l.width == width && l.size == fontSize && l.wrap == wrap &&
        l.shrink == shrinkToFit && (!shrinkToFit || l.height == height))
        return l.lines;
    l.metrics = &metrics;
    l.text = text;
    l.width = width;
    l.height = height;
    l.size = fontSize;
    l.wrap = wrap;
    l.shrink = shrinkToFit;
    l.drawnSize = fontSize;
    l.lines = LayOut(fontSize, metrics);
    if (shrinkToFit && !text.empty()) {
        const float boxW = GetNode().rect.w > 0.0f ? GetNode().rect.w - insetLeft - insetRight : 0.0f;
        const float boxH = GetNode().rect.h > 0.0f ? height : 0.0f;
        auto fits = [&](float size, const std::vector<std::string>& lines) {
            float widest = 0.0f;
            for (const auto& line : lines) widest = std::max(widest, LineWidth(line, size, metrics));
            const float tall = static_cast<float>(lines.size()) * metrics.LineHeight(size) * lineSpacing;
            return (boxW <= 0.0f || widest <= boxW + 0.5f) && (boxH <= 0.0f || tall <= boxH + 0.5f);
        };
        // Down in steps of 4 % of the set size: few layouts, and a size a
        // player cannot tell from the best fit.
        const float least = fontSize * std::clamp(minFitScale, 0.1f, 1.0f);
        for (float size = fontSize; !fits(size, l.lines) && size > least;) {
            size = std::max(least, size - fontSize * 0.04f);
            l.drawnSize = size;
            l.lines = LayOut(size, metrics);
        }
    }
    l.characters = 0;
    for (const auto& line : l.lines) l.characters += Utf8::Count(line);
    return l.lines;
}

float Text::DrawnSize(const FontMetrics& metrics) const {
    Lines(metrics);
    return layout_.drawnSize;
}

float Text::PreferredHeight(const FontMetrics& metrics) const {
    const auto& lines = Lines(metrics);
    return static_cast<float>(lines.size()) * metrics.LineHeight(layout_.drawnSize) * lineSpacing;
}

Text::Extent Text::DrawnExtent(const FontMetrics& metrics) const {
    Extent e;
    const auto& lines = Lines(metrics);
    const float size = layout_.drawnSize;
    for (const auto& line : lines) e.width = std::max(e.width, LineWidth(line, size, metrics));
    e.height = static_cast<float>(lines.size()) * metrics.LineHeight(size) * lineSpacing;
    const Node& node = GetNode();
    e.boxWidth = node.rect.w > 0.0f ? node.rect.w - insetLeft - insetRight : 0.0f;
    e.boxHeight = node.rect.h > 0.0f ? node.rect.h - insetTop - insetBottom : 0.0f;
    return e;
}

std::size_t Text::CharacterCount() const {
    const Layout& l = layout_;
    if (l.metrics && l.text == text && l.width == WrapWidth() && l.size == fontSize && l.wrap == wrap &&
        l.shrink == shrinkToFit && (!shrinkToFit || l.height == GetNode().rect.h - insetTop - insetBottom))
        return l.characters;
    // Laid out with the application's font, as it will be drawn.
    if (HasApp()) {
        Lines(App().TextMetrics(bold));
        return layout_.characters;
    }
    std::size_t n = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        Utf8::Next(text, pos);
        if (pos - at != 1 || !IsLineEnd(text[at])) ++n;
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

    // Laid out in the node's own units, then scaled with the node.
    const Rect world = node.WorldRect();
    const float s = node.WorldScale();
    const float lineHeight = metrics.LineHeight(size) * lineSpacing;
    const float total = static_cast<float>(lines.size()) * lineHeight;
    const float height = node.rect.h - insetTop - insetBottom;
    const float width = node.rect.w - insetLeft - insetRight;
    float y = insetTop;
    if (verticalAlignment == VerticalAlignment::Middle) y += (height - total) * 0.5f;
    else if (verticalAlignment == VerticalAlignment::Bottom) y += height - total;

    std::size_t remaining =
        visibleCharacters < 0 ? static_cast<std::size_t>(-1) : static_cast<std::size_t>(visibleCharacters);
    for (const auto& line : lines) {
        if (remaining == 0) break;
        const std::string_view shown = Utf8::Prefix(line, remaining);
        remaining -= std::min(remaining, Utf8::Count(line));
        if (!shown.empty()) {
            // Alignment uses the whole line, so the shown part stays in place.
            const float w = LineWidth(line, size, metrics);
            float x = insetLeft;
            if (horizontalAlignment == HorizontalAlignment::Center) x += (width - w) * 0.5f;
            else if (horizontalAlignment == HorizontalAlignment::Right) x += width - w;
            r.DrawText(shown, size * s, {world.x + x * s, world.y + y * s}, c, bold);
        }
        y += lineHeight;
    }
}

}  // namespace engine
