#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <string>

#include "common/KeyRule.h"
#include "common/SaveDataKey.h"
#include "engine/backend/headless/ScriptRunner.h"
#include "engine/storage/PersistentStore.h"
#include "home/CloudBackupText.h"
#include "home/CloudDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/IllustrationSaveData.h"

using namespace zanbel;
using Type = engine::PersistentStore::Type;

namespace {

std::size_t Count(std::string_view text, char c) { return static_cast<std::size_t>(std::count(text.begin(), text.end(), c)); }

// Starts with one section and opens another at each bar, so the result is never empty: "a|b|"
// gives "a", "b" and "". A bar at the very end therefore still counts as a section.
std::vector<std::string> Sections(const std::string& text) {
    std::vector<std::string> out(1);
    for (char c : text) {
        if (c == '|')
            out.emplace_back();
        else
            out.back().push_back(c);
    }
    return out;
}

// A store holding every key of the three tables, with values that are easy
// to get wrong: the ends of each key's range, Japanese text, floats that
// seven significant digits do not carry.
void FillEveryKey(engine::MemoryStore& store) {
    int n = 0;
    auto fill = [&](std::string_view key, const KeyRule& rule) {
        ++n;
        // Any key may hold an integer; a text key's goes out and comes back as one.
        store.SetInt(key, rule.kind == KeyRule::Kind::Text || n % 2 == 1 ? std::min(rule.max, n * 7) : rule.min);
    };
    for (const auto& entry : SaveDataKey::Table) fill(entry.key, entry.rule);
    for (std::string_view key : AchievementSaveDataKey::All) fill(key, AchievementSaveDataKey::Rule(key));
    store.SetString(SaveDataKey::Version, "1.0.0");
    store.SetString(SaveDataKey::HumanTitle, "名人");
    store.SetString(SaveDataKey::WomanTitle, "才女");
    store.SetString(SaveDataKey::SeenQuizJson, R"({"version":2,"seen":{"12":3}})");
    store.SetString(SaveDataKey::SeenQuizFormatVersion, "2");
    store.SetString(SaveDataKey::CloudSavedDate, "2026/03/31 23:59:59");
    store.SetString(SaveDataKey::TitleText, "クイズ王");
    store.SetInt(SaveDataKey::TotalScore, std::numeric_limits<std::int32_t>::max());
    store.SetInt(SaveDataKey::TotalClear, 0);
    store.SetString(AchievementSaveDataKey::AchievementDate, "2026/03/30");
    store.SetInt(AchievementSaveDataKey::AchievementMaxNumber, 5);
    store.SetInt(AchievementSaveDataKey::AchievementNumber, 4);
    const float progress[] = {583.0f / 7.0f * 3.0f, 0.1f, 1e-7f, 583.0f, 0.5f, 123456.789f};
    int i = 0;
    for (std::string_view key : AchievementValueSaveData::All) {
        const int k = i++;  // the factor takes the count after this key
        store.SetFloat(key, progress[k % 6] * (1 + i));
    }
    store.SetFloat("No17", std::numeric_limits<float>::max());
    store.SetFloat("No18", std::numeric_limits<float>::denorm_min());
}

}  // namespace

