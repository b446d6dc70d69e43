/*
 * Compares the manager's gauge values with a table that names, for each achievement number and
 * rank range, the stored counter, the threshold field and the form of the calculation. The first
 * test walks every rank and number of that table on made-up thresholds, and a later one applies
 * the same table to the shipped rank files. Counters, flags and the current rank all live in one
 * store, so each cell empties it and sets the rank again before writing its counter. The remaining
 * tests pin special cases: the least used item type, stored marks, and agreement between the check
 * and the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AchievementWorld.h"

namespace zanbel::testing {
namespace {

using I = Information;

// With m the full gauge, c the counter and t the threshold, Ratio is m / t * c and
// RatioMultipliedFirst is m * c / t, which can round differently in float. StoredMark turns any
// non-zero stored float into m, while StoredValue passes the float through unchanged. RankFlag
// gives m once the rank's own flag is set. The two item forms combine six counts, by sum or by
// minimum, and multiply before dividing.
enum class Form { Full, Ratio, RatioMultipliedFirst, StoredMark, StoredValue, RankFlag, ItemSum, ItemMinimum };

// What achievement `number` counts at ranks from..to. In keys, '#' stands for
// the rank itself.
struct Meaning {
    // Both ends of the range count. The ranges of one number must cover ranks 1 to 16 without
    // overlapping: a gap fails the lookup, and in an overlap the later row would win unnoticed.
    int number, from, to;
    Form form;
    // For ItemMinimum this is not a whole key but the suffix given to ItemCountKey, and an empty
    // one means the counts kept without a rank. Full and ItemSum do not use it.
    const char* key;
    // Null for the forms without a threshold, so it may be dereferenced only after a null test or
    // a test of the form.
    std::int32_t I::*threshold;
};

// One number can change its source as the ranks rise: 7 reads DayPlayCount up to rank 4,
// RegisteredRankingCount at 5 and 6, and a flag of the rank itself from 7 on.
const Meaning kMeanings[] = {
    {1, 1, 16, Form::Full, "", nullptr},
    {2, 1, 16, Form::Ratio, "ContinuousCorrectAnswerCount", &I::continuesClearCount},
    {3, 1, 1, Form::StoredMark, "No3", nullptr},
    {3, 2, 16, Form::Ratio, "ImageQuizCorrect", &I::imageQuizCorrect},
    {4, 1, 16, Form::Ratio, "TotalClear", &I::clearCount},
    {5, 1, 16, Form::Ratio, "TotalCorrectAnswer", &I::totalCount},
    {6, 1, 1, Form::StoredMark, "No6", nullptr},
    {6, 2, 16, Form::Ratio, "NotContinueClear", &I::notContinueClear},
    {7, 1, 4, Form::Ratio, "DayPlayCount", &I::totalPlayCount},
    {7, 5, 6, Form::RatioMultipliedFirst, "RegisteredRankingCount", &I::resisteredRankingCount},
    {7, 7, 16, Form::RankFlag, "ShareForRank#Flag", nullptr},
    {8, 1, 16, Form::Ratio, "PerfectCount", &I::perfectCount},
    {9, 1, 2, Form::StoredValue, "No9", nullptr},
    {9, 3, 16, Form::Ratio, "ZanbelChanceCorrectCount", &I::zanbelChanceCorrectCount},
    {10, 1, 2, Form::StoredMark, "No10", nullptr},
    {10, 3, 6, Form::Ratio, "RevengeCount", &I::revengeCount},
    {10, 7, 16, Form::RankFlag, "RegisteredRankingForRank#Flag", nullptr},
    {11, 1, 16, Form::Ratio, "TotalScore", &I::totalPoint},
    {12, 1, 1, Form::StoredMark, "No12", nullptr},
    {12, 2, 3, Form::Ratio, "ShareCount", &I::shareCount},
    {12, 4, 16, Form::Ratio, "MultiAnswerQuizCorrectCount", &I::multiAnswerQuizCorrectCount},
    {13, 1, 16, Form::Ratio, "CorrectAnswerTime", &I::correctAnswerTime},
    {14, 1, 4, Form::Ratio, "TotalPlayCount", &I::totalPlay},
    {14, 5, 5, Form::ItemSum, "", &I::usedItemTotalCount},
    {14, 6, 6, Form::ItemMinimum, "", &I::usedItemTotalCount},  // the general counts
    {14, 7, 10, Form::RankFlag, "UsedItemForRank#Flag", nullptr},
    {14, 11, 16, Form::ItemMinimum, "ForRank#", &I::usedItemTotalCount},
    {15, 1, 16, Form::Ratio, "OnePlayScore", &I::onePlayLimitCount},
};

// The loops over these types run to a literal 6, and the expected sum of 21 relies on that count
// too, so a change in length must reach them all.
const char* const kItemTypes[] = {"DecreaseDifficulty",     "DecreaseChoices",     "SlowTimeSpeed",
                                  "DecreaseDifficultyPlus", "DecreaseChoicesPlus", "SlowTimeSpeedPlus"};

// Only the first '#' is replaced and a key without one comes back as it is: "ShareForRank#Flag" at
// rank 7 becomes "ShareForRank7Flag".
std::string WithRank(std::string key, int rank) {
    if (auto at = key.find('#'); at != std::string::npos) key.replace(at, 1, std::to_string(rank));
    return key;
}

// Type 0 with the suffix "ForRank11" gives "UsedDecreaseDifficultyItemCountForRank11".
std::string ItemCountKey(int type, const std::string& suffix) {
    return std::string("Used") + kItemTypes[type] + "ItemCount" + suffix;
}

TEST(AchievementValueTable, EveryRankAndNumberReadsItsCounterThresholdAndForm) {
    AchievementWorld w;
    const float m = w.m;
    for (int rank = 1; rank <= 16; ++rank) {
        for (int number = 1; number <= 15; ++number) {
            SCOPED_TRACE("rank " + std::to_string(rank) + " number " + std::to_string(number));
            const Meaning* meaning = nullptr;
            for (const Meaning& row : kMeanings)
                if (row.number == number && rank >= row.from && rank <= row.to) meaning = &row;
            ASSERT_NE(meaning, nullptr);

            // The rank is itself a stored value, so it has to be set after the store is emptied.
            w.Store().DeleteAll();
            w.SetRank(rank);
            // Distinct thresholds, each above every counter used below.
            for (int i = 0; i < 22; ++i) w.manager.information.*AchievementDataManager::InformationField(i) = 40 + 3 * i;
            // Asks the manager anew on each call, so it sees whatever was stored just before.
            // Achievement 1 sits at index 0.
            const auto value = [&] { return w.manager.GetAchievementValue()[static_cast<std::size_t>(number - 1)]; };
            const std::string key = WithRank(meaning->key, rank);
            const float t = meaning->threshold ? static_cast<float>(w.manager.information.*meaning->threshold) : 0.0f;

            if (meaning->form == Form::Full) {
                EXPECT_EQ(value(), m);
                continue;
            }
            EXPECT_EQ(value(), 0.0f) << "nothing counted yet";
            float expected = 0.0f;
            switch (meaning->form) {
            case Form::Full: break;
            case Form::Ratio:
            case Form::RatioMultipliedFirst: {
                // A counter at which the two orders of operations differ, when there is one.
                int c = 1;
                for (int cc = 1; cc < static_cast<int>(t); ++cc)
                    if (m / t * static_cast<float>(cc) != m * static_cast<float>(cc) / t) {
                        c = cc;
                        break;
                    }
                // The counter stays below t, so the gauge is partly filled and an exact comparison
                // can tell the two orders of multiplying and dividing apart.
                w.Store().SetInt(key, c);
                const float fc = static_cast<float>(c);
                expected = meaning->form == Form::Ratio ? m / t * fc : m * fc / t;
                break;
            }
            case Form::StoredMark:
                // A value that is neither 0 nor m shows that the mark is turned into a full gauge
                // rather than passed on.
                w.Store().SetFloat(key, 0.5f);
                expected = m;
                break;
            case Form::StoredValue:
                // Half of 583, so neither an empty nor a full gauge could be mistaken for it.
                w.Store().SetFloat(key, 291.5f);
                expected = 291.5f;
                break;
            case Form::RankFlag:
                // Another rank's flag does not count.
                w.Store().SetInt(WithRank(meaning->key, rank == 16 ? 15 : rank + 1), 1);
                EXPECT_EQ(value(), 0.0f);
                w.Store().SetInt(key, 1);
                expected = m;
                break;
            case Form::ItemSum:
                // The counts are 1 to 6, which add up to 21.
                for (int type = 0; type < 6; ++type) w.Store().SetInt(ItemCountKey(type, ""), type + 1);
                expected = m * 21.0f / t;
                break;
            case Form::ItemMinimum: {
                // Other counts are all 1; the rank's own six are 9, 8, 7, 6, 5, 4.
                const std::string own = WithRank(meaning->key, rank);
                // The decoy is whichever set the rank must ignore: rank 6 reads the plain counts,
                // so rank 11's are the decoy, and from rank 11 on it is the plain ones.
                const std::string other = own.empty() ? "ForRank11" : "";
                for (int type = 0; type < 6; ++type) {
                    w.Store().SetInt(ItemCountKey(type, other), 1);
                    w.Store().SetInt(ItemCountKey(type, own), 9 - type);
                }
                // The smallest of the rank's own counts is 9 - 5 = 4; reading the decoy set would
                // give m * 1 / t instead.
                expected = m * 4.0f / t;
                break;
            }
            }
            // Compared exactly, without a tolerance, because the order of the float operations is
            // part of what is pinned down.
            EXPECT_EQ(value(), expected);
            EXPECT_EQ(w.manager.GetRankNumberValue(rank, number), expected);
        }
    }
}

TEST(AchievementValueTable, UsingEveryItemTypeFillsOnlyAsTheLeastUsedCatchesUp) {
    AchievementWorld w;
    w.SetRank(6);
    w.manager.information.usedItemTotalCount = 3;
    for (int type = 0; type < 5; ++type) w.Store().SetInt(ItemCountKey(type, ""), 3);
    // Index 13 is achievement 14. The sixth type has no count yet, so the minimum is 0 although
    // the other five have reached the threshold of 3.
    EXPECT_EQ(w.manager.GetAchievementValue()[13], 0.0f);
    w.Store().SetInt(ItemCountKey(5, ""), 3);
    EXPECT_EQ(w.manager.GetAchievementValue()[13], w.m);

    // At rank 12 uses at rank 11 do not count.
    w.SetRank(12);
    for (int type = 0; type < 6; ++type) w.Store().SetInt(ItemCountKey(type, "ForRank11"), 3);
    EXPECT_EQ(w.manager.GetAchievementValue()[13], 0.0f);
    // The rank comes from the argument here, so rank 11's counts are found while the stored rank
    // is 12.
    EXPECT_EQ(w.manager.GetMinUsedItemCountValue(11), w.m);
    // The plain counts are still 3 from the first half, so these zeros come from the rank and not
    // from an empty store.
    for (int rank : {1, 5, 7, 10, 17}) EXPECT_EQ(w.manager.GetMinUsedItemCountValue(rank), 0.0f) << rank;
}

TEST(AchievementValueTable, StoredAchievementsOfTheFirstRanks) {
    AchievementWorld w;
    w.SetRank(1);
    w.Store().SetFloat("No3", 0.5f);  // any non-zero mark is done
    w.Store().SetFloat("No9", 583.0f);
    EXPECT_EQ(w.manager.GetAchievementValue()[2], w.m);
    w.SetRank(2);
    w.Store().SetFloat("No9", 291.5f);
    // A run of 50 against a threshold of 2 would fill the gauge if it were computed, so getting
    // 291.5 back proves the stored value is used.
    w.Store().SetInt("ContinuousPlayCount", 50);
    w.manager.information.continuousPlayCount = 2;
    EXPECT_EQ(w.manager.GetAchievementValue()[8], 291.5f);  // the stored value, whatever the run is now
}


// In float, m / t * t falls short of m for some thresholds (582.99994 at 275,
// 550 and 1100), while the check has stored m and announced the achievement.
// Every counter-over-threshold achievement of the shipped ranks is exactly
// full at its threshold and past it, and not full one short of it; the check
// stores the same values.
TEST(AchievementValueTable, EveryShippedThresholdIsExactlyFullWhenReached) {
    // AchievementWorld would swap the manager's file names for ones made by the test, so the plain
    // world is used.
    GameTestWorld world;  // the shipped rank files
    auto& manager = world.Add<AchievementDataManager>("AchievementDataManager");
    const float m = manager.maxGaugeValue;
    ASSERT_GT(manager.RankCount(), 0);
    int cells = 0, shortBefore = 0;
    for (int rank = 1; rank <= manager.RankCount(); ++rank) {
        manager.Read(rank);
        manager.ReadInformation(rank);
        const int lines = static_cast<int>(manager.GetList().size());
        for (const Meaning& meaning : kMeanings) {
            const bool counted = meaning.form == Form::Ratio || meaning.form == Form::RatioMultipliedFirst ||
                                 meaning.form == Form::ItemSum || meaning.form == Form::ItemMinimum;
            // A rank may list fewer achievements than the table knows; those numbers have no line
            // there and are skipped.
            if (!counted || rank < meaning.from || rank > meaning.to || meaning.number > lines) continue;
            const std::int32_t t = manager.information.*meaning.threshold;
            if (t <= 0) continue;
            SCOPED_TRACE("rank " + std::to_string(rank) + " number " + std::to_string(meaning.number) + " t " +
                         std::to_string(t));
            ++cells;
            // Divides first on purpose, to count the thresholds at which that order misses m.
            const float divided = m / static_cast<float>(t) * static_cast<float>(t);
            if (meaning.form == Form::Ratio && divided < m) ++shortBefore;
            for (int c : {t - 1, t, t + 1}) {
                world.Store().DeleteAll();
                world.Store().SetInt("AchievementMaxNumber", rank);
                const std::string key = WithRank(meaning.key, rank);
                if (meaning.form == Form::ItemSum) {
                    // One type carries the whole sum, as the other five read 0 from the emptied
                    // store.
                    world.Store().SetInt(ItemCountKey(0, ""), c);
                } else if (meaning.form == Form::ItemMinimum) {
                    // Type 0 holds the minimum c and the others lie above it, up to c + 5.
                    for (int type = 0; type < 6; ++type) world.Store().SetInt(ItemCountKey(type, key), c + type);
                } else {
                    world.Store().SetInt(key, c);
                }
                const float v = manager.GetAchievementValue()[static_cast<std::size_t>(meaning.number - 1)];
                if (c >= t)
                    EXPECT_EQ(v, m) << "c " << c;
                else
                    EXPECT_LT(v, m) << "c " << c;
            }
        }
    }
    // Keeps the test from passing because the loops skipped everything. A cell is one rank and
    // table row, not one counter value.
    EXPECT_GT(cells, 100) << "the shipped ranks were read";
    EXPECT_GT(shortBefore, 0) << "the shipped data holds a threshold where dividing first falls short";
}

// The threshold check stores what the list shows: short of the threshold the
// same ratio, at it exactly m and the completion text.
TEST(AchievementValueTable, TheCheckStoresTheValueTheListShows) {
    AchievementWorld w;
    w.SetRank(5);
    w.manager.information.totalCount = 550;
    // One short of the threshold and exactly at it. The two expectations after the loop look at
    // what the pass with 550 left behind.
    for (int c : {549, 550}) {
        w.Store().SetInt("TotalCorrectAnswer", c);
        w.manager.ResetList();
        w.manager.CheckCorrectAnswer(c);
        EXPECT_EQ(w.P("No5"), w.manager.GetAchievementValue()[4]) << c;
    }
    EXPECT_EQ(w.P("No5"), w.m);
    EXPECT_EQ(w.manager.GetAchievementList().size(), 1u);
}

}  // namespace
}  // namespace zanbel::testing
