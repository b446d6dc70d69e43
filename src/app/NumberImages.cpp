/*
 * Shows numbers as pictures by splitting them from the highest place down and giving each digit to
 * one slot. LoadGroups fills the style groups, SetImages copies them into vectors, and each
 * drawing call picks one vector and, for rows, a rule for leading zeros, then hands over to
 * DrawRow or DrawOne. LoadGroups has to come before the first drawing: the vectors are built only
 * once on demand, and pictures loaded afterwards need another SetImages.
 */
#include "app/NumberImages.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace zanbel {

namespace {

template <std::size_t N>
std::vector<NumberImages::TexturePtr> ToBox(const std::array<NumberImages::TexturePtr, N>& pictures) {
    return {pictures.begin(), pictures.end()};
}

// `first` is the number in the first file name: the achievements pass 1, so index 0 gets no1 and
// index 17 gets no18.
template <std::size_t N>
void LoadInto(std::array<NumberImages::TexturePtr, N>& pictures, engine::Resources& resources, std::string_view style,
              int first) {
    for (std::size_t i = 0; i < N; ++i)
        pictures[i] = resources.LoadTexture("Digits/" + std::string(style) + "/no" +
                                            std::to_string(first + static_cast<int>(i)));
}

engine::Image* PictureOf(engine::Node* slot) { return slot ? slot->GetComponentInChildren<engine::Image>() : nullptr; }

}  // namespace

void NumberImages::LoadGroups(engine::Resources& resources) {
    LoadInto(numberImagesWhite1.no, resources, "White1", 0);
    numberImagesWhite1.notRanked = resources.LoadTexture("Digits/White1/notRanked");
    LoadInto(numberImagesWhite2.no, resources, "White2", 0);
    LoadInto(numberImagesRed.no, resources, "Red", 0);
    LoadInto(numberImages_AnswwerTime.no, resources, "AnswwerTime", 0);
    LoadInto(numberImages_Achievement.no, resources, "Achievement", 1);
    LoadInto(numberImages_Black.no, resources, "Black", 0);
    LoadInto(numberImages_Date.no, resources, "Date", 0);
}

void NumberImages::SetImages() {
    numberImageBox_White1 = ToBox(numberImagesWhite1.no);
    numberImageBox_White2 = ToBox(numberImagesWhite2.no);
    numberImageBox_Red = ToBox(numberImagesRed.no);
    numberImagesBox_AnswwerTime = ToBox(numberImages_AnswwerTime.no);
    numberImagesBox_Achievement = ToBox(numberImages_Achievement.no);
    numberImagesBox_Black = ToBox(numberImages_Black.no);
    numberImagesBox_Date = ToBox(numberImages_Date.no);
}

void NumberImages::EnsureImages() {
    // One vector stands for all seven, as SetImages fills them together. ToBox copies null
    // pictures too, so this one is empty only before the first build.
    if (numberImageBox_White1.empty()) SetImages();
}

int NumberImages::CheckScore(int score, int digit) {
    // Computed in 64 bits because ten times a large place value can exceed an int. A place of 10
    // gives 99, so a score of 120 becomes 99.
    const std::int64_t largest = 10 * static_cast<std::int64_t>(digit) - 1;
    return score > largest ? static_cast<int>(largest) : score;
}

// Leaves the old picture in place when the digit or its picture is missing, and never changes
// whether the slot is active.
void NumberImages::DrawOne(const std::vector<TexturePtr>& box, engine::Node* slot, int digit) {
    engine::Image* picture = PictureOf(slot);
    if (!picture || digit < 0 || static_cast<std::size_t>(digit) >= box.size() || !box[static_cast<std::size_t>(digit)])
        return;
    picture->SetSprite(box[static_cast<std::size_t>(digit)]);
}

// Takes one digit per pass and carries the remainder on. For 305 with a leading place of 1000 and
// Hidden, the slots become hidden, 3, 0, 5.
void NumberImages::DrawRow(const std::vector<TexturePtr>& box, Row row, int score, int leadingPlace,
                           LeadingZeros rule) {
    // A place value below 1 would divide by zero; negative values are never
    // drawn by the game and show as 0 rather than as a missing picture.
    const int place = std::max(leadingPlace, 1);
    int v = std::max(CheckScore(score, place), 0);
    int p = place;
    std::size_t i = 0;
    bool previousShown = false;
    auto set = [&](std::size_t index, bool shown, int digit) {
        engine::Node* slot = index < row.size() ? row[index] : nullptr;
        if (slot) {
            slot->SetActive(shown);
            if (shown) DrawOne(box, slot, digit);
        }
        // Recorded even when the row has no slot at this index, so a gap does not change how later
        // zeros are treated.
        previousShown = shown;
    };
    // Stops before the last digit, which is set after the loop and always shown, so a score of 0
    // still reads 0.
    while (p >= 10) {
        const int d = v / p;
        bool shown;
        if (d > 0) {
            shown = true;
            v %= p;
        } else if (rule == LeadingZeros::OnlyFirstHidden) {
            // With a leading place of 100, a value of 5 gives hidden, 0, 5.
            shown = i > 0;
        } else if (i == 0) {
            shown = rule == LeadingZeros::ShownInTwoSlotRow && place == 10;
        } else {
            // A zero appears once a nonzero digit has come before it; until then each slot passes
            // "hidden" on to the next.
            shown = previousShown;
        }
        set(i, shown, d);
        p /= 10;
        ++i;
    }
    set(i, true, v / p);
}

void NumberImages::ChangeTotalScoreImage_White1(Row numberObject, int score, int totalScoreDigit) {
    EnsureImages();
    DrawRow(numberImageBox_White1, numberObject, score, totalScoreDigit, LeadingZeros::Hidden);
}

void NumberImages::ChangeTotalScoreImage_White2(Row numberObject, int score, int totalScoreDigit) {
    EnsureImages();
    DrawRow(numberImageBox_White2, numberObject, score, totalScoreDigit, LeadingZeros::Hidden);
}

void NumberImages::ChangeTotalScoreImage_Date(Row numberObject, int score, int totalScoreDigit) {
    EnsureImages();
    DrawRow(numberImagesBox_Date, numberObject, score, totalScoreDigit, LeadingZeros::ShownInTwoSlotRow);
}

void NumberImages::ChangeNumberImages_AnswwerTime(Row numberObject, int time, int timeDigit) {
    EnsureImages();
    DrawRow(numberImagesBox_AnswwerTime, numberObject, time, timeDigit, LeadingZeros::OnlyFirstHidden);
}

// `score` is the digit itself: unlike the row calls, this neither clamps it nor activates the
// slot.
void NumberImages::OneBiteChangeNumberImage_White2(engine::Node* numberImage, int score) {
    EnsureImages();
    DrawOne(numberImageBox_White2, numberImage, score);
}

void NumberImages::OneBiteChangeNumberImage_Red(engine::Node* numberImage, int score) {
    EnsureImages();
    DrawOne(numberImageBox_Red, numberImage, score);
}

}  // namespace zanbel