// The exact text of a small store: the first section keeps one element per
// table key after its first entry, so every missing key is an empty element;
// the other sections carry every key, a missing one as 0.
TEST(CloudBackupText, WritesTheFixedLayout) {
    engine::MemoryStore store;
    store.SetString(SaveDataKey::Version, "1.0.0");
    store.SetInt(SaveDataKey::TotalScore, 300);
    store.SetInt(SaveDataKey::TotalCorrectAnswer, 40);
    store.SetInt(SaveDataKey::TotalClear, 12);
    store.SetString(SaveDataKey::SeenQuizFormatVersion, "2");
    store.SetString(SaveDataKey::ItemGetDateBySNSShare, "");  // an empty text goes out as its integer, 0
    store.SetString(SaveDataKey::TitleText, "見習い");          // the last key: no "^" after it
    store.SetInt(AchievementSaveDataKey::PerfectCount, 5);
    store.SetFloat("No1", 583.0f);
    store.SetFloat("No2", 0.5f);
    // Seven digits are too few here: 249.8571 reads back as a different float, so the text must
    // say 249.85715.
    store.SetFloat("No3", 583.0f / 7.0f * 3.0f);

    const std::string text = CloudBackupText::Build(store);
    const auto sections = Sections(text);
    // Stops the test on a wrong count, since the indexing below would otherwise run past the end.
    ASSERT_EQ(sections.size(), 3u);
    // A run of "^" stands for missing keys, one fewer than its length: the nine after TotalClear
    // are eight absent keys. Together 3 + 1 + 1 + 9 + 2 + 17 = 33 separators, hence 34 elements.
    EXPECT_EQ(sections[0],
              "Version~1.0.0^^^TotalScore~300^TotalCorrectAnswer~40^TotalClear~12" + std::string(9, '^') +
                  "SeenQuizFormatVersion~2^^ItemGetDateBySNSShare~0" + std::string(17, '^') + "TitleText~見習い");
    EXPECT_EQ(Count(sections[0], '^'), 33u);
    EXPECT_EQ(Count(sections[1], '^'), 87u);
    EXPECT_EQ(Count(sections[2], '^'), 17u);
    EXPECT_TRUE(sections[1].starts_with("ContinuousCorrectAnswerCount~0^PerfectCount~5^CorrectAnswerTime~0^"));
    EXPECT_TRUE(sections[1].ends_with("^UsedSlowTimeSpeedPlusItemCountForRank16~0"));
    EXPECT_TRUE(sections[2].starts_with("No1~583^No2~0.5^No3~249.85715^No4~0^"));

    // Without "TitleText" the first section ends with its empty element.
    store.DeleteKey(SaveDataKey::TitleText);
    EXPECT_TRUE(Sections(CloudBackupText::Build(store))[0].ends_with("^"));
}

// Every key of the three tables survives build → restore → build: floats bit
// for bit, the int32 limits, Japanese text; and the second text is the first.
TEST(CloudBackupText, EveryKeyRoundTripsAndTheTextIsStable) {
    engine::MemoryStore source;
    FillEveryKey(source);
    const std::string text = CloudBackupText::Build(source);

    engine::MemoryStore target;
    // Restore leaves the target's own Version alone, so it is set to the source's value here;
    // otherwise the second text could not equal the first.
    target.SetString(SaveDataKey::Version, "1.0.0");
    std::string why;
    ASSERT_TRUE(CloudDataManager::Restore(target, text, std::nullopt, &why)) << why;
    EXPECT_EQ(CloudBackupText::Build(target), text);

    for (const auto& key : source.Keys()) {
        SCOPED_TRACE(key);
        // The type comes first because an integer and a text can read alike. A mismatch ends the
        // test before the switch reads the target through the source's type.
        ASSERT_EQ(target.TypeOf(key), source.TypeOf(key));
        switch (*source.TypeOf(key)) {
            case Type::Int: EXPECT_EQ(target.GetInt(key), source.GetInt(key)); break;
            case Type::Text: EXPECT_EQ(target.GetString(key), source.GetString(key)); break;
            case Type::Float:
                // Compares the bits: a tolerance would hide a wrong last digit, and a plain float
                // comparison takes -0 for 0.
                EXPECT_EQ(std::bit_cast<std::uint32_t>(target.GetFloat(key)),
                          std::bit_cast<std::uint32_t>(source.GetFloat(key)));
                break;
        }
    }
}

