#pragma once
#include <array>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "common/SingletonManager.h"

namespace engine {
class Node;
class Resources;
class Texture;
}  // namespace engine

namespace zanbel {

// Draws the game's numbers with digit pictures into rows of digit slots. A
// slot is an object whose first picture (itself or below it) shows one
// digit; a row lists its slots most significant first, and its leading
// place value P is the place value of the first slot (10 for two slots, up
// to 10000000 for eight). Leading zeros are hidden, a number too large for
// its row shows the largest one the row holds (10 × P − 1), and every slot
// is shown or hidden on each call, so a row may be redrawn at any time.
class NumberImages : public SingletonManager<NumberImages> {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;
    using Row = std::span<engine::Node* const>;

    // One digit style as set up in the scene: the pictures no0 … no9.
    struct DigitGroup {
        std::array<TexturePtr, 10> no;
    };
    struct White1Group : DigitGroup {
        TexturePtr notRanked;  // no display uses it
    };
    // The number icons of the achievement list: no1 … no18.
    struct AchievementGroup {
        std::array<TexturePtr, 18> no;
    };

    White1Group numberImagesWhite1;
    DigitGroup numberImagesWhite2;
    DigitGroup numberImagesRed;
    DigitGroup numberImages_AnswwerTime;
    AchievementGroup numberImages_Achievement;
    DigitGroup numberImages_Black;
    DigitGroup numberImages_Date;

    // Built by SetImages; index d holds the picture of digit d (for the
    // achievements, index = achievement number − 1).
    std::vector<TexturePtr> numberImageBox_White1;
    std::vector<TexturePtr> numberImageBox_White2;
    std::vector<TexturePtr> numberImageBox_Red;
    std::vector<TexturePtr> numberImagesBox_AnswwerTime;
    std::vector<TexturePtr> numberImagesBox_Achievement;
    std::vector<TexturePtr> numberImagesBox_Black;
    std::vector<TexturePtr> numberImagesBox_Date;

    // Fills the groups from "Digits/<style>/no<d>" pictures (scene set-up).
    void LoadGroups(engine::Resources& resources);
    // Builds the seven arrays from the groups. A drawing member that finds
    // the arrays empty builds them first.
    void SetImages();

    void ChangeTotalScoreImage_White1(Row numberObject, int score, int totalScoreDigit);
    void ChangeTotalScoreImage_White2(Row numberObject, int score, int totalScoreDigit);
    // In a two-slot row the first slot shows 0 instead of being hidden (05).
    void ChangeTotalScoreImage_Date(Row numberObject, int score, int totalScoreDigit);
    // Only the first slot may be hidden; every later slot shows its digit.
    void ChangeNumberImages_AnswwerTime(Row numberObject, int time, int timeDigit);
    // One digit (0 to 9) into one slot; anything else leaves the slot as it was.
    void OneBiteChangeNumberImage_White2(engine::Node* numberImage, int score);
    void OneBiteChangeNumberImage_Red(engine::Node* numberImage, int score);

    // The value a row with leading place value `digit` shows: at most 10 × digit − 1.
    static int CheckScore(int score, int digit);

private:
    enum class LeadingZeros { Hidden, ShownInTwoSlotRow, OnlyFirstHidden };
    void DrawRow(const std::vector<TexturePtr>& box, Row row, int score, int leadingPlace, LeadingZeros rule);
    void DrawOne(const std::vector<TexturePtr>& box, engine::Node* slot, int digit);
    void EnsureImages();
};

}  // namespace zanbel
