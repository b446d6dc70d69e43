/*
 * Checks how AchievementDataManager turns rank files and play counters into progress values and
 * achievement texts. ReadInformation fills the thresholds; each check compares one counter with
 * its threshold, stores progress under a No key, and issues a text once on completion.
 * CheckAchievements runs the group of checks that belongs to the stored rank, while event checks
 * such as CheckShare write their keys directly. Keys are shared between achievements of different
 * ranks, so a test sets the rank or clears the store before it looks at one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AchievementWorld.h"

namespace zanbel::testing {
namespace {

using Names = std::vector<std::string>;
using Manager = AchievementDataManager;

// ---- rank files ----

TEST(AchievementRankFiles, EachPageReadsItsLinesAndLeavesTheRestAsTheyWere) {
    struct Case {
        int page;
        int lines;
    };
    // Pages below 1 read as many lines as page 1, from page 6 on all 22 lines are used, and pages
    // above 16 read none.
    const Case cases[] = {{-3, 16}, {0, 16}, {1, 16}, {2, 16}, {3, 18}, {4, 19},
                          {5, 21},  {6, 22}, {12, 22}, {16, 22}, {17, 0}, {100, 0}};
    AchievementWorld w;
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.page));
        w.manager.informations.clear();
        // Each line gets its own value, 100 to 121, so a value that lands in the wrong field is
        // noticed. The list is cleared first because the lines are appended.
        for (int i = 0; i < 22; ++i) w.manager.informations.push_back({"label", std::to_string(100 + i)});
        // InformationField turns a line index into a member pointer, so one loop reaches every
        // field. The -1 marks fields that SetInformation leaves alone.
        for (int i = 0; i < 22; ++i) w.manager.information.*Manager::InformationField(i) = -1;
        w.manager.SetInformation(c.page);
        for (int i = 0; i < 22; ++i) {
            const std::int32_t expected = i >= c.lines ? -1 : i == 8 ? 108 * 100 : 100 + i;
            EXPECT_EQ(w.manager.information.*Manager::InformationField(i), expected) << "line " << i;
        }
    }
}

TEST(AchievementRankFiles, ReadingStopsAfterTheFirstLineWithoutALabelAndBrokenValuesAreSkipped) {
    AchievementWorld w(6);
    w.files.Write(AchievementWorld::InformationName(6),
                  "a\t1\n"
                  "b\t2\n"
                  "c\t3\n"
                  "totalCount\n"          // no value
                  "e\tabc\n"              // not a number
                  "f\t12.5\n"             // not a whole number
                  "g\t99999999999\n"      // outside int32
                  "h\t 8\n"               // not only digits
                  "answerTime\t4\n"
                  "j\t10\n"
                  "\t77\n"                // ends the file; its value still counts
                  "l\t78\n");
    // A mark different from 0, so a skipped value can be told from one read as zero.
    Information before;
    for (int i = 0; i < 22; ++i) before.*Manager::InformationField(i) = -5;
    w.manager.information = before;
    w.manager.ReadInformation(6);
    // Ten labelled lines plus the unlabelled one that ends the file. The line after it is not
    // loaded.
    ASSERT_EQ(w.manager.informations.size(), 11u);
    const Information& info = w.manager.information;
    EXPECT_EQ(info.continuesClearNumber, 1);
    EXPECT_EQ(info.clearCount, 3);
    // From here to totalPoint each field belongs to one broken line. A broken value leaves its own
    // field alone and does not shift the lines after it.
    EXPECT_EQ(info.totalCount, -5);
    EXPECT_EQ(info.totalPlayCount, -5);
    EXPECT_EQ(info.perfectCount, -5);
    EXPECT_EQ(info.continuousPlayCount, -5);
    EXPECT_EQ(info.totalPoint, -5);
    // The file says 4 seconds, stored as 400 hundredths.
    EXPECT_EQ(info.answerTime, 400);
    EXPECT_EQ(info.correctAnswerTime, 10);
    EXPECT_EQ(info.totalPlay, 77);
    EXPECT_EQ(info.onePlayLimit, -5);  // after the end of the file
}

TEST(AchievementRankFiles, DataFileOfEachRankAndRanksOutsideTheFiles) {
    AchievementWorld w(2);
    // Rank 1 has two rows and rank 2 three counting its end row, so the row count alone tells
    // which file was read.
    w.WriteData(1, "1\tfirst\n2\tsecond\n");
    w.WriteData(2, "1\tA\n2\tB\n\tend\n4\tnever read\n");
    w.WriteInformation(2, {3, 4, 5});

    w.manager.SetAchievementData(2);
    // SetAchievementData stores the rank besides loading both files, so later checks see the new
    // rank.
    EXPECT_EQ(w.Store().GetInt("AchievementNumber"), 2);
    // The row with the empty first column is kept as the last one, and reading stops there.
    const std::vector<std::vector<std::string>> rank2 = {{"1", "A"}, {"2", "B"}, {"", "end"}};
    EXPECT_EQ(w.manager.datas, rank2);
    EXPECT_EQ(w.manager.GetList(), rank2);
    // The clear count is the third line of the information file, here 5.
    EXPECT_EQ(w.manager.information.clearCount, 5);
    EXPECT_EQ(w.manager.RankCount(), 2);
    EXPECT_EQ(w.manager.GetDataListCount(), 2);

    // Ranks below 1 fall back to the first file, recognizable by its two rows.
    for (int rank : {1, 0, -4}) {
        w.manager.Read(rank);
        EXPECT_EQ(w.manager.datas.size(), 2u) << rank;
    }
    // A rank without files reads as empty and keeps the thresholds.
    w.manager.Read(3);
    w.manager.ReadInformation(3);
    EXPECT_TRUE(w.manager.datas.empty());
    EXPECT_TRUE(w.manager.informations.empty());
    // The lists are emptied but the thresholds stay those of rank 2, so after a failed read the
    // two no longer belong together.
    EXPECT_EQ(w.manager.information.clearCount, 5);
}

TEST(AchievementRankFiles, DefaultSettingsNameTheShippedFiles) {
    GameTestWorld world;  // resources: the built assets
    AchievementDataManager& manager = world.Add<AchievementDataManager>("AchievementDataManager");
    // The two lists are indexed by the same rank, so a rank needs an entry in both.
    ASSERT_EQ(manager.DataFile.size(), manager.InformationFile.size());
    ASSERT_GE(manager.RankCount(), 1);
    EXPECT_LE(manager.RankCount(), Manager::MaxRank);
    // Resolving each name catches a file that is listed but not among the built assets.
    for (const std::string& file : manager.DataFile) EXPECT_TRUE(world.App().Res().Resolve(file)) << file;
    for (const std::string& file : manager.InformationFile) EXPECT_TRUE(world.App().Res().Resolve(file)) << file;
    EXPECT_EQ(manager.DataFile.front(), "achievement/Rank01Data.tsv");
}

// ---- threshold checks ----

struct ThresholdCheck {
    const char* name;
    // Member pointers let one test body drive all the checks, each with its own threshold field.
    void (Manager::*check)(std::int32_t);
    std::int32_t Information::*threshold;
    // Two checks may share a key: consecutive days and bonus questions both write No9. The test
    // empties the store between checks, so they do not mix.
    const char* key;
    // Set when progress is full value times counter divided by threshold, instead of full value
    // divided by threshold times counter. The two can differ in the last bit of a float.
    bool multipliedFirst;
    bool completesAtZero;
    // Builds the expected text from the threshold, not from the counter, because a counter may
    // jump past the threshold.
    std::string (*text)(std::int32_t t);
};

std::string S(std::int32_t v) { return std::to_string(v); }

// continuesClearNumber = 5, answerTime = 300 (3 s), onePlayLimit = 15.
const ThresholdCheck kChecks[] = {
    {"runs", &Manager::CheckContinuousCorrectAnswerCount, &Information::continuesClearCount, "No2", false, false,
     [](std::int32_t t) { return "5連続正解を" + S(t) + "回達成"; }},
    {"pictures", &Manager::CorrectImageQuiz, &Information::imageQuizCorrect, "No3", false, false,
     [](std::int32_t t) { return "画像問題を正解" + S(t) + "回達成"; }},
    {"clears", &Manager::CheckClearCount, &Information::clearCount, "No4", false, false,
     [](std::int32_t t) { return "クリア回数" + S(t) + "回到達"; }},
    {"correct answers", &Manager::CheckCorrectAnswer, &Information::totalCount, "No5", false, false,
     [](std::int32_t t) { return "累積正解数" + S(t) + "回到達"; }},
    {"no-continue clears", &Manager::NotContinueClear, &Information::notContinueClear, "No6", false, false,
     [](std::int32_t t) { return "コンティニューせずにクリア" + S(t) + "回達成"; }},
    {"days", &Manager::CheckTotalPlayCount, &Information::totalPlayCount, "No7", false, false,
     [](std::int32_t t) { return "クイズを1回以上プレイした日が" + S(t) + "日間"; }},
    {"perfects", &Manager::CheckPerfectCount, &Information::perfectCount, "No8", false, false,
     [](std::int32_t t) { return "パーフェクトを" + S(t) + "回達成"; }},
    {"consecutive days", &Manager::CheckContinuousPlayCount, &Information::continuousPlayCount, "No9", false, false,
     [](std::int32_t t) { return S(t) + "日連続でクイズをプレイする"; }},
    {"bonus questions", &Manager::CheckZanbelChanceCorrectCount, &Information::zanbelChanceCorrectCount, "No9", true,
     true, [](std::int32_t t) { return "ザンベルチャンスで正解" + S(t) + "回達成"; }},
    {"revenges", &Manager::CheckRevengeCount, &Information::revengeCount, "No10", true, false,
     [](std::int32_t t) { return "リベンジ回数" + S(t) + "回達成"; }},
    {"total score", &Manager::CheckTotalScore, &Information::totalPoint, "No11", false, false,
     [](std::int32_t t) { return "累積ポイント" + S(t) + "到達"; }},
    {"multi-answer questions", &Manager::CheckMultiAnswerQuizCorrectCount, &Information::multiAnswerQuizCorrectCount,
     "No12", true, true, [](std::int32_t t) { return "多答問題を正解" + S(t) + "回達成"; }},
    {"fast answers", &Manager::CheckCorrectAnswerTime, &Information::correctAnswerTime, "No13", false, false,
     [](std::int32_t t) { return "出題から3秒以内に正解" + S(t) + "回達成"; }},
    {"plays", &Manager::CheckPlayCount, &Information::totalPlay, "No14", false, false,
     [](std::int32_t t) { return "プレイ回数" + S(t) + "回到達"; }},
    {"one-play score", &Manager::CheckOnePlayScore, &Information::onePlayLimitCount, "No15", false, false,
     [](std::int32_t t) { return "1回のプレイで15点以上獲得" + S(t) + "回達成"; }},
};

TEST(AchievementThresholdChecks, ProgressCompletionTextAndZeroThreshold) {
    AchievementWorld w;
    const float m = w.m;
    // A threshold and a counter below it at which dividing first and
    // multiplying first give different floats, so the order is checked too.
    std::int32_t t = 0, c = 0;
    // Takes the first pair whose two float results differ. Setting t also stops both loops, as
    // their conditions test it.
    for (std::int32_t tt = 7; tt < 100 && !t; ++tt)
        for (std::int32_t cc = 1; cc < tt && !t; ++cc)
            if (m / static_cast<float>(tt) * static_cast<float>(cc) != m * static_cast<float>(cc) / static_cast<float>(tt))
                t = tt, c = cc;
    // Without such a pair the comparison below could not tell the two orders apart.
    ASSERT_NE(t, 0);

    for (const ThresholdCheck& k : kChecks) {
        SCOPED_TRACE(k.name);
        // Store, issued texts and thresholds are all reset, because the text list would otherwise
        // carry the previous check's text and the store a value under a shared key.
        w.Store().DeleteAll();
        w.manager.ResetList();
        w.manager.information = {};
        // These three have to match the numbers written into the expected texts in kChecks: 5 in a
        // row, 3 seconds and 15 points.
        w.manager.information.continuesClearNumber = 5;
        w.manager.information.answerTime = 300;
        w.manager.information.onePlayLimit = 15;
        // Only the threshold under test is set; the other thresholds stay 0.
        w.manager.information.*k.threshold = t;
        auto run = [&](std::int32_t value) { (w.manager.*k.check)(value); };

        run(c);
        const float fc = static_cast<float>(c), ft = static_cast<float>(t);
        // Compared exactly, not within a tolerance, since the same operations in the same order
        // give the same float.
        EXPECT_EQ(w.P(k.key), k.multipliedFirst ? m * fc / ft : m / ft * fc);
        EXPECT_TRUE(w.manager.GetAchievementList().empty());

        run(t);
        EXPECT_EQ(w.P(k.key), m);
        EXPECT_EQ(w.manager.GetAchievementList(), Names{k.text(t)});
        // One above the threshold changes neither the stored value nor the list, so progress stops
        // at full.
        run(t + 1);
        EXPECT_EQ(w.manager.GetAchievementList().size(), 1u);  // issued once
        EXPECT_EQ(w.P(k.key), m);

        // A threshold of 0 switches the check off, except for the two that
        // then complete at once.
        w.Store().DeleteAll();
        // The text from the first half has to go, or the empty list expected below would fail.
        w.manager.ResetList();
        w.manager.information.*k.threshold = 0;
        run(3);
        if (k.completesAtZero) {
            // These two reach the full value with a threshold of 0, and the 0 appears in the text
            // as well.
            EXPECT_EQ(w.P(k.key), m);
            EXPECT_EQ(w.manager.GetAchievementList(), Names{k.text(0)});
        } else {
            // For the others the key is not even created, so a switched-off check leaves no trace
            // in the store.
            EXPECT_FALSE(w.Store().HasKey(k.key));
            EXPECT_TRUE(w.manager.GetAchievementList().empty());
        }
    }
}

TEST(AchievementThresholdChecks, ExamplesWithTheirExactNumbers) {
    AchievementWorld w;
    w.manager.information.clearCount = 10;
    w.manager.CheckClearCount(4);
    // Each clear is worth 58.3, so four of ten give about 233.2. The operations are written in the
    // order the check uses.
    EXPECT_EQ(w.P("No4"), 583.0f / 10.0f * 4.0f);
    w.manager.CheckClearCount(10);
    w.manager.CheckClearCount(11);
    // The counter goes on to 11, but the text names the threshold of 10 and is issued once.
    EXPECT_EQ(w.manager.GetAchievementList(), Names{"クリア回数10回到達"});

    w.manager.ResetList();
    w.manager.information.continuesClearNumber = 5;
    w.manager.information.continuesClearCount = 3;
    w.manager.CheckContinuousCorrectAnswerCount(3);
    // Eight filler lines put answerTime in its place as the ninth line. Reading the file also sets
    // the run length to 1, so the check for five in a row has to come before it.
    w.files.Write(AchievementWorld::InformationName(1),
                  "a\t1\nb\t1\nc\t1\nd\t1\ne\t1\nf\t1\ng\t1\nh\t1\nanswerTime\t3\ncorrectAnswerTime\t10\n");
    w.manager.ReadInformation(1);
    w.manager.CheckCorrectAnswerTime(10);
    // The 3 from the file is held as 300 internally and printed as 3 again, so the text shows
    // whole seconds.
    EXPECT_EQ(w.manager.GetAchievementList(), (Names{"5連続正解を3回達成", "出題から3秒以内に正解10回達成"}));
}

TEST(AchievementThresholdChecks, CompletedConsecutiveDaysStayFullWhenTheRunBreaks) {
    AchievementWorld w;
    w.manager.information.continuousPlayCount = 3;
    w.manager.CheckContinuousPlayCount(3);
    ASSERT_EQ(w.P("No9"), w.m);
    // A broken run sets the counter back from 3 to 1. For this check a full value stays full, so a
    // completed achievement is not lost.
    w.manager.CheckContinuousPlayCount(1);
    EXPECT_EQ(w.P("No9"), w.m);
    // Any other check follows the counter.
    w.manager.information.clearCount = 3;
    w.manager.CheckClearCount(3);
    w.manager.CheckClearCount(1);
    // With clears, the same fall from 3 to 1 lowers the stored value to a third. Only its text,
    // once issued, remains.
    EXPECT_EQ(w.P("No4"), w.m / 3.0f);
}

// ---- result-time check ----

TEST(AchievementResultCheck, EachRankRunsItsGroupInOrder) {
    // Every threshold 1 and every counter 5, so each check that runs completes.
    const std::string runs = "2連続正解を1回達成", clears = "クリア回数1回到達", correct = "累積正解数1回到達",
                      days = "クイズを1回以上プレイした日が1日間", perfects = "パーフェクトを1回達成",
                      consecutive = "1日連続でクイズをプレイする", score = "累積ポイント1到達",
                      fast = "出題から3秒以内に正解1回達成", plays = "プレイ回数1回到達",
                      onePlay = "1回のプレイで4点以上獲得1回達成", pictures = "画像問題を正解1回達成",
                      noContinue = "コンティニューせずにクリア1回達成", revenges = "リベンジ回数1回達成",
                      bonus = "ザンベルチャンスで正解1回達成", multi = "多答問題を正解1回達成";
    // The lists give the order in which the checks run, and the comparison at the end is sensitive
    // to it.
    const Names rank1 = {runs, clears, correct, days, perfects, consecutive, score, fast, plays, onePlay};
    Names rank2 = rank1;
    rank2.insert(rank2.end(), {pictures, noContinue});
    // Consecutive days leave the group where bonus questions join it. Both write No9, so running
    // them together would let one overwrite the other's progress.
    const Names rank3 = {runs, clears, correct, days, perfects, score, fast, plays, onePlay, pictures, noContinue,
                         revenges, bonus};
    Names rank4 = rank3;
    rank4.push_back(multi);
    // Counting days and plays ends at rank 5.
    const Names rank5 = {runs, clears, correct, perfects, score, fast, onePlay, pictures, noContinue, revenges, bonus,
                         multi};
    // From rank 7 the revenge check is gone too.
    const Names rank7 = {runs, clears, correct, perfects, score, fast, onePlay, pictures, noContinue, bonus, multi};
    struct Case {
        int rank;
        // Says how many ranks have files. Rank 14 checks nothing with 13 files but runs the full
        // group with 16, while rank 17 checks nothing even when its files exist.
        int rankFiles;
        Names expected;
    };
    const Case cases[] = {
        {1, 13, rank1},  {2, 13, rank2},  {3, 13, rank3}, {4, 13, rank4}, {5, 13, rank5},
        {6, 13, rank5},  {7, 13, rank7},  {10, 13, rank7}, {13, 13, rank7},
        {14, 13, {}},    // no files for rank 14
        {14, 16, rank7}, {16, 16, rank7},  // a data set with 16 ranks checks them like ranks 7-13
        {0, 13, {}},     {17, 17, {}},
    };
    const char* counters[] = {"ContinuousCorrectAnswerCount", "TotalClear", "TotalCorrectAnswer", "DayPlayCount",
                              "PerfectCount", "ContinuousPlayCount", "TotalScore", "CorrectAnswerTime",
                              "TotalPlayCount", "OnePlayScore", "ImageQuizCorrect", "NotContinueClear",
                              "RevengeCount", "ZanbelChanceCorrectCount", "MultiAnswerQuizCorrectCount"};
    for (const Case& c : cases) {
        SCOPED_TRACE("rank " + std::to_string(c.rank) + " of " + std::to_string(c.rankFiles));
        AchievementWorld w(c.rankFiles);
        for (int r = 1; r <= c.rankFiles; ++r) {
            // Three of the values are changed below because they appear as numbers inside the
            // texts, which makes a mix-up between them visible.
            std::array<std::int32_t, 22> values;
            values.fill(1);
            values[0] = 2;   // run length
            values[8] = 3;   // answer time, seconds
            values[11] = 4;  // one-play score
            if (r == 1) values[13] = values[14] = 0;  // rank 1: credits and review achievements instead
            w.WriteInformation(r, values);
        }
        for (const char* key : counters) w.Store().SetInt(key, 5);
        w.SetRank(c.rank);
        // An old entry that must be gone afterwards, also for ranks that run no check, so the list
        // holds only what this call completed.
        w.manager.AddNameList("from an earlier check");
        w.manager.CheckAchievements();
        EXPECT_EQ(w.manager.GetAchievementList(), c.expected);
    }
}

// ---- event checks ----

TEST(AchievementEventChecks, CreditsAndReviewCountOnlyAtRankOneAndSave) {
    for (int rank : {1, 2}) {
        AchievementWorld w;
        w.SetRank(rank);
        // Only the difference counts, because preparing the world may already have committed.
        const int commits = w.Store().commits;
        w.manager.CheckCredit();
        w.manager.CheckReview();
        // At rank 1 these events fill No3 and No6, keys that the picture and no-continue checks
        // use as well. At rank 2 the events must leave them alone.
        EXPECT_EQ(w.P("No3"), rank == 1 ? w.m : 0.0f);
        EXPECT_EQ(w.P("No6"), rank == 1 ? w.m : 0.0f);
        // Each of the two calls commits once at rank 1 and not at all at rank 2.
        EXPECT_EQ(w.Store().commits - commits, rank == 1 ? 2 : 0);
    }
}

TEST(AchievementEventChecks, TitleChangeCountsAtRankOneAndForMonsterOrMonkAtRankTwo) {
    struct Case {
        int rank, index;
        bool fills;
    };
    // At rank 1 any title will do. At rank 2 only indexes 2 and 3 count, with 0 and 1 just below
    // that edge, and ranks 3 and 0 ignore even index 2.
    const Case cases[] = {{1, 0, true},  {1, 1, true},  {2, 0, false}, {2, 1, false},
                          {2, 2, true},  {2, 3, true},  {3, 2, false}, {0, 2, false}};
    for (const Case& c : cases) {
        AchievementWorld w;
        w.SetRank(c.rank);
        w.manager.CheckChangeTitle(c.index);
        EXPECT_EQ(w.P("No10"), c.fills ? w.m : 0.0f) << c.rank << "/" << c.index;
    }
}

TEST(AchievementEventChecks, SharesAcrossRanks) {
    struct Case {
        const char* what;
        int rank;
        float no7Before, no12Before;
        int flagBefore;  // the rank's "ShareForRank<r>Flag"
        int shareThreshold;
        // The share is counted before the comparison, so with a threshold of 3 a stored 2
        // completes it and a stored 1 does not.
        int sharesBefore;
        float no7After, no12After;
        int flagAfter;
        // A share that only raises the counter is not committed by the check itself.
        bool saves;
    };
    const float m = 583.0f;
    // Rank 1 fills No12 on the first share, whatever the threshold. Ranks 2 and 3 use the
    // threshold and No12; from rank 7 on, the flag and No7 take over. Ranks 8 and 9 start alike
    // with a full No7 but differ: rank 8 stops there, and rank 9 still sets its flag.
    const Case cases[] = {
        {"rank 1: the first share", 1, 0, 0, 0, 5, 0, 0, m, 0, true},
        {"rank 1: already done", 1, 0, m, 0, 5, 3, 0, m, 0, false},
        {"rank 2: below the threshold", 2, 0, 0, 0, 3, 1, 0, 0, 0, false},
        {"rank 3: the threshold reached", 3, 0, 0, 0, 3, 2, 0, m, 0, true},
        {"rank 5: only the count", 5, 0, 0, 0, 1, 0, 0, 0, 0, false},
        {"rank 7: the flag and the value", 7, 0, 0, 0, 1, 0, m, 0, 1, true},
        {"rank 7: flag already set", 7, 0, 0, 1, 1, 0, 0, 0, 1, false},
        {"rank 9: a full value does not stop the flag", 9, m, 0, 0, 1, 0, m, 0, 1, true},
        {"rank 8: a full value does", 8, m, 0, 0, 1, 0, m, 0, 0, false},
        {"rank 13", 13, 100, 0, 0, 1, 0, m, 0, 1, true},
        {"rank 15 works like rank 13", 15, 0, 0, 0, 1, 0, m, 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AchievementWorld w;
        w.SetRank(c.rank);
        const std::string flag = "ShareForRank" + std::to_string(c.rank) + "Flag";
        // Both values and the flag are set even where the rank ignores them, so an unexpected
        // write shows up in any case.
        w.Store().SetFloat("No7", c.no7Before);
        w.Store().SetFloat("No12", c.no12Before);
        w.Store().SetInt(flag, c.flagBefore);
        w.Store().SetInt("ShareCount", c.sharesBefore);
        w.manager.information.shareCount = c.shareThreshold;
        // Read after the preparation, so only commits made by CheckShare are counted.
        const int commits = w.Store().commits;
        w.manager.CheckShare();
        EXPECT_EQ(w.Store().GetInt("ShareCount"), c.sharesBefore + 1);
        EXPECT_EQ(w.P("No7"), c.no7After);
        EXPECT_EQ(w.P("No12"), c.no12After);
        EXPECT_EQ(w.Store().GetInt(flag), c.flagAfter);
        EXPECT_EQ(w.Store().commits - commits, c.saves ? 1 : 0);
        // Shares show up in the stored values alone; no case issues a text.
        EXPECT_TRUE(w.manager.GetAchievementList().empty());
    }
}

TEST(AchievementEventChecks, ASecondShareAtRankSevenOnlyCounts) {
    AchievementWorld w;
    w.SetRank(7);
    w.manager.CheckShare();
    // The first share filled No7. Replacing it with 1 shows whether the second share writes it
    // again.
    w.Store().SetFloat("No7", 1.0f);  // a new value must not be overwritten again
    w.manager.CheckShare();
    // The counter goes on after the flag is set, so the two are not tied together.
    EXPECT_EQ(w.Store().GetInt("ShareCount"), 2);
    EXPECT_EQ(w.Store().GetInt("ShareForRank7Flag"), 1);
    EXPECT_EQ(w.P("No7"), 1.0f);
}

TEST(AchievementEventChecks, LeaderboardPostingsSetTheRanksFlag) {
    for (int rank : {1, 6, 7, 10, 13, 16}) {
        AchievementWorld w;
        w.SetRank(rank);
        // The argument is the count before this posting: 4 goes in and 5 is stored.
        w.manager.CheckRegisteredRankingCount(4);
        EXPECT_EQ(w.Store().GetInt("RegisteredRankingCount"), 5);
        // Ranks 6 and 7 are the two sides of the edge. Below 7 only the count changes, and the
        // flag reads as 0.
        EXPECT_EQ(w.Store().GetInt("RegisteredRankingForRank" + std::to_string(rank) + "Flag"), rank >= 7 ? 1 : 0)
            << rank;
    }
}

TEST(AchievementEventChecks, ItemUseCountsByTypeAndRank) {
    struct Case {
        int rank, itemId;
        std::vector<std::string> raised;  // keys that go from 0 to 1
    };
    // Item ids 0 to 5 select one of six counters. Ranks 3 and 6 raise only that; 8 and 10 add a
    // flag common to all items; 11, 12 and 16 add a count for the particular item. Ids 6 and -1
    // lie just outside and change nothing.
    const Case cases[] = {
        {3, 0, {"UsedDecreaseDifficultyItemCount"}},
        {6, 5, {"UsedSlowTimeSpeedPlusItemCount"}},
        {8, 1, {"UsedDecreaseChoicesItemCount", "UsedItemForRank8Flag"}},
        {10, 3, {"UsedDecreaseDifficultyPlusItemCount", "UsedItemForRank10Flag"}},
        {11, 2, {"UsedSlowTimeSpeedItemCount", "UsedSlowTimeSpeedItemCountForRank11"}},
        {12, 4, {"UsedDecreaseChoicesPlusItemCount", "UsedDecreaseChoicesPlusItemCountForRank12"}},
        {16, 0, {"UsedDecreaseDifficultyItemCount", "UsedDecreaseDifficultyItemCountForRank16"}},
        {12, 6, {}},
        {12, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + "/" + std::to_string(c.itemId));
        AchievementWorld w;
        w.SetRank(c.rank);
        const std::size_t keysBefore = w.Store().Keys().size();
        w.manager.CheckUsedItemCount(c.itemId);
        for (const std::string& key : c.raised) EXPECT_EQ(w.Store().GetInt(key), 1) << key;
        // Comparing the number of keys catches a write under a key that the case does not list.
        EXPECT_EQ(w.Store().Keys().size(), keysBefore + c.raised.size());
    }
    AchievementWorld w;
    w.SetRank(9);
    w.manager.CheckUsedItemCount(2);
    w.manager.CheckUsedItemCount(2);
    EXPECT_EQ(w.Store().GetInt("UsedSlowTimeSpeedItemCount"), 2);
    // The counter reaches 2 while the flag stays 1, so a flag is set, not added to.
    EXPECT_EQ(w.Store().GetInt("UsedItemForRank9Flag"), 1);
}

// ---- stored values ----

TEST(AchievementStoredValues, NewRankValuesKeepTheFirstAchievementFullAtRanksOneAndTwo) {
    std::vector<float> values;
    // Gives 10 to 27, one distinct value for each of the 18 places, so a shifted key is noticed.
    for (int i = 0; i < 18; ++i) values.push_back(10.0f + static_cast<float>(i));
    for (int rank : {1, 2, 3, 9}) {
        AchievementWorld w;
        w.SetRank(rank);
        w.manager.SetAchievementValue(values);
        // Ranks 1 and 2 ignore the given 10 for No1 and store it as full; from rank 3 on the given
        // value is used.
        EXPECT_EQ(w.P("No1"), rank < 3 ? w.m : 10.0f) << rank;
        // Keys count from 1 and the list from 0, so No2 takes the second value, 11.
        for (int i = 2; i <= 18; ++i) EXPECT_EQ(w.P("No" + std::to_string(i)), 10.0f + static_cast<float>(i - 1));
    }
    AchievementWorld w;
    w.SetRank(5);
    // A value left from before, in a place the two-element list does not reach.
    w.Store().SetFloat("No18", 3.0f);
    w.manager.SetAchievementValue({1.0f, 2.0f});  // a short list resets the rest
    EXPECT_EQ(w.P("No2"), 2.0f);
    EXPECT_EQ(w.P("No18"), 0.0f);
}

TEST(AchievementStoredValues, IllustrationStatesRoundTrip) {
    AchievementWorld w;
    std::vector<std::string> states(18, "false");
    // The first and last places are set so that an offset of one in either direction would show.
    states[0] = states[17] = "true";
    w.manager.SetIllustrationValue(states);
    EXPECT_EQ(w.Store().GetString("No1_illust"), "true");
    EXPECT_EQ(w.Store().GetString("No18_illust"), "true");
    const auto read = w.manager.GetIllustrationValue();
    // The result is copied into a vector because its own type need not compare with one.
    EXPECT_EQ(std::vector<std::string>(read.begin(), read.end()), states);
}

TEST(AchievementValues, RanksOutsideTheTableAndTheClamp) {
    AchievementWorld w;
    for (int rank : {0, -1, 17}) {
        w.SetRank(rank);
        // Ranks just outside 1 to 16 give a value of 0 in each place instead of failing.
        for (float v : w.manager.GetAchievementValue()) EXPECT_EQ(v, 0.0f) << rank;
    }
    w.SetRank(1);
    w.manager.information.clearCount = 10;
    w.manager.information.totalCount = 0;  // 0 / 0 with no correct answers
    w.manager.information.perfectCount = 4;
    w.manager.information.totalPoint = 0;
    w.Store().SetInt("TotalClear", 15);
    // A negative counter, to test the lower end of the clamp.
    w.Store().SetInt("PerfectCount", -3);
    w.Store().SetInt("TotalScore", 7);
    // Recomputed from counters and thresholds, with place i standing for key No(i + 1): values[3]
    // belongs to No4, the clears.
    const auto values = w.manager.GetAchievementValue();
    EXPECT_EQ(values[0], w.m);
    EXPECT_EQ(values[3], w.m);        // above the threshold: full, not more
    // Comparisons with this value are false, so it passes a clamp unchanged. A reader of the list
    // has to expect it when threshold and counter are both 0.
    EXPECT_TRUE(std::isnan(values[4]));  // not a number stays, and is not full
    EXPECT_EQ(values[7], 0.0f);       // below zero
    // A score of 7 over a threshold of 0 is infinite before the clamp, which brings it down to
    // full.
    EXPECT_EQ(values[10], w.m);       // threshold 0 with a count: full
    w.Store().SetInt("TotalClear", 4);
    // Reading again after the counter changed gives 4 of 10, so the earlier full value was not
    // kept.
    EXPECT_EQ(w.manager.GetAchievementValue()[3], 583.0f / 10.0f * 4.0f);
}

}  // namespace
}  // namespace zanbel::testing
