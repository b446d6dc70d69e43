#pragma once
#include <string>

namespace zanbel::sprites {

// The play screen's generated pictures (drawn at build time by the
// play-sprites generator under the same names).
inline constexpr const char* ChoiceNormal = "Quiz/ChoiceNormal";
inline constexpr const char* ChoiceCorrect = "Quiz/ChoiceCorrect";
inline constexpr const char* ChoiceWrong = "Quiz/ChoiceWrong";
inline constexpr const char* ChoiceGray = "Quiz/ChoiceGray";
inline constexpr const char* ChoiceSelected = "Quiz/ChoiceSelected";
// Choice faces are 512 × 352 with corners sliced by this many pixels.
inline constexpr float ChoiceSlice = 112;
inline constexpr const char* MarkCorrect = "Quiz/MarkCorrect";
inline constexpr const char* MarkWrong = "Quiz/MarkWrong";
inline constexpr const char* LastCorrect = "Quiz/LastCorrect";
inline constexpr const char* LastIncorrect = "Quiz/LastIncorrect";
inline constexpr const char* TimeUp = "Quiz/TimeUp";
inline constexpr const char* Clear = "Quiz/Clear";
inline constexpr const char* Perfect = "Quiz/Perfect";
inline constexpr const char* Chance = "Quiz/Chance";
inline constexpr const char* Revenge = "Quiz/Revenge";
inline constexpr const char* RetireOn = "Quiz/RetireOn";
inline constexpr const char* RetireOff = "Quiz/RetireOff";

inline std::string Point(int points) { return "Quiz/Point" + std::to_string(points); }
// Item icons in item type order 0 … 5.
inline std::string ItemIcon(int type) { return "Quiz/Item" + std::to_string(type); }
// A row of k stars, k = 1 … 4.
inline std::string DifficultyStars(int k) { return "Quiz/Difficulty" + std::to_string(k); }

}  // namespace zanbel::sprites
