#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AchievementWorld.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "result/AchievementPages.h"
#include "result/AchievementWindow.h"
#include "result/IllustrationSaveData.h"
#include "result/AchievementValueSaveData.h"

namespace zanbel::testing {
namespace {

// Three ranks: rank 1 has achievement 1 (full from the start) and 2 (runs of
// correct answers, 3 needed); rank 2 adds 3 (picture questions, 2 needed);
// rank 3 has the same three lines with larger thresholds.
struct PagesWorld : AchievementWorld {
    AchievementPages pages{world.App()};
    int saves = 0;

    PagesWorld() : AchievementWorld(3) {
        // Thresholds of 0 switch their checks off, except the bonus-question
        // and multi-answer ones, which would complete at once.
        std::array<std::int32_t, 22> info{};
        info[16] = info[18] = 1000;
        info[1] = 3;
        WriteInformation(1, info);
        info[1] = 10;
        info[13] = 2;
        WriteInformation(2, info);
        info[1] = 20;
        info[13] = 50;
        WriteInformation(3, info);
        WriteData(1, "1\tランク1に到達\n2\t連続正解\n");
        WriteData(2, "1\tランク2に到達\n2\t連続正解\n3\t画像問題\n");
        WriteData(3, "1\tランク3に到達\n2\t連続正解\n3\t画像問題\n");
        Store().SetSaveObserver([this](std::size_t) { ++saves; });
    }
    // The state before opening the window: every value and gallery state set
    // to something the advance must overwrite.
    void Before(int rank, int runs) {
        SetRank(rank);
        Store().SetInt("AchievementNumber", rank);
        Store().SetInt("ContinuousCorrectAnswerCount", runs);
        Store().SetInt("ImageQuizCorrect", 5);
        for (auto key : IllustrationSaveData::All) Store().SetString(key, "true");
        for (auto key : AchievementValueSaveData::All) Store().SetFloat(key, 100.0f);
        manager.SetAchievementData(rank);
    }
};

TEST(AchievementPages, TheRankAdvancesByOneOnlyWhenEveryAchievementIsFull) {
    struct Case {
        const char* name;
        int rank, runs;
        int after;       // "AchievementMaxNumber" afterwards
        float no1;       // its first progress value afterwards
    };
    const Case cases[] = {
        {"one short of full", 1, 2, 1, 100},
        {"complete rank 1 opens rank 2, whose first value is full", 1, 3, 2, 583},
        {"complete rank 2 opens rank 3, whose first value starts at 0", 2, 10, 3, 0},
        {"the last rank stays", 3, 20, 3, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PagesWorld w;
        w.Before(c.rank, c.runs);
        // Rank 3's picture-question threshold is not reached: keep its value.
        if (c.rank == 3) w.Store().SetFloat("No3", 583);
        w.pages.NextAchievementPage();
        EXPECT_EQ(w.Store().GetInt("AchievementMaxNumber"), c.after);
        EXPECT_FLOAT_EQ(w.P("No1"), c.no1);
        const bool advanced = c.after != c.rank;
        EXPECT_EQ(w.Store().GetInt("AchievementNumber"), c.after);
        EXPECT_EQ(w.saves, advanced ? 1 : 0);
        if (!advanced) {
            EXPECT_EQ(w.Store().GetString("No18_illust"), "true");
            continue;
        }
        // All 18 states and values of the new rank, not only its own lines.
        for (auto key : IllustrationSaveData::All) EXPECT_EQ(w.Store().GetString(key), "false") << key;
        for (int i = 4; i <= 18; ++i) EXPECT_FLOAT_EQ(w.P("No" + std::to_string(i)), 0.0f) << i;
        // The check of the new rank ran: 5 picture questions fill rank 2's
        // need of 2 at once, and the runs count towards its new threshold.
        if (c.after == 2) {
            EXPECT_FLOAT_EQ(w.P("No3"), 583.0f);
            EXPECT_NEAR(w.P("No2"), 583.0f / 10 * 3, 0.01);
            EXPECT_FALSE(w.manager.GetAchievementList().empty());
        }
    }
}

TEST(AchievementPages, OpeningTwiceAtTheLastRankChangesNothing) {
    PagesWorld w;
    w.Before(3, 20);
    w.Store().SetFloat("No3", 583);
    w.Store().Save();
    w.saves = 0;
    w.pages.NextAchievementPage();
    w.pages.NextAchievementPage();
    EXPECT_EQ(w.saves, 0);
    EXPECT_EQ(w.Store().PendingChanges(), 0u);
    EXPECT_EQ(w.Store().GetInt("AchievementMaxNumber"), 3);
}

TEST(AchievementPages, AStoredRankBeyondTheLastIsClampedAndComplete) {
    struct Case {
        int stored, expected;
        bool changed;
    };
    for (const Case& c : {Case{5, 3, true}, Case{3, 3, false}, Case{2, 2, false}}) {
        SCOPED_TRACE(c.stored);
        PagesWorld w;
        // Counters of a player who made it that far: the check after the
        // clamp keeps the last rank's threshold achievements full.
        w.Store().SetInt("ContinuousCorrectAnswerCount", 20);
        w.Store().SetInt("ImageQuizCorrect", 50);
        w.Store().SetInt("ZanbelChanceCorrectCount", 1000);
        w.Store().SetInt("MultiAnswerQuizCorrectCount", 1000);
        w.SetRank(c.stored);
        w.Store().SetInt("AchievementNumber", c.stored);
        w.pages.MaxPageCheck();
        EXPECT_EQ(w.Store().GetInt("AchievementMaxNumber"), c.expected);
        EXPECT_EQ(w.Store().GetInt("AchievementNumber"), c.expected);
        EXPECT_EQ(w.saves, c.changed ? 1 : 0);
        if (!c.changed) continue;
        for (auto key : IllustrationSaveData::All) EXPECT_EQ(w.Store().GetString(key), "true") << key;
        for (auto key : AchievementValueSaveData::All) EXPECT_FLOAT_EQ(w.Store().GetFloat(key), 583.0f) << key;
    }
}

TEST(AchievementPages, ALowerRankShowsEveryGaugeFullAndTheHighestItsProgress) {
    PagesWorld w;
    w.Before(2, 4);  // rank 2: runs 4 of 10, picture questions not yet checked
    engine::Node* list = nullptr;
    w.world.Load([&](engine::Scene& s) {
        list = &s.Root().AddChild("List");
        list->rect = {0, 0, 920, 1200};
        auto& scroll = list->AddComponent<engine::ScrollView>();
        engine::Node& content = list->AddChild("Content");
        content.rect = {0, 0, 920, 170};
        scroll.content = &content;
    });
    struct Case {
        int rank;
        std::vector<float> widths;
        std::vector<bool> marks;
    };
    const float m = 583;
    const Case cases[] = {{1, {m, m}, {true, true}}, {2, {m, m / 10 * 4, m}, {true, false, true}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        w.manager.SetAchievementData(c.rank);
        w.pages.ChangePage(c.rank, *list, &AchievementWindow::Row);
        const auto& rows = w.pages.Rows();
        ASSERT_EQ(rows.size(), c.widths.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_NEAR(rows[i]->gauge->rect.w, c.widths[i], 0.01) << i;
            EXPECT_EQ(rows[i]->complete->ActiveSelf(), c.marks[i]) << i;
            EXPECT_EQ(rows[i]->text->text, w.manager.GetList()[i][1]);
        }
        EXPECT_EQ(w.pages.nextAchievementList.size(), rows.size());
    }
}

}  // namespace
}  // namespace zanbel::testing
