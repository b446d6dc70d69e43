// The drawn art in the build's assets: what art.txt lists is there at its
// size, and an item looks the same wherever it shows.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Owns one picture, converted to four bytes per pixel whatever format the file had, so that two
// pictures can be compared byte by byte. The pointer stays null if loading or converting fails,
// which the tests check first; freeing null does nothing.
struct Loaded {
    SDL_Surface* s = nullptr;
    explicit Loaded(const fs::path& file) {
        if (SDL_Surface* raw = IMG_Load(file.c_str())) {
            s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(raw);
        }
    }
    ~Loaded() { SDL_FreeSurface(s); }
    Loaded(const Loaded&) = delete;
    Loaded& operator=(const Loaded&) = delete;
};

TEST(DrawnArtTest, EveryListedPictureIsBuiltAtItsSize) {
    std::ifstream list(fs::path(ZANBEL_SOURCE_DIR) / "assets/svg/art.txt");
    ASSERT_TRUE(list);
    std::string line;
    int pictures = 0;
    while (std::getline(list, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string source, output;
        int w = 0, h = 0;
        // Four fields are required, and a malformed line ends the test, since its sizes could not
        // be compared.
        ASSERT_TRUE(in >> source >> output >> w >> h) << line;
        EXPECT_TRUE(fs::exists(fs::path(ZANBEL_SOURCE_DIR) / "assets/svg" / source)) << source;
        Loaded png(fs::path(ZANBEL_ASSET_DIR) / output);
        ASSERT_NE(png.s, nullptr) << output;
        EXPECT_EQ(png.s->w, w) << output;
        EXPECT_EQ(png.s->h, h) << output;
        ++pictures;
    }
    // A list holding only comments would otherwise pass without checking anything.
    EXPECT_GT(pictures, 0);
}

// The item window and the play show an item by the same icon, pixel for pixel.
TEST(DrawnArtTest, AnItemHasOneIconInTheItemWindowAndInThePlay) {
    // The position is the pairing: "Time" at index 2 must match Item2.png, so the order here may
    // not change on its own.
    const char* folders[] = {"Difficulty", "Selection", "Time", "DifficultyPlus", "SelectionPlus", "TimePlus"};
    for (int k = 0; k < 6; ++k) {
        const fs::path assets(ZANBEL_ASSET_DIR);
        Loaded window(assets / "Items" / folders[k] / "Icon.png");
        Loaded play(assets / "Quiz" / ("Item" + std::to_string(k) + ".png"));
        ASSERT_NE(window.s, nullptr) << folders[k];
        ASSERT_NE(play.s, nullptr) << k;
        ASSERT_EQ(window.s->w, play.s->w) << folders[k];
        ASSERT_EQ(window.s->h, play.s->h) << folders[k];
        // Rows are compared one at a time and only over width * 4 bytes, because the pitch can
        // include padding whose content means nothing. The sizes checked above keep both reads in
        // bounds.
        bool same = true;
        for (int y = 0; y < window.s->h && same; ++y)
            same = !std::memcmp(static_cast<const Uint8*>(window.s->pixels) + y * window.s->pitch,
                                static_cast<const Uint8*>(play.s->pixels) + y * play.s->pitch, window.s->w * 4);
        EXPECT_TRUE(same) << folders[k] << " differs from Quiz/Item" << k;
    }
}

}  // namespace
