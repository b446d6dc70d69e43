// The developer switches as the bank and the question choice read them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuizRows.h"
#include "common/DebugData.h"

using namespace zanbel;
using namespace zanbel::testing;

namespace {

// A bank world that also has the DebugData the switches live in. The base is built first, so its
// world is ready when the member below adds to it. Set the order switches before reading rows,
// since Read lays down the play order.
struct SwitchWorld : BankWorld {
    DebugData& debug = world.Add<DebugData>("DebugData");

    // Rows with these quiz numbers, in this file order.
    int ReadNumbers(const std::vector<std::string>& numbers) {
        std::vector<QuizLine> lines;
        for (const auto& n : numbers) lines.push_back(QuizLine{.number = n});
        return Read(lines);
    }
    // Translates the play order from row indexes to quiz numbers. A row that occurs several times
    // in the order is listed as often. The number is dereferenced unchecked, so every row needs a
    // readable one.
    std::vector<std::int32_t> OrderNumbers() const {
        std::vector<std::int32_t> out;
        for (int row : bank.random) out.push_back(*QuizData::QuizNumberOf(bank.datas[static_cast<std::size_t>(row)]));
        return out;
    }
};

}  // namespace

TEST(QuizDebugSwitches, IdOrderSwitchesGiveQuizNumberOrderAndAscendingWinsOverDescending) {
    struct Case {
        bool ascending, descending;
        std::vector<std::int32_t> expected;
    };
    for (const Case& c : {Case{true, false, {3, 7, 12, 40}}, Case{false, true, {40, 12, 7, 3}},
                          Case{true, true, {3, 7, 12, 40}}}) {
        SwitchWorld w;
        w.debug.InAscendingOrderOfIDFlag = c.ascending;
        // With both switches on, ascending is expected to win.
        w.debug.InDescendingOrderOfIDFlag = c.descending;
        ASSERT_EQ(w.ReadNumbers({"12", "3", "40", "7"}), 4);
        EXPECT_EQ(w.OrderNumbers(), c.expected) << c.ascending << c.descending;
        EXPECT_EQ(w.bank.DrawableRowCount(), 4);
    }
}

TEST(QuizDebugSwitches, FixedQuestionsLeadTheOrderAndNumbersNotInTheBankAreSkippedAndReported) {
    SwitchWorld w;
    w.debug.FixedQuizFlag = true;
    w.debug.FixedQuizNumFlag = true;
    // The single fixed number is looked for as well as the list, so it comes first among the
    // missing ones.
    w.debug.FixedQuizNum = 99;  // not in the bank
    w.debug.InAscendingOrderOfIDFlag = true;
    // Of the fixed list only 6510 and 6505 are here, in the wrong file order.
    ASSERT_EQ(w.ReadNumbers({"5", "6510", "1", "6505"}), 4);
    // The two fixed questions stand in the order of the fixed list, not of the file, and the rest
    // follow by ascending number.
    EXPECT_EQ(w.OrderNumbers(), (std::vector<std::int32_t>{6505, 6510, 1, 5}));
    std::vector<std::int32_t> missing = {99};
    for (std::int32_t n : QuizData::FixedQuizNumbers)
        if (n != 6505 && n != 6510) missing.push_back(n);
    EXPECT_EQ(w.bank.missingFixedQuizNumbers, missing);
}

TEST(QuizDebugSwitches, TheOneFixedQuestionComesSevenTimesThenTheOthersOnce) {
    SwitchWorld w;
    w.debug.FixedQuizNumFlag = true;
    w.debug.FixedQuizNum = 6505;
    w.debug.FixedQuizFlag = true;
    ASSERT_EQ(w.ReadNumbers({"6506", "2", "6505"}), 3);
    const std::vector<std::int32_t> order = w.OrderNumbers();
    // Seven times 6505, once 6506 from the fixed list and once 2 make nine entries.
    ASSERT_EQ(order.size(), 9u);
    EXPECT_EQ(std::vector<std::int32_t>(order.begin(), order.begin() + 8),
              (std::vector<std::int32_t>{6505, 6505, 6505, 6505, 6505, 6505, 6505, 6506}));
    EXPECT_EQ(order.back(), 2);
    // Counts rows of the bank, not entries of the order, so the repeats do not raise it.
    EXPECT_EQ(w.bank.DrawableRowCount(), 3);
    // The walk asks the fixed question again and again before the rest.
    for (int i = 0; i < 7; ++i) {
        ASSERT_TRUE(w.bank.CheckQuizIndex(false, false));
        EXPECT_EQ(w.bank.GetQuizNumber(), 6505);
        w.bank.AddQuizIndex();
    }
}

TEST(QuizDebugSwitches, PictureOnlyAndMultiAnswerOnlyNarrowTheChoice) {
    SwitchWorld w;
    // A fixed order makes the first match predictable: plain, picture, difficulty 4, several
    // answers.
    w.debug.InAscendingOrderOfIDFlag = true;
    ASSERT_EQ(w.Read({QuizLine{.number = "1"}, QuizLine{.number = "2", .image = "q2"},
                      QuizLine{.number = "3", .difficulty = "4"},
                      QuizLine{.number = "4", .type = "2", .correctCount = "2"}}),
              4);
    ASSERT_TRUE(w.bank.CheckQuizIndex(false, false));
    EXPECT_EQ(w.bank.GetQuizNumber(), 1);  // switches off: the first plain question
    w.debug.OnlyImageQuizFlag = true;
    ASSERT_TRUE(w.bank.CheckQuizIndex(false, false));
    EXPECT_EQ(w.bank.GetQuizNumber(), 2);

    // Back to the start, so the chance walk has to pass the plain question 1 by itself before it
    // stops at 2.
    w.bank.currentRandomIndex = 0;
    ASSERT_TRUE(w.bank.CheckQuizIndexForChance());
    EXPECT_EQ(w.bank.GetQuizNumber(), 2);  // a picture question is a chance question
    // The picture switch is still on, but question 4 has no picture: in the chance walk the
    // several-answers switch decides. It also passes over question 3, which its difficulty would
    // otherwise make a candidate.
    w.debug.OnlyMultiAnswerQuizFlag = true;
    ASSERT_TRUE(w.bank.CheckQuizIndexForChance());
    EXPECT_EQ(w.bank.GetQuizNumber(), 4);

    // No picture question at all: the walk says so instead of asking another.
    SwitchWorld plain;
    // Nothing in this bank has a picture, so a full walk finds no match and must still come to an
    // end.
    plain.debug.OnlyImageQuizFlag = true;
    ASSERT_EQ(plain.Read({QuizLine{.number = "1"}, QuizLine{.number = "2"}}), 2);
    EXPECT_FALSE(plain.bank.CheckQuizIndex(false, false));
}
