// The rank files of the achievements: a data file and an information file of
// any text, read for any rank, then every progress value of every rank and
// the result-time check, with counters and stored values of any size.
//
// Input: the data file's text, a form feed (\f), the information file's
// text. The rank, the number of ranks and the stored counters come from a
// hash of the whole input, so a seed file is two plain rank files.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/TextAsset.h"
#include "common/SaveDataKey.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"

namespace {

using zanbel::AchievementDataManager;
using Key = zanbel::AchievementSaveDataKey;
using zanbel::fuzz::FuzzWorld;
using zanbel::fuzz::HashOf;

std::string ManagerFingerprint(const AchievementDataManager& a) {
    std::string out = "ranks";
    for (const std::string& file : a.DataFile) out += " " + file;
    for (const std::string& file : a.InformationFile) out += " " + file;
    out += "\ngauge " + std::to_string(a.maxGaugeValue) + " lines " + std::to_string(a.datas.size()) + "/" +
           std::to_string(a.informations.size()) + " names " + std::to_string(a.achievementNames.size()) +
           " thresholds";
    for (int i = 0; i < AchievementDataManager::InformationFieldCount; ++i)
        out += " " + std::to_string(a.information.*AchievementDataManager::InformationField(i));
    return out;
}

struct Achievements {
    FuzzWorld world;
    AchievementDataManager& manager = world.Add<AchievementDataManager>("AchievementDataManager");
    const std::vector<std::string> dataFiles = manager.DataFile;
    const std::vector<std::string> informationFiles = manager.InformationFile;
    const std::string fresh = Fingerprint();

    std::string Fingerprint() { return world.Fingerprint() + "\n" + ManagerFingerprint(manager); }

