/*
 * Gives the achievement code one table of store keys, a rule for what each key may hold, and
 * helpers that build the item and rank keys at run time. Code that knows its key in advance, such
 * as the day counting and the rank changes, uses the constants, while a loop over the whole set
 * uses All. The helpers assemble their texts from parts, so their spelling has to agree with the
 * constants; otherwise a value would be written under a key that All does not list. Everything is
 * static and without state, so no order of calls is needed.
 */
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "common/DateText.h"
#include "common/KeyRule.h"
#include "common/TextLimits.h"

namespace zanbel {

// The achievement counters and flags of the persistent store. Each constant's
// text is the stored key and equals its name, except SharedForRank7Flag ...
// SharedForRank16Flag, whose keys read "ShareForRank7Flag" ...: the texts are
// the stored format and must never change. All is in declaration order, which
// the cloud backup walks.
struct AchievementSaveDataKey {
    // The constants down to DontShowReviewWindowFlg have no rank in their names. Each text is
    // spelled out by hand, so renaming a constant leaves the stored key alone, while editing the
    // text would cut the game off from progress saved under the old one.
    static constexpr std::string_view ContinuousCorrectAnswerCount = "ContinuousCorrectAnswerCount";
    static constexpr std::string_view PerfectCount = "PerfectCount";
    static constexpr std::string_view CorrectAnswerTime = "CorrectAnswerTime";
    static constexpr std::string_view TotalPlayCount = "TotalPlayCount";
    static constexpr std::string_view OnePlayScore = "OnePlayScore";
    // AchievementDate::CheckPlayDate maintains this run: a value of 4 becomes 5 when the last play
    // day was yesterday, 1 when it was two or more days ago, and stays 4 on the same day.
    static constexpr std::string_view ContinuousPlayCount = "ContinuousPlayCount";
    // Unlike ContinuousPlayCount, a gap does not reset this: 9 becomes 10 whether the last play
    // day was yesterday or a month ago. A value of 0 is raised to 1 when no valid play day is
    // stored or the day has not changed.
    static constexpr std::string_view DayPlayCount = "DayPlayCount";
    // Opening the next rank and clamping a rank both write this together with
    // AchievementMaxNumber, so the two are equal afterwards.
    static constexpr std::string_view AchievementNumber = "AchievementNumber";
    // The progress values "No1" and onwards exist once, not once per rank, and belong to the rank
    // stored here. Raising it without resetting them would start the new rank with the progress of
    // the old one.
    static constexpr std::string_view AchievementMaxNumber = "AchievementMaxNumber";
    // Shares its name with the class AchievementDate; inside this struct the plain name means the
    // key. CheckPlayDate replaces a text it cannot parse with the current day.
    static constexpr std::string_view AchievementDate = "AchievementDate";
    static constexpr std::string_view ReviewClosed = "ReviewClosed";
    // Holds a number in spite of its ending. Rule looks for "Flag", which "Flg" does not match, so
    // this key reaches the counter rule.
    static constexpr std::string_view ReviewPointFlg = "ReviewPointFlg";
    static constexpr std::string_view ReplaceFlg = "ReplaceFlg";
    static constexpr std::string_view ImageQuizCorrect = "ImageQuizCorrect";
    static constexpr std::string_view NotContinueClear = "NotContinueClear";
    static constexpr std::string_view ShareCount = "ShareCount";
    static constexpr std::string_view Error1 = "Error1";
    static constexpr std::string_view ZanbelChanceCorrectCount = "ZanbelChanceCorrectCount";
    static constexpr std::string_view RevengeCount = "RevengeCount";
    static constexpr std::string_view MultiAnswerQuizCorrectCount = "MultiAnswerQuizCorrectCount";
    static constexpr std::string_view RegisteredRankingCount = "RegisteredRankingCount";
    // This key and the next two belong to item types 0, 1 and 2, and UsedItemCount builds the same
    // texts from the id. The keys of types 3 to 5 come later, at
    // UsedDecreaseDifficultyPlusItemCount.
    static constexpr std::string_view UsedDecreaseDifficultyItemCount = "UsedDecreaseDifficultyItemCount";
    static constexpr std::string_view UsedDecreaseChoicesItemCount = "UsedDecreaseChoicesItemCount";
    static constexpr std::string_view UsedSlowTimeSpeedItemCount = "UsedSlowTimeSpeedItemCount";
    // Ends in "Flg", so the suffix test in Rule misses it and the key has to be named there.
    static constexpr std::string_view DontShowReviewWindowFlg = "DontShowReviewWindowFlg";
    // Ranks 7 to 10 have a single flag each for item use, with no item type in the name.
    // UsedItemForRankFlag builds these four texts.
    static constexpr std::string_view UsedItemForRank7Flag = "UsedItemForRank7Flag";
    static constexpr std::string_view UsedItemForRank8Flag = "UsedItemForRank8Flag";
    static constexpr std::string_view UsedItemForRank9Flag = "UsedItemForRank9Flag";
    static constexpr std::string_view UsedItemForRank10Flag = "UsedItemForRank10Flag";
    // For ranks 11 to 16 item use is counted by type and rank instead of flagged. These names end
    // in the rank number, so Rule treats them as counters. UsedItemCountForRank(0, 11) builds this
    // one.
    static constexpr std::string_view UsedDecreaseDifficultyItemCountForRank11 = "UsedDecreaseDifficultyItemCountForRank11";
    static constexpr std::string_view UsedDecreaseChoicesItemCountForRank11 = "UsedDecreaseChoicesItemCountForRank11";
    static constexpr std::string_view UsedSlowTimeSpeedItemCountForRank11 = "UsedSlowTimeSpeedItemCountForRank11";
    static constexpr std::string_view UsedDecreaseDifficultyItemCountForRank12 = "UsedDecreaseDifficultyItemCountForRank12";
    static constexpr std::string_view UsedDecreaseChoicesItemCountForRank12 = "UsedDecreaseChoicesItemCountForRank12";
    static constexpr std::string_view UsedSlowTimeSpeedItemCountForRank12 = "UsedSlowTimeSpeedItemCountForRank12";
    static constexpr std::string_view UsedDecreaseDifficultyItemCountForRank13 = "UsedDecreaseDifficultyItemCountForRank13";
    static constexpr std::string_view UsedDecreaseChoicesItemCountForRank13 = "UsedDecreaseChoicesItemCountForRank13";
    static constexpr std::string_view UsedSlowTimeSpeedItemCountForRank13 = "UsedSlowTimeSpeedItemCountForRank13";
    static constexpr std::string_view UsedDecreaseDifficultyItemCountForRank14 = "UsedDecreaseDifficultyItemCountForRank14";
    static constexpr std::string_view UsedDecreaseChoicesItemCountForRank14 = "UsedDecreaseChoicesItemCountForRank14";
    static constexpr std::string_view UsedSlowTimeSpeedItemCountForRank14 = "UsedSlowTimeSpeedItemCountForRank14";
    static constexpr std::string_view UsedDecreaseDifficultyItemCountForRank15 = "UsedDecreaseDifficultyItemCountForRank15";
    static constexpr std::string_view UsedDecreaseChoicesItemCountForRank15 = "UsedDecreaseChoicesItemCountForRank15";
    static constexpr std::string_view UsedSlowTimeSpeedItemCountForRank15 = "UsedSlowTimeSpeedItemCountForRank15";
    static constexpr std::string_view UsedDecreaseDifficultyItemCountForRank16 = "UsedDecreaseDifficultyItemCountForRank16";
    static constexpr std::string_view UsedDecreaseChoicesItemCountForRank16 = "UsedDecreaseChoicesItemCountForRank16";
    static constexpr std::string_view UsedSlowTimeSpeedItemCountForRank16 = "UsedSlowTimeSpeedItemCountForRank16";
    // The constant says "Shared" but the stored text says "Share". A key built from the constant's
    // name would address a different entry and miss the saved flag; ShareForRankFlag produces the
    // stored spelling.
    static constexpr std::string_view SharedForRank7Flag = "ShareForRank7Flag";
    static constexpr std::string_view SharedForRank8Flag = "ShareForRank8Flag";
    static constexpr std::string_view SharedForRank9Flag = "ShareForRank9Flag";
    static constexpr std::string_view SharedForRank10Flag = "ShareForRank10Flag";
    static constexpr std::string_view SharedForRank11Flag = "ShareForRank11Flag";
    static constexpr std::string_view SharedForRank12Flag = "ShareForRank12Flag";
    static constexpr std::string_view SharedForRank13Flag = "ShareForRank13Flag";
    static constexpr std::string_view SharedForRank14Flag = "ShareForRank14Flag";
    static constexpr std::string_view SharedForRank15Flag = "ShareForRank15Flag";
    static constexpr std::string_view SharedForRank16Flag = "ShareForRank16Flag";
    // One flag for each rank from 7 to 16. The ending puts these ten under the 0 or 1 rule, while
    // RegisteredRankingCount, which lacks it, is a counter.
    static constexpr std::string_view RegisteredRankingForRank7Flag = "RegisteredRankingForRank7Flag";
    static constexpr std::string_view RegisteredRankingForRank8Flag = "RegisteredRankingForRank8Flag";
    static constexpr std::string_view RegisteredRankingForRank9Flag = "RegisteredRankingForRank9Flag";
    static constexpr std::string_view RegisteredRankingForRank10Flag = "RegisteredRankingForRank10Flag";
    static constexpr std::string_view RegisteredRankingForRank11Flag = "RegisteredRankingForRank11Flag";
    static constexpr std::string_view RegisteredRankingForRank12Flag = "RegisteredRankingForRank12Flag";
    static constexpr std::string_view RegisteredRankingForRank13Flag = "RegisteredRankingForRank13Flag";
    static constexpr std::string_view RegisteredRankingForRank14Flag = "RegisteredRankingForRank14Flag";
    static constexpr std::string_view RegisteredRankingForRank15Flag = "RegisteredRankingForRank15Flag";
    static constexpr std::string_view RegisteredRankingForRank16Flag = "RegisteredRankingForRank16Flag";
    // Item types 3, 4 and 5: UsedItemCount(3) builds this text. They are counted apart from types
    // 0 to 2, so using a Plus item does not name the plain item's key.
    static constexpr std::string_view UsedDecreaseDifficultyPlusItemCount = "UsedDecreaseDifficultyPlusItemCount";
    static constexpr std::string_view UsedDecreaseChoicesPlusItemCount = "UsedDecreaseChoicesPlusItemCount";
    static constexpr std::string_view UsedSlowTimeSpeedPlusItemCount = "UsedSlowTimeSpeedPlusItemCount";
    // Three Plus types over the six ranks 11 to 16 make 18 keys, mirroring the 18 of the plain
    // types above.
    static constexpr std::string_view UsedDecreaseDifficultyPlusItemCountForRank11 = "UsedDecreaseDifficultyPlusItemCountForRank11";
    static constexpr std::string_view UsedDecreaseChoicesPlusItemCountForRank11 = "UsedDecreaseChoicesPlusItemCountForRank11";
    static constexpr std::string_view UsedSlowTimeSpeedPlusItemCountForRank11 = "UsedSlowTimeSpeedPlusItemCountForRank11";
    static constexpr std::string_view UsedDecreaseDifficultyPlusItemCountForRank12 = "UsedDecreaseDifficultyPlusItemCountForRank12";
    static constexpr std::string_view UsedDecreaseChoicesPlusItemCountForRank12 = "UsedDecreaseChoicesPlusItemCountForRank12";
    static constexpr std::string_view UsedSlowTimeSpeedPlusItemCountForRank12 = "UsedSlowTimeSpeedPlusItemCountForRank12";
    static constexpr std::string_view UsedDecreaseDifficultyPlusItemCountForRank13 = "UsedDecreaseDifficultyPlusItemCountForRank13";
    static constexpr std::string_view UsedDecreaseChoicesPlusItemCountForRank13 = "UsedDecreaseChoicesPlusItemCountForRank13";
    static constexpr std::string_view UsedSlowTimeSpeedPlusItemCountForRank13 = "UsedSlowTimeSpeedPlusItemCountForRank13";
    static constexpr std::string_view UsedDecreaseDifficultyPlusItemCountForRank14 = "UsedDecreaseDifficultyPlusItemCountForRank14";
    static constexpr std::string_view UsedDecreaseChoicesPlusItemCountForRank14 = "UsedDecreaseChoicesPlusItemCountForRank14";
    static constexpr std::string_view UsedSlowTimeSpeedPlusItemCountForRank14 = "UsedSlowTimeSpeedPlusItemCountForRank14";
    static constexpr std::string_view UsedDecreaseDifficultyPlusItemCountForRank15 = "UsedDecreaseDifficultyPlusItemCountForRank15";
    static constexpr std::string_view UsedDecreaseChoicesPlusItemCountForRank15 = "UsedDecreaseChoicesPlusItemCountForRank15";
    static constexpr std::string_view UsedSlowTimeSpeedPlusItemCountForRank15 = "UsedSlowTimeSpeedPlusItemCountForRank15";
    static constexpr std::string_view UsedDecreaseDifficultyPlusItemCountForRank16 = "UsedDecreaseDifficultyPlusItemCountForRank16";
    static constexpr std::string_view UsedDecreaseChoicesPlusItemCountForRank16 = "UsedDecreaseChoicesPlusItemCountForRank16";
    static constexpr std::string_view UsedSlowTimeSpeedPlusItemCountForRank16 = "UsedSlowTimeSpeedPlusItemCountForRank16";

