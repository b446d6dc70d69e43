#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

#include "engine/ui/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's typeface, found by family name through fontconfig and opened
// with SDL_ttf. A font collection (.ttc) holds several faces, so the face
// index fontconfig reports is used along with the file.
//
// Fonts are opened lazily, one per integer pixel size, and kept; glyph
// advances are cached per size and code point. As FontMetrics it measures
// the regular face; a size that is not an integer is measured at the nearest
// integer size and scaled.
//
// A missing font is not fatal: Available() is false, Error() says what is
// wrong and how to fix it, Get() returns null and the metrics fall back to
// FixedFontMetrics, so layout still works.
class FontLibrary final : public FontMetrics {
public:
    static constexpr const char* kDefaultFamily = "Noto Sans CJK JP";

    explicit FontLibrary(std::string family = kDefaultFamily);
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    bool Available() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    const std::string& Family() const { return family_; }
    const std::string& FilePath() const { return regular_.path; }
    int FaceIndex() const { return regular_.index; }
    // The bold face's file; the regular one when the family has no bold face
    // (SDL_ttf then emboldens the regular glyphs).
    const std::string& BoldFilePath() const { return bold_.path; }

    // The font at a pixel size (at least 1), owned by the library. A bold
    // font is already bold: do not set TTF_STYLE_BOLD on it as well.
    TTF_Font* Get(int size, bool bold = false);

    float Advance(char32_t codepoint, float pointSize) const override;
    float LineHeight(float pointSize) const override;
    // Metrics of the bold face.
    const FontMetrics& Bold() const { return boldMetrics_; }

private:
    struct Face {
        std::string path;
        int index = 0;
        bool synthesiseBold = false;
        std::unordered_map<int, TTF_Font*> fonts;
        std::unordered_map<std::uint64_t, float> advances;  // (size << 32) | code point
    };
    class BoldMetrics final : public FontMetrics {
    public:
        explicit BoldMetrics(const FontLibrary& lib) : lib_(lib) {}
        float Advance(char32_t codepoint, float pointSize) const override;
        float LineHeight(float pointSize) const override;

    private:
        const FontLibrary& lib_;
    };

    TTF_Font* Open(Face& face, int size) const;
    float FaceAdvance(Face& face, char32_t codepoint, float pointSize) const;
    float FaceLineHeight(Face& face, float pointSize) const;

    std::string family_;
    mutable std::string error_;
    bool ttfStarted_ = false;
    mutable Face regular_;
    mutable Face bold_;
    BoldMetrics boldMetrics_{*this};
    FixedFontMetrics fallback_;
};

}  // namespace engine