    // The world and the manager as they were made; a read of a rank without
    // files marks the information as unread again.
    void End() {
        manager.DataFile = {};
        manager.InformationFile = {};
        manager.ReadInformation(1);
        manager.DataFile = dataFiles;
        manager.InformationFile = informationFiles;
        manager.information = {};
        manager.datas = {};
        manager.informations = {};
        manager.achievementNames = {};
        world.End();
    }
};

// More settings than one hash holds, still fixed by the input.
struct Draws {
    std::uint64_t state;
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
    std::int32_t Counter() {
        static const std::int32_t kValues[] = {0, 1, 2, 3, 5, 10, 100, 583, 10000, -1,
                                               std::numeric_limits<std::int32_t>::max(),
                                               std::numeric_limits<std::int32_t>::min()};
        const std::uint64_t pick = Next();
        return pick & 1 ? static_cast<std::int32_t>(pick >> 32) : kValues[(pick >> 1) % std::size(kValues)];
    }
    float Progress() {
        static const float kValues[] = {0.0f, 1.0f, 291.5f, 583.0f, 600.0f, -1.0f,
                                        std::numeric_limits<float>::infinity(),
                                        std::numeric_limits<float>::quiet_NaN()};
        return kValues[Next() % std::size(kValues)];
    }
};

bool WholeInt32(const std::string& text, std::int32_t& out) {
    if (text.empty() || text[0] == '+' || text[0] == ' ' || (text[0] >= '\t' && text[0] <= '\r')) return false;
    try {
        std::size_t used = 0;
        const long long v = std::stoll(text, &used);
        if (used != text.size() || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        out = static_cast<std::int32_t>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The lines a rank file gives: up to and including the first whose first field is empty.
std::vector<std::vector<std::string>> LinesOf(std::string_view text) {
    std::vector<std::vector<std::string>> out;
    for (std::string_view line : engine::TextAsset::SplitLines(text)) {
        out.push_back(engine::TextAsset::SplitTabs(line));
        if (out.back()[0].empty()) break;
    }
    return out;
}

bool InGauge(float v, float m) { return std::isnan(v) || (v >= 0.0f && v <= m); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Achievements fixture;
    AchievementDataManager& a = fixture.manager;
    engine::MemoryStore& store = fixture.world.Store();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\f'), input.size());
    const std::string_view dataText = input.substr(0, split);
    const std::string_view informationText = split < input.size() ? input.substr(split + 1) : std::string_view();
    const std::uint64_t h = HashOf(input);
    Draws draw{h};
    fixture.world.Begin(h);

    // The input's files are rank `rank` of `ranks`; the other ranks have none.
    const int ranks = draw.Range(0, AchievementDataManager::MaxRank);
    const int rank = draw.Range(1, AchievementDataManager::MaxRank);
    a.DataFile.clear();
    a.InformationFile.clear();
    for (int r = 1; r <= ranks; ++r) {
        a.DataFile.push_back("ranks/Data" + std::to_string(r) + ".tsv");
        a.InformationFile.push_back("ranks/Information" + std::to_string(r) + ".tsv");
    }
    fixture.world.Res().SetMemoryText("ranks/Data" + std::to_string(rank) + ".tsv", std::string(dataText));
    fixture.world.Res().SetMemoryText("ranks/Information" + std::to_string(rank) + ".tsv",
                                      std::string(informationText));

    // Counters and stored values as a store restored from anywhere may hold
    // them, each key present or not by a draw: a write to the store costs
    // more than a check of one counter, and over a run every key comes up.
    std::uint64_t present = draw.Next();
    const auto drawn = [&] {
        if (present == 1) present = draw.Next() | (1ull << 63);
        const bool yes = present & 1;
        present >>= 1;
        return yes;
    };
    present |= 1ull << 63;
    for (std::string_view key : Key::All)
        if (key != Key::AchievementDate && drawn()) store.SetInt(key, draw.Counter());
    for (std::string_view key : {zanbel::SaveDataKey::TotalScore, zanbel::SaveDataKey::TotalCorrectAnswer,
                                 zanbel::SaveDataKey::TotalClear})
        if (drawn()) store.SetInt(key, draw.Counter());
    for (std::string_view key : zanbel::AchievementValueSaveData::All)
        if (drawn()) store.SetFloat(key, draw.Progress());
    const int readRank = draw.Range(0, 3) == 0 ? draw.Range(-2, AchievementDataManager::MaxRank + 2) : rank;
    const int maxRank = draw.Range(0, 3) == 0 ? draw.Range(-2, AchievementDataManager::MaxRank + 2) : rank;
    store.SetInt(Key::AchievementMaxNumber, maxRank);

    a.SetAchievementData(readRank);
    FUZZ_CHECK(store.GetInt(Key::AchievementNumber) == readRank);
    const bool ours = (readRank < 1 ? 1 : readRank) == rank && rank <= ranks;
    FUZZ_CHECK(a.datas == (ours ? LinesOf(dataText) : std::vector<std::vector<std::string>>()));
    FUZZ_CHECK(a.informations == (ours ? LinesOf(informationText) : std::vector<std::vector<std::string>>()));
    FUZZ_CHECK(a.GetList() == a.datas);

    // Line i of the information file is threshold i, read as far as the rank reads.
    const int lines = AchievementDataManager::InformationLineCount(readRank < 2 ? 1 : readRank);
    for (int i = 0; i < AchievementDataManager::InformationFieldCount; ++i) {
        std::int32_t expected = 0;
        if (i < lines && static_cast<std::size_t>(i) < a.informations.size()) {
            const auto& fields = a.informations[static_cast<std::size_t>(i)];
            std::int32_t v = 0;
            if (fields.size() >= 2 && WholeInt32(fields[1], v)) {
                const long long scaled = i == 8 ? static_cast<long long>(v) * 100 : v;
                expected = static_cast<std::int32_t>(std::clamp<long long>(
                    scaled, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
            }
        }
        FUZZ_CHECK(a.information.*AchievementDataManager::InformationField(i) == expected);
    }

    const float m = a.maxGaugeValue;
    for (float v : a.GetAchievementValue()) FUZZ_CHECK(InGauge(v, m));
    // Every value of the rank read and of one other rank, in the table or off it.
    for (int r : {readRank, draw.Range(-1, AchievementDataManager::MaxRank + 1)}) {
        for (int number = -1; number <= AchievementDataManager::AchievementCount + 1; ++number)
            (void)a.GetRankNumberValue(r, number);
        (void)a.GetMinUsedItemCountValue(r);
    }

    a.CheckAchievements();
    for (float v : a.GetAchievementValue()) FUZZ_CHECK(InGauge(v, m));
    FUZZ_CHECK(a.GetAchievementList().size() <= static_cast<std::size_t>(AchievementDataManager::AchievementCount));
    for (const std::string& name : a.GetAchievementList()) FUZZ_CHECK(!name.empty());

    fixture.End();
    zanbel::fuzz::CheckPutBack(h, fixture.fresh, fixture.Fingerprint());
    return 0;
}