// The restore's own rules on one text.
TEST(CloudBackupText, RestoreKeepsVersionAndTheSeenQuizFormatTextAndResetsTheGalleryOnARankChange) {
    engine::MemoryStore source;
    source.SetString(SaveDataKey::Version, "0.9.0");
    // Looks like a number, yet must come back as text and not as the integer 2.
    source.SetString(SaveDataKey::SeenQuizFormatVersion, "2");
    source.SetString(SaveDataKey::ItemGetDateByMovieButton, "");
    // Differs from the 2 the target holds below; this is the rank change that turns the gallery
    // entries to "false".
    source.SetInt(AchievementSaveDataKey::AchievementMaxNumber, 3);
    const std::string text = CloudBackupText::Build(source);

    engine::MemoryStore target;
    target.SetString(SaveDataKey::Version, "1.0.0");
    target.SetInt(SaveDataKey::TotalScore, 999);  // not in the text: kept
    target.SetInt("Unrelated", 5);                // not in any table: untouched
    target.SetInt(AchievementSaveDataKey::AchievementMaxNumber, 2);
    for (std::string_view key : IllustrationSaveData::All) target.SetString(key, "true");
    ASSERT_TRUE(CloudDataManager::Restore(target, text, CloudDataManager::Loaded{"2026/04/01 10:00:00", "1.0.0"},
                                          nullptr));

    EXPECT_EQ(target.GetString(SaveDataKey::Version), "1.0.0");
    EXPECT_EQ(target.TypeOf(SaveDataKey::SeenQuizFormatVersion), Type::Text);
    EXPECT_EQ(target.GetString(SaveDataKey::SeenQuizFormatVersion), "2");
    EXPECT_EQ(target.TypeOf(SaveDataKey::ItemGetDateByMovieButton), Type::Int);  // "" went out as 0 ...
    EXPECT_EQ(target.GetString(SaveDataKey::ItemGetDateByMovieButton), "");      // ... and reads as "" again
    EXPECT_EQ(target.GetInt(SaveDataKey::TotalScore), 999);
    EXPECT_EQ(target.GetInt("Unrelated"), 5);
    EXPECT_EQ(target.GetString(SaveDataKey::CloudLoadedDate), "2026/04/01 10:00:00");
    for (std::string_view key : IllustrationSaveData::All) EXPECT_EQ(target.GetString(key), "false") << key;
    // Restore has saved by itself, so nothing is left waiting for a later Save.
    EXPECT_EQ(target.PendingChanges(), 0u);

    // The same rank keeps the gallery as it is.
    for (std::string_view key : IllustrationSaveData::All) target.SetString(key, "true");
    // The first restore already brought the target to 3, the number in the text, so this one sees
    // no rank change.
    ASSERT_TRUE(CloudDataManager::Restore(target, text, std::nullopt, nullptr));
    for (std::string_view key : IllustrationSaveData::All) EXPECT_EQ(target.GetString(key), "true") << key;
}

