// The title file: any text reads without harm, the first-start titles come
// from the table's last range, and a lookup reports and stores only titles of
// the ranges that hold the score.
//
// Input: the text of the title file. The total score, the time left and the
// kind of play come from a hash of it.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/TextAsset.h"
#include "common/SaveDataKey.h"
#include "result/TitleName.h"

namespace {

using zanbel::SaveDataKey;
using zanbel::TitleName;
using zanbel::fuzz::FuzzWorld;
using zanbel::fuzz::HashOf;

std::string TitlesFingerprint(const TitleName& t) {
    return t.DataFile + " lines " + std::to_string(t.datas.size()) + " count " + std::to_string(t.count) +
           " time " + std::to_string(t.remainingTime) + " earned " + std::to_string(t.resultTitleNames.size()) +
           " titles " + t.HumanTitle + "|" + t.WomanTitle + "|" + t.MonsterTitle + "|" + t.MonkTitle;
}

struct Titles {
    FuzzWorld world;
    TitleName& titles = world.Add<TitleName>("TitleName");
    const std::string dataFile = titles.DataFile;
    const float remainingTime = titles.remainingTime;
    const std::string madeTitles[4] = {titles.HumanTitle, titles.WomanTitle, titles.MonsterTitle, titles.MonkTitle};
    const std::string fresh = Fingerprint();

    std::string Fingerprint() { return world.Fingerprint() + "\n" + TitlesFingerprint(titles); }

    void End() {
        world.End();
        titles.DataFile = dataFile;
        titles.datas = {};
        titles.count = 0;
        titles.remainingTime = remainingTime;
        titles.resultTitleNames = {};
        titles.HumanTitle = madeTitles[0];
        titles.WomanTitle = madeTitles[1];
        titles.MonsterTitle = madeTitles[2];
        titles.MonkTitle = madeTitles[3];
    }
};

bool WholeNumber(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    try {
        out = std::stoll(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    return used == text.size() && !std::isspace(static_cast<unsigned char>(text[0])) && text[0] != '+';
}

// The rows (after the header, before the end line) whose range holds the score.
std::vector<const std::vector<std::string>*> Matching(const TitleName& t, std::int64_t score) {
    std::vector<const std::vector<std::string>*> rows;
    for (int i = 1; i < t.count && i < static_cast<int>(t.datas.size()); ++i) {
        const auto& row = t.datas[static_cast<std::size_t>(i)];
        std::int64_t lo = 0, hi = 0;
        if (row.size() < 6 || !WholeNumber(row[0], lo) || !WholeNumber(row[1], hi)) continue;
        if (lo <= score && score <= hi) rows.push_back(&row);
    }
    return rows;
}

bool IsTitleOf(const std::vector<const std::vector<std::string>*>& rows, int column, const std::string& title) {
    for (const auto* row : rows)
        if ((*row)[static_cast<std::size_t>(column)] == title) return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Titles fixture;
    TitleName& t = fixture.titles;
    engine::MemoryStore& store = fixture.world.Store();
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::uint64_t h = HashOf(text);
    fixture.world.Begin(h);

    // Now and then no file: a missing file reads as an empty table.
    if ((h & 15) != 0) fixture.world.Res().SetMemoryText(t.DataFile, text);
    t.StartDataRead();

    const std::vector<std::string_view> lines = (h & 15) == 0 ? std::vector<std::string_view>()
                                                               : engine::TextAsset::SplitLines(text);
    FUZZ_CHECK(t.count >= 0 && t.count <= static_cast<int>(t.datas.size()));
    FUZZ_CHECK(t.datas.size() <= lines.size());
    for (int i = 0; i < t.count; ++i) FUZZ_CHECK(!t.datas[static_cast<std::size_t>(i)][0].empty());
    if (static_cast<std::size_t>(t.count) < t.datas.size()) {
        FUZZ_CHECK(t.datas.size() == static_cast<std::size_t>(t.count) + 1);
        FUZZ_CHECK(t.datas.back()[0].empty());
    } else {
        FUZZ_CHECK(t.datas.size() == lines.size());
    }

    // First start: the lowest range's human and woman titles.
    t.CheckTitleDatas();
    if (t.count >= 2) {
        const auto& last = t.datas[static_cast<std::size_t>(t.count - 1)];
        if (last.size() > 2) FUZZ_CHECK(store.GetString(SaveDataKey::HumanTitle) == last[2]);
        if (last.size() > 3) FUZZ_CHECK(store.GetString(SaveDataKey::WomanTitle) == last[3]);
    } else {
        FUZZ_CHECK(store.GetString(SaveDataKey::HumanTitle).empty());
    }
    FUZZ_CHECK(store.HasKey(SaveDataKey::MonsterTitle) && store.HasKey(SaveDataKey::MonkTitle));

    // A score inside one of the file's ranges most of the time, else anything.
    std::int64_t score = static_cast<std::int32_t>(h >> 32);
    if (t.count > 1 && (h & 0x30) != 0) {
        const auto& row = t.datas[static_cast<std::size_t>(1 + (h >> 8) % static_cast<std::uint64_t>(t.count - 1))];
        std::int64_t lo = 0;
        if (WholeNumber(row[0], lo) && lo >= std::numeric_limits<std::int32_t>::min() &&
            lo <= std::numeric_limits<std::int32_t>::max())
            score = lo;
    }
    const bool hasScore = (h & 0x40) == 0;
    if (hasScore) store.SetInt(SaveDataKey::TotalScore, static_cast<std::int32_t>(score));
    t.remainingTime = static_cast<float>((h >> 20) % 40);
    const int resultNumber = static_cast<int>((h >> 28) % 3);

    const std::string before[4] = {store.GetString(SaveDataKey::HumanTitle), store.GetString(SaveDataKey::WomanTitle),
                                   store.GetString(SaveDataKey::MonsterTitle), store.GetString(SaveDataKey::MonkTitle)};
    const std::vector<std::string> earned = t.SendTitleNames(resultNumber);
    FUZZ_CHECK(earned == t.resultTitleNames);
    FUZZ_CHECK(t.HumanTitle == before[0] && t.WomanTitle == before[1]);

    const auto rows = Matching(t, hasScore ? score : -1);
    FUZZ_CHECK(earned.size() <= 4 * rows.size());
    for (const std::string& title : earned) {
        bool found = false;
        for (int column = TitleName::HumanTitleIndex; column <= TitleName::MonkTitleIndex; ++column)
            found = found || IsTitleOf(rows, column, title);
        FUZZ_CHECK(found);
    }
    // Each stored title is the one it was or one of a matching range; the
    // monster title needs 20 seconds left and the monk title a perfect play.
    const std::string after[4] = {store.GetString(SaveDataKey::HumanTitle), store.GetString(SaveDataKey::WomanTitle),
                                  store.GetString(SaveDataKey::MonsterTitle), store.GetString(SaveDataKey::MonkTitle)};
    for (int k = 0; k < 4; ++k)
        FUZZ_CHECK(after[k] == before[k] || IsTitleOf(rows, TitleName::HumanTitleIndex + k, after[k]));
    if (t.remainingTime < TitleName::MonsterTitleMinRemainingTime) FUZZ_CHECK(after[2] == before[2]);
    if (resultNumber != TitleName::PerfectResult) FUZZ_CHECK(after[3] == before[3]);
    if (rows.empty()) FUZZ_CHECK(earned.empty());

    fixture.End();
    zanbel::fuzz::CheckPutBack(h, fixture.fresh, fixture.Fingerprint());
    return 0;
}
