/*
 * Works out which titles a total score earns and keeps the current ones in the persistent store.
 * StartDataRead fills the table that the other steps read, so it has to run first: with a count of
 * 0 no starting title is found and no range is searched. CheckTitleDatas then fills in missing
 * titles, and SendTitleNames compares the row that matches the score with the stored titles,
 * writing and returning just the ones that differ.
 */
#include "result/TitleName.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/assets/TextAsset.h"
#include "engine/storage/PersistentStore.h"
#include "common/SaveDataKey.h"

namespace zanbel {
namespace {

// The end check makes the whole text count: "120" is a bound, "120a" and " 120" are not. A number
// too large for 64 bits fails through the error code.
bool ParseBound(const std::string& text, std::int64_t& out) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

engine::PersistentStore& TitleName::Store() const { return App().Store(); }

void TitleName::StartDataRead() {
    datas.clear();
    count = 0;
    const auto asset = App().Res().LoadText(DataFile);
    if (!asset) return;
    for (std::string_view line : asset->Lines()) {
        ++count;
        datas.push_back(engine::TextAsset::SplitTabs(line));
        // The end line stays in datas but is taken out of count. A header, two ranges and an end
        // line give four rows and a count of 3, so the last range is at count - 1.
        if (datas.back().front().empty()) {
            --count;
            break;
        }
    }
}

void TitleName::CheckTitleDatas() {
    auto& store = Store();
    // The last range of the table; the header (line 0) is never one.
    const std::vector<std::string>* last =
        count >= 2 && count <= static_cast<int>(datas.size()) ? &datas[static_cast<std::size_t>(count - 1)] : nullptr;
    // Null when the table has no range or the row is too short for the column; the stored title is
    // then left as it is.
    const auto field = [&](int column) -> const std::string* {
        return last && static_cast<int>(last->size()) > column ? &(*last)[static_cast<std::size_t>(column)] : nullptr;
    };
    if (store.GetString(SaveDataKey::HumanTitle).empty())
        if (const std::string* title = field(HumanTitleIndex)) store.SetString(SaveDataKey::HumanTitle, *title);
    if (store.GetString(SaveDataKey::WomanTitle).empty())
        if (const std::string* title = field(WomanTitleIndex)) store.SetString(SaveDataKey::WomanTitle, *title);
    if (store.GetString(SaveDataKey::MonsterTitle).empty()) store.SetString(SaveDataKey::MonsterTitle, "");
    if (store.GetString(SaveDataKey::MonkTitle).empty()) store.SetString(SaveDataKey::MonkTitle, "");
}

void TitleName::SetTitleNames() {
    const auto& store = Store();
    HumanTitle = store.GetString(SaveDataKey::HumanTitle);
    WomanTitle = store.GetString(SaveDataKey::WomanTitle);
    MonsterTitle = store.GetString(SaveDataKey::MonsterTitle);
    MonkTitle = store.GetString(SaveDataKey::MonkTitle);
}

// A title is reported when it differs from the stored one, so a second call with the same score
// and an unchanged table normally returns an empty list. The stored titles are read afresh on each
// call, which picks up changes made elsewhere.
std::vector<std::string> TitleName::SendTitleNames(int resultNumber) {
    resultTitleNames.clear();
    SetTitleNames();
    auto& store = Store();
    // With no score stored yet, -1 lies below any range that starts at 0 or higher, so such a
    // table gives no title.
    const std::int64_t score = store.GetInt(SaveDataKey::TotalScore, -1);
    const int lines = std::min(count, static_cast<int>(datas.size()));
    for (int i = 1; i < lines; ++i) {
        const auto& row = datas[static_cast<std::size_t>(i)];
        // A line without all six fields or with a bound that is not a whole
        // number is no range.
        std::int64_t lo = 0, hi = 0;
        if (row.size() < 6 || !ParseBound(row[PointMinIndex], lo) || !ParseBound(row[PointMaxIndex], hi)) continue;
        // Both bounds belong to the range: 100 to 199 takes in a score of 100 and one of 199, but
        // not 200.
        if (score < lo || score > hi) continue;
        // The copies stay as they were before the loop: when two lines match,
        // both are reported and the later one stays stored.
        if (HumanTitle != row[HumanTitleIndex]) {
            store.SetString(SaveDataKey::HumanTitle, row[HumanTitleIndex]);
            resultTitleNames.push_back(row[HumanTitleIndex]);
        }
        if (WomanTitle != row[WomanTitleIndex]) {
            store.SetString(SaveDataKey::WomanTitle, row[WomanTitleIndex]);
            resultTitleNames.push_back(row[WomanTitleIndex]);
        }
        // Exactly 20 seconds left is enough. When the time falls short nothing is stored, so a
        // later play in the same range can still earn this title.
        if (MonsterTitle != row[MonsterTitleIndex] && remainingTime >= MonsterTitleMinRemainingTime) {
            store.SetString(SaveDataKey::MonsterTitle, row[MonsterTitleIndex]);
            resultTitleNames.push_back(row[MonsterTitleIndex]);
        }
        if (resultNumber == PerfectResult && MonkTitle != row[MonkTitleIndex]) {
            store.SetString(SaveDataKey::MonkTitle, row[MonkTitleIndex]);
            resultTitleNames.push_back(row[MonkTitleIndex]);
        }
    }
    return resultTitleNames;
}

}  // namespace zanbel