// A text whose structure is broken anywhere is refused as a whole, and the
// store is exactly as it was, on disk and in memory.
TEST(CloudBackupText, ABrokenTextIsRefusedAndChangesNothing) {
    engine::MemoryStore source;
    FillEveryKey(source);
    source.DeleteKey(SaveDataKey::ItemGetDateByPremium);  // an empty element the reader must accept
    const std::string good = CloudBackupText::Build(source);
    ASSERT_TRUE(CloudBackupText::Parse(good));

    auto replaced = [&](std::string_view from, std::string_view to) {
        std::string t = good;
        const auto at = t.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? t : t.replace(at, from.size(), to);
    };
    const std::size_t firstBar = good.find('|');
    const std::string perfect = "PerfectCount~" + std::to_string(source.GetInt(AchievementSaveDataKey::PerfectCount));
    const std::string no2 = "No2~" + CloudBackupText::FloatText(source.GetFloat("No2"));
    const std::string no3 = "No3~" + CloudBackupText::FloatText(source.GetFloat("No3"));
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"cut in half", good.substr(0, good.size() / 2)},
        {"cut after the first section", good.substr(0, firstBar + 1)},
        {"last element lost", good.substr(0, good.rfind('^'))},
        {"a section separator lost", std::string(good).erase(firstBar, 1)},
        {"a fourth section", good + "|"},
        {"an element lost", replaced("^" + perfect, "")},
        {"two elements run together", replaced("^" + perfect, perfect)},
        {"an element added", replaced(perfect, perfect + "^" + perfect)},
        {"first element empty", "^" + good.substr(good.find('^') + 1)},
        {"an empty value", replaced("TotalClear~0", "TotalClear~")},
        {"no tilde", replaced("TotalClear~0", "TotalClear")},
        {"two tildes", replaced("HumanTitle~名人", "HumanTitle~名~人")},
        {"a key out of place", replaced("HumanTitle~", "WomanTitle~")},
        {"a terminal escape in a key", replaced("HumanTitle~", "Human\x1b]0;X\x07Title~")},
        {"a separator inside a title", replaced("HumanTitle~名人", "HumanTitle~名^人")},
        {"an empty element in section 2", replaced(perfect, "")},
        {"int32 overflow", replaced("TotalScore~2147483647", "TotalScore~2147483648")},
        {"int32 underflow", replaced("TotalClear~0", "TotalClear~-2147483649")},
        {"progress not a number", replaced("No1~", "No1~x")},
        {"progress infinite", replaced(no2, "No2~inf")},
        {"progress not finite", replaced(no2, "No2~nan")},
        {"progress overflow", replaced(no3, "No3~1e39")},
        {"bad UTF-8", replaced("名人", "名\xff")},
        {"a cut UTF-8 sequence", replaced("名人", "名\xe4\xba")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::MemoryStore target;
        FillEveryKey(target);
        target.SetInt(SaveDataKey::TotalScore, 1);
        ASSERT_TRUE(target.Save());
        const std::string before = engine::DumpStore(target);
        const int commits = target.commits;
        std::string why;
        EXPECT_FALSE(CloudDataManager::Restore(target, c.text, std::nullopt, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_EQ(std::count_if(why.begin(), why.end(), [](char ch) { return ch >= 0 && ch < 0x20; }), 0) << why;
        EXPECT_EQ(engine::DumpStore(target), before);
        EXPECT_EQ(target.commits, commits);
    }
}

// A restore whose save fails leaves nothing behind for a later save to write.
TEST(CloudBackupText, ARestoreWhoseSaveFailsIsUndone) {
    engine::MemoryStore source;
    FillEveryKey(source);
    source.SetInt(AchievementSaveDataKey::AchievementMaxNumber, 999);  // the rank's clamp is undone too
    const std::string text = CloudBackupText::Build(source);

    engine::MemoryStore target;
    target.SetString(SaveDataKey::Version, "1.0.0");
    target.SetInt(SaveDataKey::TotalScore, 10);
    target.SetInt(AchievementSaveDataKey::AchievementMaxNumber, 99);
    target.SetString(IllustrationSaveData::All[0], "true");
    ASSERT_TRUE(target.Save());
    const std::string before = engine::DumpStore(target);
    target.failCommits = true;
    std::string why;
    EXPECT_FALSE(CloudDataManager::Restore(target, text, CloudDataManager::Loaded{"2026/04/01 10:00:00", "1.0.0"}, &why));
    EXPECT_EQ(engine::DumpStore(target), before);
    EXPECT_FALSE(target.HasKey(SaveDataKey::CloudLoadedDate));
}

TEST(CloudBackupText, FloatsAreWrittenShortestAndExact) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {{583.0f, "583"}, {0.5f, "0.5"}, {583.0f / 7.0f * 3.0f, "249.85715"}, {0.0f, "0"}, {-1.25f, "-1.25"}};
    for (const Case& c : cases) EXPECT_EQ(CloudBackupText::FloatText(c.value), c.text);
}

