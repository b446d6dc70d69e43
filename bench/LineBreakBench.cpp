// The line breaker lays out the question and the result list again and
// again; with phrases it asks the analyser once per text and then reads its
// cache. These break 500 of the bank's questions and explanations at the
// play's question width: with phrases (cache warm, and an empty cache each
// pass) against the same breaker without phrases, in the same run.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"
#include "quiz/QuizData.h"

namespace {

std::vector<std::string> BankTexts() {
    std::vector<std::string> out;
    for (const char* name : {"quiz_a.tsv", "quiz_b.tsv", "quiz_c.tsv", "quiz_d.tsv", "quiz_e.tsv"}) {
        std::ifstream in(std::filesystem::path(ZANBEL_ASSET_DIR) / "quiz" / name);
        for (std::string line; std::getline(in, line);) {
            std::vector<std::string> f;
            std::stringstream row(line);
            for (std::string field; std::getline(row, field, '\t');) f.push_back(field);
            for (int k : {zanbel::QuizData::QuestionIndex, zanbel::QuizData::RemarksIndex})
                if (static_cast<std::size_t>(k) < f.size() && !f[k].empty() && out.size() < 500) out.push_back(f[k]);
        }
    }
    return out;
}

void BreakAll(benchmark::State& state, const engine::LineBreaker& breaker, const std::vector<std::string>& texts) {
    const engine::FixedFontMetrics metrics;
    std::size_t lines = 0;
    for (const std::string& t : texts) lines += breaker.Break(t, 912, 56, metrics).size();
    benchmark::DoNotOptimize(lines);
    state.counters["texts"] = static_cast<double>(texts.size());
}

void BM_BreakBankWithoutPhrases(benchmark::State& state) {
    const auto texts = BankTexts();
    const engine::LineBreaker breaker(engine::LineBreaker::Phrases::None);
    for (auto _ : state) BreakAll(state, breaker, texts);
}
BENCHMARK(BM_BreakBankWithoutPhrases)->Unit(benchmark::kMillisecond);

void BM_BreakBankWithPhrasesCached(benchmark::State& state) {
    const auto texts = BankTexts();
    const engine::LineBreaker breaker;
    BreakAll(state, breaker, texts);  // fills the cache
    for (auto _ : state) BreakAll(state, breaker, texts);
}
BENCHMARK(BM_BreakBankWithPhrasesCached)->Unit(benchmark::kMillisecond);

void BM_BreakBankWithPhrasesFirstTime(benchmark::State& state) {
    const auto texts = BankTexts();
    for (auto _ : state) {
        const engine::LineBreaker breaker;  // an empty cache; the dictionary stays loaded
        BreakAll(state, breaker, texts);
    }
}
BENCHMARK(BM_BreakBankWithPhrasesFirstTime)->Unit(benchmark::kMillisecond);

}  // namespace
