// Building and reading the cloud backup text of a well-played store, next to a
// plain split of the same text on its three separators, so the checks' cost
// shows against the bare walk over the bytes in the same run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "common/SaveDataKey.h"
#include "engine/storage/PersistentStore.h"
#include "home/CloudBackupText.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"

namespace {

using zanbel::CloudBackupText;

// Every key present; a seen-quiz record of 2000 quizzes, the largest value.
const engine::MemoryStore& PlayedStore() {
    static engine::MemoryStore store = [] {
        engine::MemoryStore s;
        int n = 0;
        // Each number within its key's rule, so the text is one a restore takes.
        for (const auto& entry : zanbel::SaveDataKey::Table) s.SetInt(entry.key, std::min(entry.rule.max, ++n * 37));
        s.SetString(zanbel::SaveDataKey::Version, "1.0.0");
        s.SetString(zanbel::SaveDataKey::HumanTitle, "名人");
        s.SetString(zanbel::SaveDataKey::TitleText, "名人");
        std::string json = R"({"version":2,"seen":{)";
        for (int q = 1; q <= 2000; ++q) json += (q > 1 ? "," : "") + ("\"" + std::to_string(q) + "\":" + std::to_string(q % 7));
        json += "}}";
        s.SetString(zanbel::SaveDataKey::SeenQuizJson, json);
        for (std::string_view key : zanbel::AchievementSaveDataKey::All)
            s.SetInt(key, std::min(zanbel::AchievementSaveDataKey::Rule(key).max, ++n * 11));
        for (std::string_view key : zanbel::AchievementValueSaveData::All) s.SetFloat(key, 583.0f / static_cast<float>(++n));
        return s;
    }();
    return store;
}

void BM_BackupBuild(benchmark::State& state) {
    const auto& store = PlayedStore();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = CloudBackupText::Build(store);
        bytes += text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_BackupBuild);

void BM_BackupParse(benchmark::State& state) {
    const std::string text = CloudBackupText::Build(PlayedStore());
    for (auto _ : state) {
        auto staged = CloudBackupText::Parse(text);
        if (!staged) state.SkipWithError("the text was refused");
        benchmark::DoNotOptimize(staged);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_BackupParse);

// The baseline: the same text cut at every "|", "^" and "~" into views.
void BM_PlainSplit(benchmark::State& state) {
    const std::string text = CloudBackupText::Build(PlayedStore());
    std::vector<std::string_view> parts;
    for (auto _ : state) {
        parts.clear();
        std::size_t start = 0;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == '|' || text[i] == '^' || text[i] == '~') {
                parts.emplace_back(text.data() + start, i - start);
                start = i + 1;
            }
        parts.emplace_back(text.data() + start, text.size() - start);
        benchmark::DoNotOptimize(parts.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_PlainSplit);

}  // namespace
