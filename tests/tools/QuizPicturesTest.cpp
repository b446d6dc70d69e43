// The quiz-picture generator, run as the build runs it: zanbel-gen on a
// source folder holding a QuizImages.txt.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct GenRun {
    int status = -1;
    std::string err;
};

// Gives each test a directory named after itself, holding the source folder the generator reads
// and the output it writes. It is cleared before the test as well as after, so pictures left by a
// broken-off run cannot satisfy a check.
class QuizPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(ZANBEL_BINARY_DIR) / "test-tmp" /
               (std::string("quiz-pictures-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "src");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Replaces the description, runs the generator through the shell and returns its exit code
    // with whatever it wrote to stderr. The output folder is not cleared between calls in one
    // test. The inner block closes the file, so the text is on disk before the generator reads it.
    GenRun Generate(const std::string& description) {
        {
            std::ofstream out(dir_ / "src" / "QuizImages.txt", std::ios::binary);
            out << description;
        }
        const fs::path err = dir_ / "err.txt";
        const std::string cmd = "'" + (fs::path(ZANBEL_BINARY_DIR) / "zanbel-gen").string() + "' --source '" +
                                (dir_ / "src").string() + "' --out '" + (dir_ / "out").string() +
                                "' --only quiz-pictures 2>'" + err.string() + "'";
        GenRun run;
        const int raw = std::system(cmd.c_str());
        run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        std::ifstream in(err);
        std::stringstream text;
        text << in.rdbuf();
        run.err = text.str();
        return run;
    }

    fs::path Picture(const std::string& name) const { return dir_ / "out" / "QuizImages" / (name + ".png"); }

    fs::path dir_;
};

struct Pixel {
    int r, g, b;
};

// Reads one pixel in whatever format the file was loaded, with no bounds check, so x and y must
// lie inside the picture. Rows are stepped by pitch because they can be padded, and SDL_GetRGB
// applies the format's masks or palette.
Pixel At(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

// The two limits leave room for smoothed edges and a wide gap between them: a grey of 150 is
// neither dark nor white, so a sample on a blurred edge fails both ways.
bool IsDark(Pixel p) { return p.r < 90 && p.g < 90 && p.b < 90; }
bool IsWhite(Pixel p) { return p.r > 235 && p.g > 235 && p.b > 235; }

TEST_F(QuizPicturesTest, BadLinesFailWithFileAndLine) {
    struct Case {
        const char* description;
        const char* expected;  // the start of the error line
    };
    const Case cases[] = {
        {"picture a board 64 40\nrect #000000 0 0 1 1\nsquiggle #000000 1 2\n",
         "QuizImages.txt:3: unknown drawing command: squiggle"},
        {"picture a flag 3 2\nrect #12345 0 0 1 1\n", "QuizImages.txt:2: rect needs a #RRGGBB colour"},
        {"picture a flag 3 2\nrect #123456 0 0 1\n", "QuizImages.txt:2: rect takes 4 numbers, got 3"},
        {"picture a flag 3 2\ncircle #123456 1 x 2\n", "QuizImages.txt:2: argument is not a number: x"},
        {"picture a flag 3 2\ncircle #123456 1 1/0 2\n", "QuizImages.txt:2: argument is not a number: 1/0"},
        {"# a comment\n\nrect #000000 0 0 1 1\n", "QuizImages.txt:3: a drawing line before the first picture"},
        {"picture a board 64 40\nrect #000000 0 0 1 1\npicture a board 64 40\nrect #000000 0 0 1 1\n",
         "QuizImages.txt:3: picture a is described twice"},
        {"picture a board 64 40\npolygon #000000 0 0 1 1\n", "QuizImages.txt:2: polygon needs at least three"},
        {"picture a board 64 40\nclock 32 20 10 3 60\n", "QuizImages.txt:2: clock minutes"},
        {"picture a board 64 40\nnote #000000 32 20 4 3\n", "QuizImages.txt:2: a note value is 1 (whole), 2, 4, 8 or 16"},
        {"picture a board 64 40\npath #000000 1 0 0\n", "QuizImages.txt:2: path needs at least two x y points"},
        {"picture a board 64 40\npicture b board 64 40\nrect #000000 0 0 1 1\n",
         "QuizImages.txt:1: picture a draws nothing"},
        {"picture Flag-A flag 3 2\n", "QuizImages.txt:1: picture name must be"},
        {"picture a flag 0 2\nrect #000000 0 0 1 1\n", "QuizImages.txt:1: picture width and height must be positive"},
        {"picture a board 64 40\r\n\r\nrect #00000G 0 0 1 1\r\n", "QuizImages.txt:3: rect needs a #RRGGBB colour"},
        {"picture a board 64 40\nrect #000000 0 0 -1 1\n", "QuizImages.txt:2: width must be positive"},
        {"picture a board 64 40\nroundrect #000000 0 0 10 4 3\n",
         "QuizImages.txt:2: corner radius must be from 0 to half the shorter side"},
        {"picture a board 64 40\nroundrect #000000 0 0 10 4\n", "QuizImages.txt:2: roundrect takes 5 numbers, got 4"},
        // A character the font lacks would come out as a box: refused, with its line.
        {"picture a board 64 40\nrect #000000 0 0 1 1\ntext #000000 32 20 10 \xF4\x8F\xBF\xBD\n",
         "QuizImages.txt:3: the font has no glyph"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        const GenRun run = Generate(c.description);
        EXPECT_NE(run.status, 0);
        // Searching backwards from position 0 can match only at the start, so the error has to be
        // the first thing written to stderr.
        EXPECT_EQ(run.err.rfind(c.expected, 0), 0u) << run.err;
        // Some cases describe a valid shape, or even a whole picture, before the faulty line;
        // nothing of it may be written.
        EXPECT_FALSE(fs::exists(dir_ / "out" / "QuizImages" / "a.png"));
    }
}

TEST_F(QuizPicturesTest, DrawsFlagsAndClocksWhereTheDescriptionSays) {
    const GenRun run = Generate(
        "# a comment\n"
        "picture tricolour flag 3 2\n"
        "rect #0055A4 0 0 1 2\n"
        "rect #FFFFFF 1 0 1 2\n"
        "rect #EF4135 2 0 1 2\n"
        "picture three_oclock board 64 40 #336699\n"
        "clock 32 20 15 3 0\n"
        "picture word board 64 40\n"
        "text #000000 32 20 15 薔薇\n"
        "picture notes board 64 40\n"
        "note #000000 20 20 4 2\n"
        "note #000000 44 20 4 4\n"
        "picture chip board 64 40 #FFFFFF\n"
        "roundrect #000000 8 5 48 30 4\n");
    ASSERT_EQ(run.status, 0) << run.err;

    SDL_Surface* flag = IMG_Load(Picture("tricolour").string().c_str());
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->w, 640);
    EXPECT_EQ(flag->h, 400);
    // The flag keeps 3:2 inside the picture: a band is a third of the flag, centred.
    const int mid = flag->h / 2;
    // The samples sit 170 px either side of the middle, well inside the outer bands. On a flag 540
    // px wide, for instance, the bands would be 180 px each and the left one would run from 50 to
    // 230, with the sample at 150.
    const Pixel left = At(flag, 320 - 170, mid), centre = At(flag, 320, mid), right = At(flag, 320 + 170, mid);
    EXPECT_EQ(left.r, 0x00);
    EXPECT_EQ(left.g, 0x55);
    EXPECT_EQ(left.b, 0xA4);
    EXPECT_TRUE(IsWhite(centre));
    EXPECT_EQ(right.r, 0xEF);
    EXPECT_EQ(right.g, 0x41);
    EXPECT_EQ(right.b, 0x35);
    // The flag keeps its 3:2 inside the wider picture, on a ground that is none of its colours.
    int x0 = 0, x1 = flag->w - 1, y0 = 0, y1 = flag->h - 1;
    while (x0 < flag->w && At(flag, x0, mid).b != 0xA4) ++x0;
    while (x1 > 0 && At(flag, x1, mid).r != 0xEF) --x1;
    while (y0 < flag->h && !IsWhite(At(flag, 320, y0))) ++y0;
    while (y1 > 0 && !IsWhite(At(flag, 320, y1))) --y1;
    // The scans above stop on the first and last pixel of the flag, hence the + 1. The tolerance
    // allows for rounding to whole pixels: 541 by 360 gives 1.503.
    EXPECT_NEAR(double(x1 - x0 + 1) / (y1 - y0 + 1), 1.5, 0.01);
    EXPECT_GT(x0, 0);
    EXPECT_GT(y0, 0);
    EXPECT_FALSE(IsWhite(At(flag, 2, 2)));
    SDL_FreeSurface(flag);

    // 1 unit = 10 px on a 64 x 40 board: centre (320, 200), radius 150.
    SDL_Surface* clock = IMG_Load(Picture("three_oclock").string().c_str());
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->w, 640);
    EXPECT_EQ(clock->h, 400);
    // The samples lie 45 px from the centre, well within the radius of 150. The point opposite
    // each hand must be bare face, so a hand drawn the wrong way round fails.
    EXPECT_TRUE(IsDark(At(clock, 320 + 45, 200))) << "hour hand points to 3";
    EXPECT_TRUE(IsWhite(At(clock, 320 - 45, 200)));
    EXPECT_TRUE(IsDark(At(clock, 320, 200 - 45))) << "minute hand points to 12";
    EXPECT_TRUE(IsWhite(At(clock, 320, 200 + 45)));
    // The face begins at x = 170 and y = 50, so this corner shows the ground colour given on the
    // picture line.
    const Pixel ground = At(clock, 3, 3);
    EXPECT_EQ(ground.r, 0x33);
    EXPECT_EQ(ground.g, 0x66);
    EXPECT_EQ(ground.b, 0x99);
    SDL_FreeSurface(clock);

    SDL_Surface* word = IMG_Load(Picture("word").string().c_str());
    ASSERT_NE(word, nullptr);
    // Counts dark pixels instead of comparing shapes, so the test does not depend on the exact
    // outlines of the font. The limit is under 1% of the 256000 pixels.
    int ink = 0;
    for (int y = 0; y < word->h; ++y)
        for (int x = 0; x < word->w; ++x) ink += IsDark(At(word, x, y));
    EXPECT_GT(ink, 2000) << "the text was drawn";
    SDL_FreeSurface(word);

    // A half note's head is open, a quarter note's filled; both stems rise on the right.
    SDL_Surface* notes = IMG_Load(Picture("notes").string().c_str());
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(IsWhite(At(notes, 200, 200)));
    EXPECT_TRUE(IsDark(At(notes, 440, 200)));
    // Both samples are 25 px right of the head's centre and 70 px above it, on the stem; the same
    // point mirrored to the left must be empty.
    EXPECT_TRUE(IsDark(At(notes, 225, 130)));
    EXPECT_TRUE(IsDark(At(notes, 465, 130)));
    EXPECT_TRUE(IsWhite(At(notes, 175, 130)));
    SDL_FreeSurface(notes);

    // A rounded box: filled to its straight edges, its corners cut by the radius (40 px).
    SDL_Surface* chip = IMG_Load(Picture("chip").string().c_str());
    ASSERT_NE(chip, nullptr);
    // The box covers x 80 to 560 and y 50 to 350, and the samples at 83, 53 and 77 lie 3 px from
    // an edge. The corner arc is centred on (120, 90): (84, 54) is about 51 px away, beyond the
    // radius of 40, while (100, 70) is about 28 px away and filled.
    EXPECT_TRUE(IsDark(At(chip, 320, 200)));
    EXPECT_TRUE(IsDark(At(chip, 83, 200)));
    EXPECT_TRUE(IsDark(At(chip, 320, 53)));
    EXPECT_TRUE(IsWhite(At(chip, 77, 200)));
    EXPECT_TRUE(IsWhite(At(chip, 84, 54))) << "the corner is rounded";
    EXPECT_TRUE(IsDark(At(chip, 100, 70)));
    SDL_FreeSurface(chip);
}

// Every picture a shipped question names was generated, at the picture size.
TEST(QuizPicturesAssetsTest, EveryPictureQuestionHasItsPicture) {
    const fs::path assets(ZANBEL_ASSET_DIR);
    const fs::path quizDir = assets / "quiz";
    if (!fs::exists(quizDir)) GTEST_SKIP() << "no quiz files in " << quizDir;
    // A set, so a picture shared by several questions is checked once.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(quizDir)) {
        if (entry.path().extension() != ".tsv") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // Without this a blank line in a CR LF file would not be seen as empty, and the loop
            // would read past the end of the bank.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty()) break;
            std::vector<std::string> fields;
            std::stringstream split(line);
            for (std::string f; std::getline(split, f, '\t');) fields.push_back(f);
            // Splitting drops an empty last field, so the length is checked before column 12, the
            // picture name, is read.
            if (fields.size() > 12 && !fields[12].empty()) names.insert(fields[12]);
        }
    }
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        fs::path file = assets / "QuizImages" / name;
        // A name may come with or without its extension; this appends to the name and replaces
        // nothing.
        if (!fs::exists(file)) file += ".png";
        ASSERT_TRUE(fs::exists(file));
        // Width and height from the PNG header, big-endian at bytes 16 and 20.
        std::ifstream png(file, std::ios::binary);
        // Zeroed first, so a file too short to hold the header gives a size of 0 and fails.
        unsigned char head[24] = {};
        png.read(reinterpret_cast<char*>(head), sizeof head);
        // Puts four bytes together, highest first: 00 00 02 80 gives 2 * 256 + 128 = 640.
        const auto be = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
        EXPECT_EQ(be(16), 640);
        EXPECT_EQ(be(20), 400);
    }
}

}  // namespace