    // The 88 entries are the 25 keys down to DontShowReviewWindowFlg, 4 item flags, 18 item counts
    // by rank, 10 share flags, 10 ranking flags, 3 Plus counts and 18 Plus counts by rank. Nothing
    // ties this list to the constants, so a new key must be added here too, or a walk over All
    // skips it. The size must change with it: one name too many does not compile, but one too few
    // leaves an empty key at the end.
    static constexpr std::array<std::string_view, 88> All = {
        ContinuousCorrectAnswerCount, PerfectCount, CorrectAnswerTime, TotalPlayCount, OnePlayScore,
        ContinuousPlayCount, DayPlayCount, AchievementNumber, AchievementMaxNumber, AchievementDate, ReviewClosed,
        ReviewPointFlg, ReplaceFlg, ImageQuizCorrect, NotContinueClear, ShareCount, Error1,
        ZanbelChanceCorrectCount, RevengeCount, MultiAnswerQuizCorrectCount, RegisteredRankingCount,
        UsedDecreaseDifficultyItemCount, UsedDecreaseChoicesItemCount, UsedSlowTimeSpeedItemCount,
        DontShowReviewWindowFlg, UsedItemForRank7Flag, UsedItemForRank8Flag, UsedItemForRank9Flag,
        UsedItemForRank10Flag, UsedDecreaseDifficultyItemCountForRank11, UsedDecreaseChoicesItemCountForRank11,
        UsedSlowTimeSpeedItemCountForRank11, UsedDecreaseDifficultyItemCountForRank12,
        UsedDecreaseChoicesItemCountForRank12, UsedSlowTimeSpeedItemCountForRank12,
        UsedDecreaseDifficultyItemCountForRank13, UsedDecreaseChoicesItemCountForRank13,
        UsedSlowTimeSpeedItemCountForRank13, UsedDecreaseDifficultyItemCountForRank14,
        UsedDecreaseChoicesItemCountForRank14, UsedSlowTimeSpeedItemCountForRank14,
        UsedDecreaseDifficultyItemCountForRank15, UsedDecreaseChoicesItemCountForRank15,
        UsedSlowTimeSpeedItemCountForRank15, UsedDecreaseDifficultyItemCountForRank16,
        UsedDecreaseChoicesItemCountForRank16, UsedSlowTimeSpeedItemCountForRank16, SharedForRank7Flag,
        SharedForRank8Flag, SharedForRank9Flag, SharedForRank10Flag, SharedForRank11Flag, SharedForRank12Flag,
        SharedForRank13Flag, SharedForRank14Flag, SharedForRank15Flag, SharedForRank16Flag,
        RegisteredRankingForRank7Flag, RegisteredRankingForRank8Flag, RegisteredRankingForRank9Flag,
        RegisteredRankingForRank10Flag, RegisteredRankingForRank11Flag, RegisteredRankingForRank12Flag,
        RegisteredRankingForRank13Flag, RegisteredRankingForRank14Flag, RegisteredRankingForRank15Flag,
        RegisteredRankingForRank16Flag, UsedDecreaseDifficultyPlusItemCount, UsedDecreaseChoicesPlusItemCount,
        UsedSlowTimeSpeedPlusItemCount, UsedDecreaseDifficultyPlusItemCountForRank11,
        UsedDecreaseChoicesPlusItemCountForRank11, UsedSlowTimeSpeedPlusItemCountForRank11,
        UsedDecreaseDifficultyPlusItemCountForRank12, UsedDecreaseChoicesPlusItemCountForRank12,
        UsedSlowTimeSpeedPlusItemCountForRank12, UsedDecreaseDifficultyPlusItemCountForRank13,
        UsedDecreaseChoicesPlusItemCountForRank13, UsedSlowTimeSpeedPlusItemCountForRank13,
        UsedDecreaseDifficultyPlusItemCountForRank14, UsedDecreaseChoicesPlusItemCountForRank14,
        UsedSlowTimeSpeedPlusItemCountForRank14, UsedDecreaseDifficultyPlusItemCountForRank15,
        UsedDecreaseChoicesPlusItemCountForRank15, UsedSlowTimeSpeedPlusItemCountForRank15,
        UsedDecreaseDifficultyPlusItemCountForRank16, UsedDecreaseChoicesPlusItemCountForRank16,
        UsedSlowTimeSpeedPlusItemCountForRank16
    };

