#pragma once

namespace engine {

// Glyph measurements for layout. All values are canvas units (pixels of the
// 1080 × 1920 reference canvas); a point size is the font's em size in those
// same units.
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one code point.
    virtual float Advance(char32_t codepoint, float pointSize) const = 0;
    // Distance from one baseline to the next.
    virtual float LineHeight(float pointSize) const = 0;
};

// Deterministic metrics without a font file: full-width characters (kana,
// kanji, CJK and full-width punctuation, common Japanese symbols) are one em,
// everything else half an em, controls and combining marks nothing. Used by
// tests and by the headless host, and as the stand-in when no font is found.
class FixedFontMetrics final : public FontMetrics {
public:
    float Advance(char32_t c, float pointSize) const override {
        if (IsZeroWidth(c)) return 0.0f;
        return IsFullWidth(c) ? pointSize : pointSize * 0.5f;
    }
    float LineHeight(float pointSize) const override { return pointSize * kLineHeightEm; }

    // Close to the line gap of the CJK faces the game ships with.
    static constexpr float kLineHeightEm = 1.45f;

    static constexpr bool IsZeroWidth(char32_t c) {
        return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0xAD || (c >= 0x0300 && c <= 0x036F) ||
               (c >= 0x200B && c <= 0x200F) || (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x2064) ||
               c == 0x3099 || c == 0x309A || (c >= 0xFE00 && c <= 0xFE0F) || c == 0xFEFF ||
               (c >= 0xE0100 && c <= 0xE01EF);
    }

    static constexpr bool IsFullWidth(char32_t c) {
        return (c >= 0x1100 && c <= 0x115F) ||   // Hangul leading jamo
               (c >= 0x2010 && c <= 0x205F) ||   // dashes, quotes, ※, … as set in Japanese faces
               (c >= 0x2190 && c <= 0x21FF) ||   // arrows
               (c >= 0x2460 && c <= 0x27BF) ||   // circled numbers, box drawing, shapes, symbols
               (c >= 0x2E80 && c <= 0x303E) ||   // radicals, CJK punctuation 、。「」
               (c >= 0x3041 && c <= 0x33FF) ||   // kana, bopomofo, compatibility
               (c >= 0x3400 && c <= 0x4DBF) ||   // extension A
               (c >= 0x4E00 && c <= 0x9FFF) ||   // unified ideographs
               (c >= 0xA000 && c <= 0xA4CF) ||   // Yi
               (c >= 0xAC00 && c <= 0xD7A3) ||   // Hangul syllables
               (c >= 0xF900 && c <= 0xFAFF) ||   // compatibility ideographs
               (c >= 0xFE30 && c <= 0xFE4F) ||   // vertical forms
               (c >= 0xFF01 && c <= 0xFF60) ||   // full-width ASCII and brackets
               (c >= 0xFFE0 && c <= 0xFFE6) ||   // full-width signs ￥
               (c >= 0x1F300 && c <= 0x1FAFF) || // emoji
               (c >= 0x20000 && c <= 0x3FFFD);   // supplementary ideographs
    }
};

}  // namespace engine
