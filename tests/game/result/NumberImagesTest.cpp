/*
 * Draws numbers as digit pictures and reads them back as text, so that each expectation is a short
 * string such as "_523". NumberImages fills rows of slots handed to it in a named style, while
 * NumberImage draws onto the child pictures of its own node, with an optional sign and zero
 * padding. The helpers recover digit and style from the path of the sprite shown. DigitsWorld
 * loads the pictures and prepares the component before the first drawing, and the rows and numbers
 * under test are then added below its screen node.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../GameTestWorld.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "app/NumberImage.h"
#include "app/NumberImageSetting.h"
#include "app/NumberImages.h"

namespace zanbel {
namespace {

using testing::GameTestWorld;

// "Digits/White1/no7" → '7', "Digits/Item/sign" → 's', no picture → '?'.
char PictureChar(const engine::Image* image) {
    // Covers both a missing image component and an image that has not been given a sprite, so
    // callers can pass on the result of a component lookup unchecked.
    if (!image || !image->sprite) return '?';
    const std::string& path = image->sprite->Path();
    if (path.ends_with("/sign")) return 's';
    // Only the last character is read, which suits the digits 0 to 9; a path ending in "no18"
    // would read as '8'.
    return path.back();
}

// The folder of the picture a slot shows ("White1").
std::string StyleOf(const engine::Node* slot) {
    const auto* image = slot->GetComponentInChildren<engine::Image>();
    if (!image || !image->sprite) return {};
    const std::string& path = image->sprite->Path();
    // In "Digits/White1/no7" the first slash is at 6, so a is 7; the next slash is at 13, and the
    // 6 characters from 7 on are "White1".
    const auto a = path.find('/') + 1;
    return path.substr(a, path.find('/', a) - a);
}

struct DigitsWorld {
    GameTestWorld world;
    // Both pointers refer to parts of the scene and are filled in while it loads; this struct does
    // not own them.
    NumberImages* digits = nullptr;
    engine::Node* screen = nullptr;
    DigitsWorld() {
        world.Load([&](engine::Scene& s) {
            digits = &s.Root().AddChild("NumberImages").AddComponent<NumberImages>();
            digits->LoadGroups(s.App().Res());
            screen = &s.Root().AddChild("Screen");
        });
        // Runs once the load has returned, after LoadGroups, and before a test can draw.
        digits->SetImages();
    }
    // k slots, each with its picture on a child, as the screens lay them out.
    std::vector<engine::Node*> Row(int k) {
        std::vector<engine::Node*> row;
        // The number of children so far makes the name unique: Row0, Row1 and so on.
        engine::Node& parent = screen->AddChild("Row" + std::to_string(screen->Children().size()));
        for (int i = 0; i < k; ++i) {
            engine::Node& slot = parent.AddChild("Slot" + std::to_string(i));
            slot.AddChild("Picture").AddComponent<engine::Image>();
            row.push_back(&slot);
        }
        return row;
    }
};

// A row as text: '_' for a hidden slot, otherwise the digit its picture shows.
std::string Shown(const std::vector<engine::Node*>& row) {
    std::string out;
    // Hiding is judged on the slot, while the digit comes from the image below it, so a hidden
    // slot shows '_' even if its picture still has a sprite.
    for (engine::Node* slot : row)
        out += slot->ActiveSelf() ? PictureChar(slot->GetComponentInChildren<engine::Image>()) : '_';
    return out;
}

using Draw = void (NumberImages::*)(NumberImages::Row, int, int);

// White1 and White2 hide leading zeros but keep a lone 0. Date pads a two-slot row, so 5 gives
// "05", yet in four slots it gives "___5". AnswwerTime keeps at least three digits, so 45 gives
// "_045". Numbers too large for the row become all nines. The cases with two numbers check that a
// slot hidden by the first drawing comes back, and that one shown by it is hidden again.
TEST(NumberImages, DrawsRowsRightAlignedWithTheStylesLeadingZeroRule) {
    DigitsWorld w;  // every case draws into a new row
    struct Case {
        const char* style;
        // A pointer to member lets the table choose the drawing method of each style.
        Draw draw;
        // The place is the power of ten of the leftmost slot, so it must match the slot count: 3
        // slots go with 100, 8 with 10000000.
        int slots, place;
        std::vector<int> numbers;  // drawn one after the other into the same row
        const char* expected;
    } cases[] = {
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 3, 100, {0}, "__0"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 3, 100, {7}, "__7"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 3, 100, {105}, "105"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 3, 100, {1234}, "999"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 3, 100, {5, 105}, "105"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 3, 100, {105, 5}, "__5"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 8, 10000000, {12345678}, "12345678"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 8, 10000000, {123456789}, "99999999"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 8, 10000000, {1000}, "____1000"},
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 2, 10, {5}, "_5"},
        {"White2", &NumberImages::ChangeTotalScoreImage_White2, 5, 10000, {30}, "___30"},
        {"White2", &NumberImages::ChangeTotalScoreImage_White2, 7, 1000000, {1020304}, "1020304"},
        {"Date", &NumberImages::ChangeTotalScoreImage_Date, 2, 10, {5}, "05"},
        {"Date", &NumberImages::ChangeTotalScoreImage_Date, 2, 10, {0}, "00"},
        {"Date", &NumberImages::ChangeTotalScoreImage_Date, 2, 10, {12}, "12"},
        {"Date", &NumberImages::ChangeTotalScoreImage_Date, 4, 1000, {2024}, "2024"},
        {"Date", &NumberImages::ChangeTotalScoreImage_Date, 4, 1000, {5}, "___5"},
        {"AnswwerTime", &NumberImages::ChangeNumberImages_AnswwerTime, 4, 1000, {523}, "_523"},
        {"AnswwerTime", &NumberImages::ChangeNumberImages_AnswwerTime, 4, 1000, {1045}, "1045"},
        {"AnswwerTime", &NumberImages::ChangeNumberImages_AnswwerTime, 4, 1000, {45}, "_045"},
        {"AnswwerTime", &NumberImages::ChangeNumberImages_AnswwerTime, 4, 1000, {0}, "_000"},
        {"AnswwerTime", &NumberImages::ChangeNumberImages_AnswwerTime, 4, 1000, {1045, 7}, "_007"},
        // Outside what the game draws: shown as 0 instead of failing.
        {"White1", &NumberImages::ChangeTotalScoreImage_White1, 3, 100, {-4}, "__0"},
    };
    for (const Case& c : cases) {
        std::string numbers;
        for (int n : c.numbers) numbers += std::to_string(n) + " ";
        SCOPED_TRACE(std::string(c.style) + " " + std::to_string(c.slots) + " slots: " + numbers);
        auto row = w.Row(c.slots);
        for (int n : c.numbers) (w.digits->*c.draw)(row, n, c.place);
        EXPECT_EQ(Shown(row), c.expected);
        for (engine::Node* slot : row) {
            // Hidden slots are left out, because one that was never drawn has no picture and
            // therefore no style.
            if (slot->ActiveSelf()) {
                EXPECT_EQ(StyleOf(slot), c.style);
            }
        }
    }
}

// The limit is ten times the place minus one, so 1000 at place 100 becomes 999. At place
// 1000000000 that limit no longer fits a 32-bit int, and the largest int must come back unchanged.
TEST(NumberImages, ClampsToTheLargestNumberOfTheRow) {
    struct Case {
        int score, digit, expected;
    } cases[] = {
        {99, 10, 99},          {100, 10, 99},           {999, 100, 999},       {1000, 100, 999},
        {10000, 1000, 9999},   {0, 10000000, 0},        {100000000, 10000000, 99999999},
        {2147483647, 1000000000, 2147483647},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumberImages::CheckScore(c.score, c.digit), c.expected) << c.score << " in " << c.digit;
}

TEST(NumberImages, OneSlotMembersDrawOneDigitOfTheirStyle) {
    DigitsWorld w;
    auto slot = w.Row(1).front();
    w.digits->OneBiteChangeNumberImage_Red(slot, 3);
    EXPECT_EQ(Shown({slot}), "3");
    EXPECT_EQ(StyleOf(slot), "Red");
    // Drawn into the slot that was just red, so the style has to change along with the digit.
    w.digits->OneBiteChangeNumberImage_White2(slot, 9);
    EXPECT_EQ(Shown({slot}), "9");
    EXPECT_EQ(StyleOf(slot), "White2");
    // No picture for 10: the slot keeps what it showed.
    w.digits->OneBiteChangeNumberImage_White2(slot, 10);
    EXPECT_EQ(Shown({slot}), "9");
}

TEST(NumberImages, AchievementIconsAreIndexedByNumberMinusOne) {
    DigitsWorld w;
    // Whole paths are compared below, since the one-character helper could not tell no8 from no18.
    ASSERT_EQ(w.digits->numberImagesBox_Achievement.size(), 18u);
    EXPECT_EQ(w.digits->numberImagesBox_Achievement[0]->Path(), "Digits/Achievement/no1");
    EXPECT_EQ(w.digits->numberImagesBox_Achievement[17]->Path(), "Digits/Achievement/no18");
}

// A NumberImage with k pictures of its own, drawing with the item digits.
struct ItemNumber {
    // Holds a reference, so the DigitsWorld must outlive this object.
    DigitsWorld& w;
    NumberImage* number = nullptr;
    // In order of creation, P0 first. Shown walks the node's children instead, as sibling order is
    // what it checks.
    std::vector<engine::Image*> pictures;
    ItemNumber(DigitsWorld& world, int k, std::shared_ptr<NumberImageSetting> setting = nullptr) : w(world) {
        engine::Node& node = w.screen->AddChild("ItemCount" + std::to_string(w.screen->Children().size()));
        node.rect = {0, 0, 400, 100};
        for (int i = 0; i < k; ++i) pictures.push_back(&node.AddChild("P" + std::to_string(i)).AddComponent<engine::Image>());
        number = &node.AddComponent<NumberImage>();
        // Without a setting of its own the number gets the full item digits, so passing null does
        // not give a number without pictures.
        number->_resources = setting ? setting : NumberImageSetting::Load(w.world.App().Res(), "Digits/Item");
    }
    // The shown pictures left to right (sibling order), which must also be
    // their order on the screen.
    std::string Shown() const {
        std::string out;
        // Far left of every picture, so the first one shown passes the comparison.
        float lastX = -1e9f;
        for (const auto& child : number->GetNode().Children()) {
            if (!child->ActiveSelf()) continue;
            out += PictureChar(child->GetComponent<engine::Image>());
            // The comparison is strict, so two shown pictures at the same x fail as well.
            EXPECT_GT(child->rect.x, lastX) << "pictures overlap or run backwards";
            lastX = child->rect.x;
        }
        return out;
    }
};

// With the sign on, 0 draws nothing unless padding fills it to "000". A negative number gets the
// sign picture even with the option off, and -2 and 3 use the same one. Padding goes left of the
// sign, so 25 in four pictures gives "0s25". A number with too many digits keeps its leading ones,
// 1234 giving "123", unlike the rows of NumberImages, which clamp to nines.
TEST(NumberImage, DrawsWithSignAndZeroPaddingLeftToRight) {
    struct Case {
        bool sign, padding;
        int pictures;
        std::vector<int> numbers;
        const char* expected;
    } cases[] = {
        {true, false, 3, {3}, "s3"},
        {true, false, 3, {0}, ""},
        {true, true, 3, {0}, "000"},
        {true, false, 3, {-2}, "s2"},
        {false, true, 3, {7}, "007"},
        {false, true, 3, {7, 42}, "042"},
        {false, false, 3, {1234}, "123"},
        {false, false, 3, {-5}, "s5"},
        {false, false, 3, {0}, "0"},
        {true, true, 4, {25}, "0s25"},
    };
    DigitsWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sign ? "sign " : "") + (c.padding ? "padding " : "") +
                     std::to_string(c.numbers.back()));
        ItemNumber n(w, c.pictures);
        // Both options are set before the first SetNumber, so every drawing of the case uses them.
        n.number->_viewSign = c.sign;
        n.number->_zeroPadding = c.padding;
        for (int v : c.numbers) n.number->SetNumber(v);
        EXPECT_EQ(n.Shown(), c.expected);
    }
}

TEST(NumberImage, AFailureStopsTheDrawingQuietly) {
    // Digits 0 to 4 only: drawing 19 gets its 1, then stops at the 9.
    DigitsWorld w;
    // Works on a copy, so cutting the sprites down leaves the loaded setting as it was.
    auto partial = std::make_shared<NumberImageSetting>(*NumberImageSetting::Load(w.world.App().Res(), "Digits/Item"));
    partial->sprites.resize(5);
    ItemNumber n(w, 3, partial);
    // Fills all three pictures with a digit that is available, so those the next drawing does not
    // reach can be recognised.
    n.number->SetNumber(444);
    n.number->SetNumber(19);
    // Reads the pictures directly, whether shown or hidden. The 1 of 19 goes into the first, and
    // the missing 9 ends the drawing before the second changes.
    EXPECT_EQ(PictureChar(n.pictures[0]), '1');
    EXPECT_EQ(PictureChar(n.pictures[1]), '4') << "keeps what it had";
    EXPECT_EQ(PictureChar(n.pictures[2]), '4');

    ItemNumber none(w, 2);
    // Cleared after construction, because the constructor answers a null setting by loading the
    // default one.
    none.number->_resources = nullptr;
    none.number->SetNumber(12);
    // The picture never had a sprite, so '?' means that nothing was drawn.
    EXPECT_EQ(PictureChar(none.pictures[0]), '?');
}

}  // namespace
}  // namespace zanbel