namespace {

// The text of a store as the game keeps it, after its first start.
engine::MemoryStore GameStore() {
    engine::MemoryStore store;
    store.SetString(SaveDataKey::Version, "1.0.0");
    store.SetInt(SaveDataKey::TotalScore, 300);
    store.SetInt(SaveDataKey::TotalClear, 12);
    store.SetString(SaveDataKey::HumanTitle, "見習い");
    store.SetString(SaveDataKey::MonsterTitle, "");
    store.SetString(SaveDataKey::SeenQuizJson, "{}");
    store.SetString(SaveDataKey::ItemGetDateByMovieButton, "");
    store.SetInt(SaveDataKey::PocessingNumberOfItem0, 3);
    store.SetInt(SaveDataKey::BGMFlg, 1);
    store.SetInt(AchievementSaveDataKey::AchievementMaxNumber, 3);
    store.SetInt(AchievementSaveDataKey::AchievementNumber, 3);
    store.SetString(AchievementSaveDataKey::AchievementDate, "2026/03/30");
    store.SetString(AchievementSaveDataKey::Error1, "true");
    store.SetFloat("No1", 583.0f);
    return store;
}

}  // namespace

// Every value is held to its key's rule before anything is written: a value
// of the wrong form or out of range refuses the whole text, and the store
// stays exactly as it was. The values reach the text as a store holding them
// as text would write them.
TEST(CloudBackupText, AValueItsKeyDoesNotTakeIsRefused) {
    auto repeat = [](std::string_view piece, std::size_t n) {
        std::string out;
        for (std::size_t i = 0; i < n; ++i) out += piece;
        return out;
    };
    struct Case {
        std::string_view key;
        std::string value;
    } cases[] = {
        {SaveDataKey::TotalScore, "abc"},
        {SaveDataKey::TotalScore, "1.5"},
        {SaveDataKey::TotalScore, "12x"},
        {SaveDataKey::TotalScore, " 7"},
        {SaveDataKey::TotalScore, "7 "},
        {SaveDataKey::TotalScore, "0x10"},
        {SaveDataKey::TotalScore, "-1"},
        {SaveDataKey::TotalClear, "-2147483648"},
        {SaveDataKey::PocessingNumberOfItem0, "-3"},
        {SaveDataKey::RemainingPlayNumberOfItem2, "-1"},
        {SaveDataKey::BGMFlg, "2"},
        {SaveDataKey::Init, "-1"},
        {SaveDataKey::TitleNameValue, "4"},
        {AchievementSaveDataKey::PerfectCount, "-1"},
        {AchievementSaveDataKey::TotalPlayCount, "1e3"},
        {AchievementSaveDataKey::SharedForRank7Flag, "2"},
        {AchievementSaveDataKey::AchievementMaxNumber, "-1"},
        {AchievementSaveDataKey::AchievementNumber, "three"},
        {SaveDataKey::HumanTitle, "名\x01人"},
        {SaveDataKey::HumanTitle, "名\t人"},
        {SaveDataKey::HumanTitle, "名\x7f人"},
        {SaveDataKey::HumanTitle, "名\xc2\x85人"},  // U+0085, a C1 control
        {SaveDataKey::WomanTitle, repeat("あ", 15)},
        {SaveDataKey::TitleText, repeat("a", 10 * 1024 * 1024)},
        {SaveDataKey::SeenQuizJson, "{\n}"},
        {SaveDataKey::SavedVersion, repeat("1", 33)},
        {SaveDataKey::CloudSavedDate, "2026/03/31 23:59:59 "},
        {AchievementSaveDataKey::AchievementDate, "2026/03/300"},
        {AchievementSaveDataKey::Error1, "true\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.substr(0, 40));
        engine::MemoryStore source = GameStore();
        source.SetString(c.key, c.value);
        const std::string text = CloudBackupText::Build(source);
        EXPECT_FALSE(CloudBackupText::Parse(text));

        engine::MemoryStore target = GameStore();
        ASSERT_TRUE(target.Save());
        const std::string before = engine::DumpStore(target);
        std::string why;
        EXPECT_FALSE(CloudDataManager::Restore(target, text, std::nullopt, &why));
        EXPECT_NE(why.find(c.key), std::string::npos) << why;
        EXPECT_LT(why.size(), 200u);  // the reason names the key, it does not quote the value
        EXPECT_EQ(engine::DumpStore(target), before);
        EXPECT_EQ(target.commits, 1);
    }
}

// What the game's own backups hold is taken: "0" for an empty text, a title
// the table does not know (a newer install may ship more), the longest title
// a screen shows, an explicit sign.
TEST(CloudBackupText, WhatTheGameWritesIsTaken) {
    engine::MemoryStore source = GameStore();
    source.SetString(SaveDataKey::WomanTitle, "まだ見ぬ新しい称号");
    source.SetString(SaveDataKey::TitleText, std::string("一二三四五六七八九十一二三四"));  // 14 characters
    source.SetString(SaveDataKey::MonkTitle, "0");
    source.SetString(AchievementSaveDataKey::ReviewPointFlg, "+7");
    source.SetInt(SaveDataKey::TitleNameValue, 3);
    source.SetInt(SaveDataKey::TotalCorrectAnswer, std::numeric_limits<std::int32_t>::max());
    const std::string text = CloudBackupText::Build(source);
    EXPECT_NE(text.find("^MonsterTitle~0^"), std::string::npos);
    EXPECT_NE(text.find("^ItemGetDateByMovieButton~0^"), std::string::npos);

    engine::MemoryStore target;
    target.SetString(SaveDataKey::Version, "1.0.0");
    std::string why;
    ASSERT_TRUE(CloudDataManager::Restore(target, text, std::nullopt, &why)) << why;
    EXPECT_EQ(target.GetString(SaveDataKey::WomanTitle), "まだ見ぬ新しい称号");
    EXPECT_EQ(target.GetString(SaveDataKey::MonsterTitle), "");
    EXPECT_EQ(target.GetString(SaveDataKey::ItemGetDateByMovieButton), "");
    EXPECT_EQ(target.GetInt(AchievementSaveDataKey::ReviewPointFlg), 7);
    EXPECT_EQ(target.GetInt(SaveDataKey::TotalCorrectAnswer), std::numeric_limits<std::int32_t>::max());
}

// A highest rank above the shipped ranks is not refused: it comes back as the
// last rank, complete, as the start-up's rank check leaves it; within the
// shipped ranks it is taken as it is.
TEST(CloudBackupText, ARankAboveTheShippedOnesIsBroughtBackToTheLast) {
    const auto ranks = CloudBackupText::ShippedRanks::Default();
    ASSERT_EQ(ranks.count, 13);
    for (const std::int32_t rank : {999, 14, std::numeric_limits<std::int32_t>::max()}) {
        SCOPED_TRACE(rank);
        engine::MemoryStore source = GameStore();
        source.SetInt(AchievementSaveDataKey::AchievementMaxNumber, rank);
        source.SetInt(AchievementSaveDataKey::AchievementNumber, rank);
        source.SetFloat("No2", 10.0f);

        engine::MemoryStore target = GameStore();
        std::string why;
        ASSERT_TRUE(CloudDataManager::Restore(target, CloudBackupText::Build(source), std::nullopt, &why)) << why;
        EXPECT_EQ(target.GetInt(AchievementSaveDataKey::AchievementMaxNumber), 13);
        EXPECT_EQ(target.GetInt(AchievementSaveDataKey::AchievementNumber), 13);
        for (std::string_view key : IllustrationSaveData::All) EXPECT_EQ(target.GetString(key), "true") << key;
        for (std::string_view key : AchievementValueSaveData::All) EXPECT_EQ(target.GetFloat(key), 583.0f) << key;
    }
    engine::MemoryStore source = GameStore();
    source.SetInt(AchievementSaveDataKey::AchievementMaxNumber, 13);
    engine::MemoryStore target = GameStore();
    ASSERT_TRUE(CloudDataManager::Restore(target, CloudBackupText::Build(source), std::nullopt, nullptr));
    EXPECT_EQ(target.GetInt(AchievementSaveDataKey::AchievementMaxNumber), 13);
    EXPECT_EQ(target.GetString(IllustrationSaveData::All[0]), "false");  // a new rank, the gallery starts again
}
