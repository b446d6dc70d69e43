/*
 * Resolves a font family to a regular and a bold file through fontconfig, then opens them with
 * SDL_ttf and measures text with them. The constructor settles both faces and starts SDL_ttf;
 * fonts themselves are opened on first use by Open, which Get and the measuring methods share.
 * Measurements are taken at a whole pixel size and scaled to the size asked for, with fixed
 * metrics standing in where no font can be had. A non-empty error_ makes Open return null, so a
 * failure in one size ends font access for the others too.
 */
#include "engine/backend/sdl/FontLibrary.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

struct Match {
    std::string path;
    int index = 0;
    bool bold = false;
};

// Asks fontconfig for the family at a weight. fontconfig always answers with
// its closest font, so the answer only counts when it is the family asked for.
bool FindFace(const std::string& family, bool bold, Match& out, std::string& error) {
    if (!FcInit()) {
        error = "fontconfig could not be initialised";
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) {
        error = "fontconfig is out of memory";
        return false;
    }
    // The substitutions below complete the pattern and must run before FcFontMatch.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        error = "fontconfig found no fonts at all";
        return false;
    }
    bool sameFamily = false;
    FcChar8* value = nullptr;
    // A font may list several family names, for instance one a language, so a match on any of them
    // counts.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        if (FcStrCmpIgnoreCase(value, reinterpret_cast<const FcChar8*>(family.c_str())) == 0) sameFamily = true;
    FcChar8* file = nullptr;
    const bool hasFile = FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file && *file;
    if (sameFamily && hasFile) {
        // The file string belongs to the match, so it is copied before FcPatternDestroy.
        out.path = reinterpret_cast<const char*>(file);
        int index = 0;
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        out.index = index & 0xFFFF;  // the upper bits name an instance of a variable font
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        // A bold request can still succeed with a lighter face of the same family, so the weight
        // found is reported for the caller to check.
        out.bold = weight >= FC_WEIGHT_DEMIBOLD;
    }
    FcPatternDestroy(match);
    if (!sameFamily || !hasFile) {
        error = "the font \"" + family +
                "\" was not found by fontconfig; install it (on Debian: apt-get install fonts-noto-cjk)";
        return false;
    }
    return true;
}

// Size 16 with U+0041 gives 0x1000000041: the size fills the upper 32 bits, so two sizes never
// share a key.
std::uint64_t AdvanceKey(int size, char32_t codepoint) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(size)) << 32) | codepoint;
}

// Rounds to the nearest pixel, at least 1: 12.4 gives 12, 12.5 gives 13 and 0.3 gives 1.
int PixelSize(float pointSize) { return std::max(1, static_cast<int>(std::lround(pointSize))); }

}  // namespace

FontLibrary::FontLibrary(std::string family) : family_(std::move(family)) {
    Match regular;
    if (!FindFace(family_, false, regular, error_)) return;
    regular_.path = regular.path;
    regular_.index = regular.index;

    // Prefer the family's own bold face; emboldening the regular glyphs is the fallback.
    Match bold;
    // Kept apart from error_, because a missing bold face must not make the library unavailable.
    std::string boldError;
    if (FindFace(family_, true, bold, boldError) && bold.bold) {
        bold_.path = bold.path;
        bold_.index = bold.index;
    } else {
        bold_.path = regular_.path;
        bold_.index = regular_.index;
        bold_.synthesiseBold = true;
    }

    if (TTF_Init() != 0) {
        error_ = std::string("SDL_ttf could not be initialised: ") + TTF_GetError();
        return;
    }
    ttfStarted_ = true;  // TTF_Init counts its callers; each is matched by one TTF_Quit
}

FontLibrary::~FontLibrary() {
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (Face* face : {&regular_, &bold_})
        for (auto& [size, font] : face->fonts)
            if (font) TTF_CloseFont(font);
    if (ttfStarted_) TTF_Quit();
}

TTF_Font* FontLibrary::Open(Face& face, int size) const {
    if (!ttfStarted_ || !error_.empty()) return nullptr;
    size = std::max(1, size);
    auto it = face.fonts.find(size);
    if (it != face.fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    if (!font && &face == &bold_ && !bold_.synthesiseBold) {
        // A broken bold file should not cost the text: embolden the regular face instead.
        for (auto& [s, f] : bold_.fonts)
            if (f) TTF_CloseFont(f);
        bold_.fonts.clear();
        // These widths came from the old bold face and would not fit the glyphs drawn from now on.
        bold_.advances.clear();
        bold_.path = regular_.path;
        bold_.index = regular_.index;
        bold_.synthesiseBold = true;
        font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
    }
    if (!font) {
        error_ = "cannot open the font file " + face.path + " (face " + std::to_string(face.index) +
                 "): " + TTF_GetError();
        return nullptr;
    }
    if (face.synthesiseBold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    face.fonts.emplace(size, font);
    return font;
}

TTF_Font* FontLibrary::Get(int size, bool bold) { return Open(bold ? bold_ : regular_, size); }

float FontLibrary::FaceAdvance(Face& face, char32_t codepoint, float pointSize) const {
    // Written as a negation so that NaN is turned away along with zero and negative sizes.
    if (!(pointSize > 0.0f)) return 0.0f;
    const int size = PixelSize(pointSize);
    // At 12.4 points the size is 12 and the scale about 1.033, so a glyph 7 pixels wide measures
    // about 7.23.
    const float scale = pointSize / static_cast<float>(size);
    const std::uint64_t key = AdvanceKey(size, codepoint);
    auto it = face.advances.find(key);
    if (it != face.advances.end()) return it->second * scale;
    // Open may clear this face's advances, so the iterator above must not be used after it.
    TTF_Font* font = Open(face, size);
    // Already measured at the full point size, so it is neither scaled nor cached.
    if (!font) return fallback_.Advance(codepoint, pointSize);
    float advance;
    int minX, maxX, minY, maxY, adv;
    if (FixedFontMetrics::IsZeroWidth(codepoint))
        advance = 0.0f;  // controls and joiners draw nothing; some faces give them a box
    else if (TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &adv) == 0)
        advance = static_cast<float>(adv);
    else
        advance = fallback_.Advance(codepoint, static_cast<float>(size));
    // The cache holds widths at the whole size, so 12.4 and 11.8 points share an entry and differ
    // only in scale.
    face.advances.emplace(key, advance);
    return advance * scale;
}

float FontLibrary::FaceLineHeight(Face& face, float pointSize) const {
    if (!(pointSize > 0.0f)) return 0.0f;
    const int size = PixelSize(pointSize);
    TTF_Font* font = Open(face, size);
    if (!font) return fallback_.LineHeight(pointSize);
    return static_cast<float>(TTF_FontLineSkip(font)) * pointSize / static_cast<float>(size);
}

float FontLibrary::Advance(char32_t codepoint, float pointSize) const {
    return FaceAdvance(regular_, codepoint, pointSize);
}

float FontLibrary::LineHeight(float pointSize) const { return FaceLineHeight(regular_, pointSize); }

float FontLibrary::BoldMetrics::Advance(char32_t codepoint, float pointSize) const {
    // The library's faces are mutable, so measuring through this const reference can still open
    // fonts and fill caches.
    return lib_.FaceAdvance(lib_.bold_, codepoint, pointSize);
}

float FontLibrary::BoldMetrics::LineHeight(float pointSize) const {
    return lib_.FaceLineHeight(lib_.bold_, pointSize);
}

}  // namespace engine