    // What each key may hold: the play day is a day text and three markers
    // are short texts; the two ranks are ranks; the "...Flag" keys and
    // "DontShowReviewWindowFlg" are 0 or 1; everything else ("ReviewPointFlg"
    // included, a score divided by 300) counts from 0.
    static constexpr KeyRule Rule(std::string_view key) {
        // No key of the table passes more than one of these tests, so their order is free except
        // that the counter rule has to stay last, since it takes whatever is left.
        if (key == AchievementDate) return KeyRule::Text(DateText::DayLength);
        // These three hold text although their names follow no common pattern, so they are listed
        // one by one; otherwise they would be taken for counters.
        if (key == ReviewClosed || key == ReplaceFlg || key == Error1) return KeyRule::Text(TextLimits::MarkerChars);
        if (key == AchievementNumber || key == AchievementMaxNumber) return KeyRule::Rank();
        // The suffix test covers all 24 rank flags, for example "ShareForRank7Flag", and would
        // cover a further key with that ending without a change here.
        if (key == DontShowReviewWindowFlg || key.ends_with("Flag")) return KeyRule::Flag();
        // An unknown or misspelled key also ends here, so getting a counter rule does not show
        // that the key is in the table.
        return KeyRule::Counter();
    }

    // Name of item type 0 ... 5 as the keys spell it ("DecreaseChoicesPlus"); "" for any other id.
    static std::string_view ItemTypeName(int itemId) {
        // The position is the item id, so swapping two names would credit one item's uses to
        // another. The names are also parts of stored keys and have to keep their spelling. They
        // are literals, so the returned view stays valid.
        static constexpr std::array<std::string_view, 6> names = {
            "DecreaseDifficulty", "DecreaseChoices", "SlowTimeSpeed",
            "DecreaseDifficultyPlus", "DecreaseChoicesPlus", "SlowTimeSpeedPlus"};
        // The range is tested before the cast because a negative id would turn into a huge index.
        // Both -1 and 6 give an empty view.
        return itemId >= 0 && itemId < 6 ? names[static_cast<std::size_t>(itemId)] : std::string_view();
    }
    // "Used" + type name + "ItemCount": uses of item type itemId; "" for an unknown id.
    static std::string UsedItemCount(int itemId) {
        const std::string_view name = ItemTypeName(itemId);
        // Id 4 gives "Used" + "DecreaseChoicesPlus" + "ItemCount", the text of
        // UsedDecreaseChoicesPlusItemCount. A caller has to test for the empty result before using
        // it as a key.
        return name.empty() ? std::string() : "Used" + std::string(name) + "ItemCount";
    }
    // The same count while `rank` was the highest rank reached ("...ItemCountForRank12").
    static std::string UsedItemCountForRank(int itemId, int rank) {
        const std::string base = UsedItemCount(itemId);
        // The empty base is passed on as it is, so an unknown id cannot yield a stray "ForRank12".
        // The rank is not checked: (4, 12) gives "UsedDecreaseChoicesPlusItemCountForRank12",
        // which is in All, but rank 10 would give a key that is not.
        return base.empty() ? base : base + "ForRank" + std::to_string(rank);
    }
    // Matches a constant only for ranks 7 to 10. Rank 12 would give "UsedItemForRank12Flag", which
    // All does not contain, so the caller has to choose between this flag and the counts by rank.
    static std::string UsedItemForRankFlag(int rank) { return "UsedItemForRank" + std::to_string(rank) + "Flag"; }
    // Covers ranks 7 to 16 of the table, and the caller keeps to that range.
    static std::string ShareForRankFlag(int rank) { return "ShareForRank" + std::to_string(rank) + "Flag"; }
    // The rank is written without padding, as in the constants: 7 gives
    // "RegisteredRankingForRank7Flag" and 16 gives "RegisteredRankingForRank16Flag". Below 7 or
    // above 16 the result names no key of the table.
    static std::string RegisteredRankingForRankFlag(int rank) {
        return "RegisteredRankingForRank" + std::to_string(rank) + "Flag";
    }
};

}  // namespace zanbel
