#pragma once
// A small RGBA canvas for the pictures drawn at build time: "over" blending,
// shapes from signed distances, outlined text from the game's font.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/Theme.h"

namespace engine {
class FontLibrary;
}

namespace zanbel::gen {

struct Rgba {
    std::uint8_t r, g, b, a;
};
inline Rgba FromTheme(engine::Color c) { return {c.r, c.g, c.b, c.a}; }

// A transparent RGBA picture.
class Sprite {
public:
    Sprite(int w, int h);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;
    int W() const { return s_->w; }
    int H() const { return s_->h; }
    SDL_Surface* Surface() const { return s_; }

    void Blend(int x, int y, Rgba c, double coverage);
    // Fills where dist(x, y) < 0, with a one-pixel soft edge.
    template <class F>
    void Fill(F dist, Rgba c) {
        for (int y = 0; y < s_->h; ++y)
            for (int x = 0; x < s_->w; ++x) Blend(x, y, c, 0.5 - dist(x + 0.5, y + 0.5));
    }
    void BlitCentered(SDL_Surface* pic, int cx, int cy);
    bool Save(const std::filesystem::path& file) const;

private:
    SDL_Surface* s_;
};

// Signed distance to a rounded box from (x0, y0) to (x1, y1).
double RoundedBox(double x, double y, double x0, double y0, double x1, double y1, double r);
void RoundedRect(Sprite& s, double inset, double radius, Rgba c);
// A text with an outline, centred in the sprite (dy moves it down).
bool OutlinedText(Sprite& s, engine::FontLibrary& fonts, const std::string& text, int px, Rgba fill, Rgba outline,
                  int outlinePx, int dy = 0);
// A five-pointed star filling the sprite.
void Star(Sprite& s, Rgba c);

}  // namespace zanbel::gen
