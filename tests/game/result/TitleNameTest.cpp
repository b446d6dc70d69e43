/*
 * Checks how a total score, the time left and the outcome turn into titles read from a
 * tab-separated file, and how held titles fill a drop-down. TitleWorld writes and loads such a
 * file and gives the starting titles; Lookup then stores a total and asks for newly earned ones.
 * DropdownWorld skips the file and writes the four title keys itself before the filler reads them.
 * Those store keys are the state both halves share, and an empty string there counts as no title.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../GameTestWorld.h"
#include "FixtureFolder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"
#include "result/ResultDropdown.h"
#include "result/TitleName.h"

namespace zanbel::testing {
namespace {

using Titles = std::vector<std::string>;

// Highest range first; the last line holds the starting titles.
const char* const kTitleFile =
    "min\tmax\thuman\twoman\tmonster\tmonk\n"
    "200\t2147483647\tH3\tW3\tM3\tK3\n"
    "100\t199\tH2\tW2\tM2\tK2\n"
    "0\t99\tH1\tW1\tM1\tK1\n";

struct TitleWorld {
    // Declaration order counts: titles is created inside world, so world must be constructed
    // first. Destruction runs in reverse, so the folder outlives the world that reads from it.
    FixtureFolder files;
    GameTestWorld world;
    TitleName& titles = world.Add<TitleName>("TitleName");

    // The file and the resource root must be in place before StartDataRead, and CheckTitleDatas
    // needs the lines that read has loaded.
    explicit TitleWorld(const std::string& titleFile = kTitleFile) {
        files.Write("TitleName.tsv", titleFile);
        world.App().Res().SetRoot(files.Root());
        titles.StartDataRead();
        titles.CheckTitleDatas();
    }
    engine::MemoryStore& Store() { return world.Store(); }
    // An absent key and a stored empty title both read as an empty string here; telling them apart
    // takes HasKey.
    Titles Stored() {
        return {Store().GetString("HumanTitle"), Store().GetString("WomanTitle"), Store().GetString("MonsterTitle"),
                Store().GetString("MonkTitle")};
    }
    // SendTitleNames takes the total from the store and the time from the field, so both are set
    // first. It also stores what it returns, so calls on one world build on each other.
    Titles Lookup(int totalScore, float remainingTime, int resultNumber) {
        Store().SetInt("TotalScore", totalScore);
        titles.remainingTime = remainingTime;
        return titles.SendTitleNames(resultNumber);
    }
};

TEST(TitleName, ReadStopsAtTheEndLineAndANewPlayerGetsTheLowestRangesTitles) {
    // The range after the end line repeats 0 to 99 with X titles, which would become the starting
    // titles if reading went on.
    TitleWorld w(std::string(kTitleFile) + "\tend\n0\t99\tX\tX\tX\tX\n");
    EXPECT_EQ(w.titles.count, 4);           // header and three ranges
    EXPECT_EQ(w.titles.datas.size(), 5u);   // the end line is kept, nothing after it
    EXPECT_EQ(w.Stored(), (Titles{"H1", "W1", "", ""}));
    EXPECT_TRUE(w.Store().HasKey("MonsterTitle"));
    EXPECT_TRUE(w.Store().HasKey("MonkTitle"));

    // Held titles are never replaced by the starting ones.
    w.Store().SetString("HumanTitle", "H3");
    w.titles.CheckTitleDatas();
    EXPECT_EQ(w.Stored(), (Titles{"H3", "W1", "", ""}));
}

TEST(TitleName, LookupFollowsRangeBoundsRemainingTimeAndPerfectPlays) {
    struct Case {
        const char* what;
        int score;
        float remaining;
        int result;  // 0 time up, 1 clear, 2 perfect
        Titles earned;
        Titles stored;
    };
    // Both bounds belong to a range: 99 falls in the first, 100 in the second. A monster title
    // needs at least 20.0 s, a monk title outcome 2. H1 and W1 are held from the start, so 99
    // points with 20.0 s earn M1 alone.
    const Case cases[] = {
        {"upper bound of the lowest range, nothing new", 99, 19.9f, 1, {}, {"H1", "W1", "", ""}},
        {"20.0 s left gives the monster title", 99, 20.0f, 1, {"M1"}, {"H1", "W1", "M1", ""}},
        {"one point more is the next range", 100, 19.9f, 1, {"H2", "W2"}, {"H2", "W2", "", ""}},
        {"next range with 20.0 s", 100, 20.0f, 1, {"H2", "W2", "M2"}, {"H2", "W2", "M2", ""}},
        {"perfect also gives the monk title", 199, 20.0f, 2, {"H2", "W2", "M2", "K2"}, {"H2", "W2", "M2", "K2"}},
        {"time up keeps the monk title", 250, 30.0f, 0, {"H3", "W3", "M3"}, {"H3", "W3", "M3", ""}},
        {"top range ends at the int maximum", 2147483647, 0.0f, 2, {"H3", "W3", "K3"}, {"H3", "W3", "", "K3"}},
        {"no score yet is below every range", -1, 60.0f, 2, {}, {"H1", "W1", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TitleWorld w;
        // Lookup would write the total back, so this case removes the key and calls SendTitleNames
        // directly.
        if (c.score == -1) w.Store().DeleteKey("TotalScore");
        w.titles.remainingTime = c.remaining;
        const Titles earned = c.score == -1 ? w.titles.SendTitleNames(c.result) : w.Lookup(c.score, c.remaining, c.result);
        EXPECT_EQ(earned, c.earned);
        EXPECT_EQ(w.titles.resultTitleNames, c.earned);
        EXPECT_EQ(w.Stored(), c.stored);
    }
}

TEST(TitleName, OldMonsterTitleStaysUntilAPlayWithTimeLeftAndMonkTitleWaitsForAPerfectPlay) {
    // One player goes through every step, so each result depends on the titles stored before it.
    // The last step qualifies for its whole range and returns nothing, because those titles are
    // already held.
    TitleWorld w;
    EXPECT_EQ(w.Lookup(50, 25.0f, 2), (Titles{"M1", "K1"}));
    EXPECT_EQ(w.Lookup(120, 19.9f, 1), (Titles{"H2", "W2"}));
    EXPECT_EQ(w.Stored(), (Titles{"H2", "W2", "M1", "K1"}));
    EXPECT_EQ(w.Lookup(130, 20.0f, 1), (Titles{"M2"}));
    EXPECT_EQ(w.Lookup(140, 20.0f, 2), (Titles{"K2"}));
    EXPECT_EQ(w.Lookup(150, 40.0f, 2), Titles{});
}

TEST(TitleName, BrokenLinesAreSkippedAndOverlappingRangesReportBoth) {
    TitleWorld w(
        "header\n"
        "1x0\t199\tBAD\tBAD\tBAD\tBAD\n"  // bound is not a number
        "100\t\tBAD\tBAD\tBAD\tBAD\n"     // empty bound
        "100\t199\tSHORT\n"               // too few fields
        "100\t199\tA\tB\tC\tD\n"
        "150\t299\tE\tF\tG\tH\n"
        "0\t99\tH1\tW1\n");               // short last line: starting titles still readable
    EXPECT_EQ(w.Stored(), (Titles{"H1", "W1", "", ""}));
    EXPECT_EQ(w.Lookup(50, 30.0f, 2), Titles{});  // its range line is too short to be one
    // 160 lies in both 100-199 and 150-299. Titles are reported in file order and the later line
    // overwrites the earlier in the store, so E to H remain.
    EXPECT_EQ(w.Lookup(160, 30.0f, 2), (Titles{"A", "B", "C", "D", "E", "F", "G", "H"}));
    EXPECT_EQ(w.Stored(), (Titles{"E", "F", "G", "H"}));
}

TEST(TitleName, MissingOrHeaderOnlyFileEarnsNothingAndGivesNoStartingTitles) {
    for (const char* file : {"", "min\tmax\th\tw\tm\tk\n"}) {
        TitleWorld w(file);
        EXPECT_EQ(w.Stored(), (Titles{"", "", "", ""}));
        EXPECT_EQ(w.Lookup(10, 30.0f, 2), Titles{});
    }
    // This world has already loaded the default ranges, so the checks show that a failed read
    // drops earlier lines. Had they stayed, 10 points with 30.0 s and a perfect play would earn M1
    // and K1.
    TitleWorld missing;
    missing.titles.DataFile = "NoSuchFile.tsv";
    missing.titles.StartDataRead();
    EXPECT_EQ(missing.titles.count, 0);
    EXPECT_TRUE(missing.titles.datas.empty());
    EXPECT_EQ(missing.Lookup(10, 30.0f, 2), Titles{});
}

TEST(TitleName, DefaultSettingNamesTheShippedFile) {
    GameTestWorld world;  // resources: the built assets
    TitleName& titles = world.Add<TitleName>("TitleName");
    EXPECT_TRUE(world.App().Res().Resolve(titles.DataFile)) << titles.DataFile;
}

// ---- the title drop-down ----

struct DropdownWorld {
    GameTestWorld world;
    // The scene builder fills these pointers; the nodes of the scene own the components.
    engine::Dropdown* dropdown = nullptr;
    engine::Text* caption = nullptr;
    engine::Text* resultText = nullptr;
    ResultDropdown* filler = nullptr;

    DropdownWorld() {
        world.Load([this](engine::Scene& s) {
            engine::Node& node = s.Root().AddChild("TitleDropdown");
            dropdown = &node.AddComponent<engine::Dropdown>();
            caption = &node.AddChild("Label").AddComponent<engine::Text>();
            resultText = &s.Root().AddChild("TitleText").AddComponent<engine::Text>();
            filler = &s.Root().AddChild("ResultDropdown").AddComponent<ResultDropdown>();
        });
    }
    // Expects four titles in key order. Empty ones are written too, so the filler has to leave
    // them out itself.
    void Fill(const Titles& titles) {
        const char* keys[] = {"HumanTitle", "WomanTitle", "MonsterTitle", "MonkTitle"};
        for (int i = 0; i < 4; ++i) world.Store().SetString(keys[i], titles[static_cast<std::size_t>(i)]);
        filler->SetTitleDropdownList(*dropdown, *resultText);
    }
};

TEST(ResultDropdown, OptionsAreTheHeldTitlesAndTheStoredIndexIsShown) {
    struct Case {
        Titles stored;
        int titleNameValue;  // -2: key absent
        Titles options;
        std::string shown;
    };
    // The index counts positions among the options, not kinds of title. -1 and an absent key show
    // the first option; 3 with three options falls back to the last, index 2.
    const Case cases[] = {
        {{"H1", "W1", "", ""}, -2, {"H1", "W1"}, "H1"},
        {{"H1", "W1", "", ""}, -1, {"H1", "W1"}, "H1"},
        {{"H1", "W1", "", ""}, 1, {"H1", "W1"}, "W1"},
        {{"H2", "W2", "", "K1"}, 2, {"H2", "W2", "K1"}, "K1"},  // index 2 is the monk title without a monster one
        {{"H2", "W2", "M1", "K1"}, 3, {"H2", "W2", "M1", "K1"}, "K1"},
        {{"H2", "W2", "M1", ""}, 3, {"H2", "W2", "M1"}, "M1"},  // an index past the options shows the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown + " / " + std::to_string(c.titleNameValue));
        DropdownWorld w;
        // Five old entries outnumber the four possible titles, so overwriting in place would leave
        // one behind.
        w.dropdown->AddOptions({"stale", "options", "from", "before", "!"});
        if (c.titleNameValue != -2) w.world.Store().SetInt("TitleNameValue", c.titleNameValue);
        int notified = 0;
        // Attached before Fill, so a change event raised while the options or index are set is
        // counted.
        w.dropdown->onValueChanged.AddListener([&](int) { ++notified; });
        w.Fill(c.stored);
        EXPECT_EQ(w.dropdown->Options(), c.options);
        EXPECT_EQ(w.caption->text, c.shown);
        EXPECT_EQ(w.resultText->text, c.shown);
        EXPECT_EQ(notified, 0);  // filling the list is not a title choice
    }
}

}  // namespace
}  // namespace zanbel::testing
