/*
 * Checks which quiz rows a bank offers and in what order. Read fills random with a shuffled list
 * of row indexes; CheckQuizIndex and CheckQuizIndexForChance move currentRandomIndex to the next
 * row that fits, and AddQuizIndex steps past it so the following search starts one place on. Rows
 * are fed in as text through BankWorld, and results are compared as row indexes, because a
 * position in random says nothing about the line in the file. The later tests cover the difficulty
 * limits set by items and the rows that are refused but keep their index.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

#include "QuizRows.h"
#include "items/ItemData.h"

using namespace zanbel;
using namespace zanbel::testing;

namespace {

// Row indexes the walk lands on over `asks` questions, each followed by AddQuizIndex.
std::vector<int> Asked(QuizData& bank, int asks, bool easier = false, bool easierPlus = false) {
    // The search may stay where it is when the current row fits, so without AddQuizIndex the same
    // row would be listed again and again. A failed search ends the list early, which shows up as
    // fewer entries than asks.
    std::vector<int> rows;
    for (int i = 0; i < asks; ++i) {
        if (!bank.CheckQuizIndex(easier, easierPlus)) break;
        rows.push_back(bank.random[static_cast<std::size_t>(bank.currentRandomIndex)]);
        bank.AddQuizIndex();
    }
    return rows;
}

// Drops order and repeats, for checks that care which rows can come up and not when.
std::set<int> Distinct(const std::vector<int>& rows) { return {rows.begin(), rows.end()}; }

}  // namespace

// Each Read shuffles again, drawing on from the one fixed seed, so the counts are the same on
// every run. 2400 plays over 24 orders give 100 each with a standard deviation near 10, which puts
// the bound of 60 about four deviations down.
TEST(QuizSelection, ThePlayOrderIsAPermutationAndEveryOrderOfFourRowsComesUp) {
    BankWorld w({.seed = 20240611});
    const std::vector<QuizLine> lines(4);
    std::map<std::vector<int>, int> seen;
    const int plays = 2400;
    for (int play = 0; play < plays; ++play) {
        ASSERT_EQ(w.Read(lines), 4);
        std::vector<int> sorted = w.bank.random;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{0, 1, 2, 3}));
        ++seen[w.bank.random];
    }
    EXPECT_EQ(seen.size(), 24u);
    // Expected 100 each; a biased draw (a range one short, a fixed first pick) lands far outside this.
    for (const auto& [order, count] : seen) EXPECT_GT(count, 60) << ::testing::PrintToString(order);
}

// Pins the shuffle draw by draw: one Range call per row over the rows still left, and nothing else
// drawn from the generator before or between. An extra draw, or another way of removing a row,
// changes the order and fails here.
TEST(QuizSelection, TheOrderTakesTheDrawnPositionOfTheRemainingRowsEachTime) {
    // The same draws from the same seed, applied to a plain list.
    const std::uint64_t seed = 77;
    BankWorld w({.seed = seed});
    ASSERT_EQ(w.Read(std::vector<QuizLine>(300)), 300);
    engine::Random draws(seed);
    std::vector<int> numbers(300);
    std::iota(numbers.begin(), numbers.end(), 0);
    std::vector<int> expected;
    while (!numbers.empty()) {
        const int k = draws.Range(0, static_cast<int>(numbers.size()));
        expected.push_back(numbers[static_cast<std::size_t>(k)]);
        // The erase keeps the remaining rows in their order. Moving the last row into the gap
        // would be faster but would give a different list from the same draws.
        numbers.erase(numbers.begin() + k);
    }
    EXPECT_EQ(w.bank.random, expected);
}

TEST(QuizSelection, AFewEligibleRowsAreAskedCyclicallyInPlayOrder) {
    // 20 rows; only 3, 11 and 17 are single-answer questions of difficulty 3 or less.
    std::vector<QuizLine> lines(20);
    for (int i = 0; i < 20; ++i) {
        // Gives the other 17 rows a reason to be passed over: several answers, difficulty 4, type
        // 0, or several answers with a picture. Rows 3, 11 and 17 get one too and are replaced
        // below.
        switch (i % 4) {
            case 0: lines[i].type = "2"; break;
            case 1: lines[i].difficulty = "4"; break;
            case 2: lines[i].type = "0"; break;
            default: lines[i].type = "2"; lines[i].image = "pic"; break;
        }
    }
    for (int i : {3, 11, 17}) lines[i] = QuizLine{.difficulty = "3"};
    BankWorld w;
    ASSERT_EQ(w.Read(lines), 20);

    // The shuffle decides which of the three comes first, so the expected round is read from the
    // play order. Twelve asks are then four rounds of three, which also shows that the walk wraps
    // at the end of the list.
    std::vector<int> inOrder;
    for (int row : w.bank.random)
        if (row == 3 || row == 11 || row == 17) inOrder.push_back(row);
    std::vector<int> expected;
    for (int round = 0; round < 4; ++round) expected.insert(expected.end(), inOrder.begin(), inOrder.end());
    EXPECT_EQ(Asked(w.bank, 12), expected);
}

TEST(QuizSelection, DifficultyItemsLimitRegularQuestionsButNotTheChanceQuestion) {
    // Effective difficulties 0 (bad field), 1, 2, 3, and a difficulty-4 picture question.
    const std::vector<QuizLine> lines = {QuizLine{.difficulty = "x"}, QuizLine{.difficulty = "1"},
                                         QuizLine{.difficulty = "2"}, QuizLine{.difficulty = "3"},
                                         QuizLine{.difficulty = "4", .image = "pic"}};
    // Without an inventory the limits are 2 for the plain item and 1 for the plus item, both
    // inclusive, and the plus limit holds when both are on. A row's index equals its effective
    // difficulty here, so {0, 1, 2} reads as "up to 2".
    struct Case {
        bool easier, easierPlus;
        std::set<int> rows;
    } cases[] = {
        {false, false, {0, 1, 2, 3}},
        {true, false, {0, 1, 2}},
        {false, true, {0, 1}},
        {true, true, {0, 1}},
    };
    BankWorld w;
    ASSERT_EQ(w.Read(lines), 5);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.easier << c.easierPlus);
        // The position carries over from one case to the next. Twenty asks over at most four
        // fitting rows go round several times, so the starting place does not affect the set.
        EXPECT_EQ(Distinct(Asked(w.bank, 20, c.easier, c.easierPlus)), c.rows);
    }
    // Row 4 is the one chance question in the bank, so after each AddQuizIndex the walk has to go
    // all the way round to find it again. No item flag is passed to this walk.
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(w.bank.CheckQuizIndexForChance());
        EXPECT_EQ(w.bank.random[static_cast<std::size_t>(w.bank.currentRandomIndex)], 4);
        w.bank.AddQuizIndex();
    }
}

TEST(QuizSelection, TheLimitsComeFromTheItemInventoryWhenOneIsLoaded) {
    BankWorld w;
    ItemData& items = w.world.Add<ItemData>("ItemData");
    // Both limits differ from the defaults of 2 and 1. A bank that ignored the inventory would
    // give {0} and {0, 1} below instead of {0, 1} and {0, 1, 2}.
    items.maxDifficulty = 3;
    items.maxDifficultyPlus = 2;
    ASSERT_EQ(w.Read({QuizLine{.difficulty = "1"}, QuizLine{.difficulty = "2"}, QuizLine{.difficulty = "3"}}), 3);
    EXPECT_EQ(Distinct(Asked(w.bank, 12, false, true)), (std::set<int>{0, 1}));
    EXPECT_EQ(Distinct(Asked(w.bank, 12, true, false)), (std::set<int>{0, 1, 2}));

    // PointAt takes a row index and looks up its place in the shuffled order; writing the row
    // index straight into currentRandomIndex would point at some other row. A difficulty equal to
    // the limit is still allowed: 2 passes the plus limit of 2, and 3 passes the base limit of 3.
    ASSERT_TRUE(w.PointAt(1));  // difficulty 2
    EXPECT_FALSE(w.bank.IsNotProperDifficultyByItem());
    EXPECT_FALSE(w.bank.IsNotProperDifficultyByItemPlus());
    ASSERT_TRUE(w.PointAt(2));  // difficulty 3
    EXPECT_FALSE(w.bank.IsNotProperDifficultyByItem());
    EXPECT_TRUE(w.bank.IsNotProperDifficultyByItemPlus());
}

TEST(QuizSelection, IsNotProperDifficultyByItemUsesTheDefaultLimitsWithoutAnInventory) {
    // Judges the current question alone, without a walk, so difficulty 4 can be tried too. The
    // unreadable "x" counts as 0 and is under both limits.
    struct Case {
        const char* difficulty;
        bool overBase, overPlus;
    } cases[] = {{"x", false, false}, {"1", false, false}, {"2", false, true}, {"3", true, true}, {"4", true, true}};
    BankWorld w;
    std::vector<QuizLine> lines;
    for (const Case& c : cases) lines.push_back({.difficulty = c.difficulty});
    ASSERT_EQ(w.Read(lines), 5);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].difficulty);
        ASSERT_TRUE(w.PointAt(static_cast<int>(i)));
        EXPECT_EQ(w.bank.IsNotProperDifficultyByItem(), cases[i].overBase);
        EXPECT_EQ(w.bank.IsNotProperDifficultyByItemPlus(), cases[i].overPlus);
    }
}

TEST(QuizSelection, TheChanceQuestionHasAPictureOrDifficultyFourOrSeveralAnswers) {
    struct Case {
        QuizLine line;
        bool chance;
    } cases[] = {
        {QuizLine{.image = "pic"}, true},
        {QuizLine{.difficulty = "4"}, true},
        {QuizLine{.type = "2"}, true},
        {QuizLine{.difficulty = "4", .type = "0", .image = "pic"}, false},  // Skip rows never come
        {QuizLine{.difficulty = "3"}, false},
        {QuizLine{.difficulty = "4", .rate = "0.1"}, true},  // a rate never lowers a 4
    };
    // With one row in the bank the walk either stops on it or gives up, so the result speaks for
    // that row alone. Read returns 1 for the type 0 row as well: it is a row, though not one to be
    // asked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.Text());
        BankWorld w;
        ASSERT_EQ(w.Read({c.line}), 1);
        EXPECT_EQ(w.bank.CheckQuizIndexForChance(), c.chance);
    }
}

TEST(QuizSelection, AWalkThatFindsNoRowEndsAfterOneCycleWhereItBegan) {
    BankWorld w;
    // Only multi-answer questions: no regular question, every row a chance question.
    ASSERT_EQ(w.Read({QuizLine{.type = "2"}, QuizLine{.type = "2"}, QuizLine{.type = "2"}}), 3);
    // Starting in the middle tells "back where it began" apart from "reset to the front". The
    // chance walk after it finds a fitting row at once and must not move.
    w.bank.currentRandomIndex = 1;
    EXPECT_FALSE(w.bank.CheckQuizIndex(false, false));
    EXPECT_EQ(w.bank.currentRandomIndex, 1);
    EXPECT_TRUE(w.bank.CheckQuizIndexForChance());
    EXPECT_EQ(w.bank.currentRandomIndex, 1);

    // Only plain questions: no chance question; a position past the end wraps first.
    ASSERT_EQ(w.Read({QuizLine{}, QuizLine{}}), 2);
    // Position 2 is one past the last of two rows. It becomes 0 before the search, so the failed
    // walk ends at 0 and not at 2.
    w.bank.currentRandomIndex = 2;
    EXPECT_FALSE(w.bank.CheckQuizIndexForChance());
    EXPECT_EQ(w.bank.currentRandomIndex, 0);
    EXPECT_TRUE(w.bank.CheckQuizIndex(false, false));

    // An empty bank: Read says so and both walks give up at once.
    EXPECT_EQ(w.Read(std::vector<std::string>{""}), 0);
    // A blank first line gives no rows even though a good row follows it. Both reads replace the
    // rows loaded before.
    EXPECT_EQ(w.Read(std::vector<std::string>{"\n" + QuizLine{}.Text()}), 0);
    EXPECT_EQ(w.bank.DrawableRowCount(), 0);
    EXPECT_FALSE(w.bank.CheckQuizIndex(true, true));
    EXPECT_FALSE(w.bank.CheckQuizIndexForChance());
    EXPECT_TRUE(w.bank.GetData().empty());
}

// A row that breaks the row rules stays in its place (every later row keeps
// its index, and with it its place in the play order and the old seen-quiz
// record) but no walk stops on it; it is reported once, by index and quiz
// number, never with its text.
TEST(QuizSelection, ARowThatBreaksTheRowRulesKeepsItsPlaceAndIsNeverAsked) {
    const std::string mega(1024 * 1024, 'x');
    struct Case {
        const char* name;
        QuizLine line;
        // The exact wording, expected both in RefusedRows and inside the line on stderr. Choices
        // are counted from 1 in it, while row indexes count from 0.
        const char* reason;
    };
    // Keeps the default type and difficulty, so the row would be an ordinary regular question if
    // its text were sound. The refusal is then what keeps the regular walk off it.
    auto normal = [](std::array<std::string, 4> choices, std::string question = "壊れた問題") {
        QuizLine l;
        l.number = "500";
        l.question = std::move(question);
        l.choices = std::move(choices);
        return l;
    };
    const QuizLine hard{.number = "900", .difficulty = "4", .choices = {"難正", "難誤1", "難誤2", "難誤3"}};
    // This row and the next one would fit the chance walk, by difficulty 4 and by several answers,
    // so they show that the refusal holds there too.
    QuizLine hardRepeated = hard;
    hardRepeated.number = "901";
    hardRepeated.choices = {"難正", "難誤1", "難正", "難誤3"};
    QuizLine multiRepeated{.number = "902", .difficulty = "3", .type = "2", .correctCount = "2"};
    multiRepeated.choices = {"甲", "乙", "乙", "丁"};
    // Strings with a NUL are built with an explicit length, since the constructor from a plain
    // char pointer would stop at the NUL. For the question that is 6 + 1 + 6 = 13 bytes.
    const Case cases[] = {
        {"1 MB question", normal({"A", "B", "C", "D"}, mega), "the question has 1048576 characters; the screen shows 120"},
        {"1 MB choice", normal({"A", mega, "C", "D"}), "choice 2 has 1048576 characters; the screen shows 30"},
        {"invalid UTF-8", normal({"A", "B", "C", "D"}, "\xE3\x81" "\xFF\x1b[2J"), "the question is not valid UTF-8"},
        {"NUL in the question", normal({"A", "B", "C", "D"}, std::string("前半\0後半", 13)), "the question holds a NUL byte"},
        {"NUL in a choice", normal({"A", std::string("B\0C", 3), "C", "D"}), "choice 2 holds a NUL byte"},
        {"a wrong choice repeats the right one", normal({"正", "誤", "正", "誤2"}), "choice 3 repeats choice 1"},
        {"chance question with a repeated choice", hardRepeated, "choice 3 repeats choice 1"},
        {"multi-answer with a repeated choice", multiRepeated, "choice 3 repeats choice 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BankWorld w;
        std::vector<QuizLine> lines(4);
        for (int i = 0; i < 4; ++i) lines[static_cast<std::size_t>(i)].number = std::to_string(10 + i);
        // The bank becomes quiz 10, 11, the broken row, 12, 13 and 900, at indexes 0 to 5. That is
        // why index 3 must resolve to quiz 12, and why the chance walk can stop on row 5 alone.
        lines.insert(lines.begin() + 2, c.line);
        lines.push_back(hard);
        ::testing::internal::CaptureStderr();
        ASSERT_EQ(w.Read(lines), 6) << "the row stays a row";
        w.Read(lines);  // a second play reports nothing new
        const std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_EQ(w.bank.RefusedRows().size(), 1u);
        EXPECT_EQ(w.bank.RefusedRows()[0].index, 2);
        EXPECT_EQ(w.bank.RefusedRows()[0].reason, c.reason);
        EXPECT_EQ(w.bank.ResolveQuizNumber(2), std::stoi(c.line.number)) << "kept in its place";
        EXPECT_EQ(w.bank.ResolveQuizNumber(3), 12);
        // Compares the whole captured text of both reads, so a second report or any leaked
        // question text would fail.
        EXPECT_EQ(err, "zanbel: quiz row 2 (quiz " + c.line.number + ") is never asked: " + c.reason + "\n");
        // Neither walk stops on it; the regular walk still asks the rest.
        const std::set<int> asked = Distinct(Asked(w.bank, 30));
        EXPECT_EQ(asked, (std::set<int>{0, 1, 3, 4}));
        for (int i = 0; i < 10; ++i) {
            ASSERT_TRUE(w.bank.CheckQuizIndexForChance());
            EXPECT_EQ(w.bank.random[static_cast<std::size_t>(w.bank.currentRandomIndex)], 5);
            w.bank.AddQuizIndex();
        }
    }
}

// A file full of broken rows gives a few lines and a count, not one line each.
TEST(QuizSelection, ManyBrokenRowsAreReportedAsAFewLinesAndACount) {
    BankWorld w;
    std::vector<QuizLine> lines(30);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        lines[i].number = std::to_string(100 + i);
        lines[i].choices = {"同じ", "同じ", "C", "D"};
    }
    lines.push_back(QuizLine{.number = "1"});
    ::testing::internal::CaptureStderr();
    w.Read(lines);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(w.bank.RefusedRows().size(), 30u);
    // Twenty rows get a line of their own and one closing line counts the other 10, which makes
    // 21. RefusedRows still lists all 30.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 21);
    EXPECT_NE(err.find("zanbel: and 10 more quiz rows are never asked\n"), std::string::npos) << err;
}
