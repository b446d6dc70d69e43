// The quiz bank is read again at the start of every play, and the seen-quiz
// record is loaded then and written at the end. These measure both against
// what they cannot go below: reading the same files and splitting them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/TextAsset.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "quiz/QuizData.h"

namespace {

namespace fs = std::filesystem;

constexpr int BankRows = 20000;
constexpr int SeenEntries = 5000;
const std::vector<std::string> BankFiles = {"quiz/quiz_a.tsv", "quiz/quiz_b.tsv", "quiz/quiz_c.tsv"};

// A line shaped like a shipped question: Japanese text of typical length,
// every column filled as the files fill them.
std::string QuizLine(int number) {
    const std::string n = std::to_string(number);
    const char* genres[] = {"歴史", "地理", "科学", "生き物", "スポーツ"};
    const bool multi = number % 9 == 0;
    return n + "\t" + genres[number % 5] + "\t\t" + std::to_string(1 + number % 4) +
           "\t次のうち、日本で最も長い川として知られているものはどれでしょう？（問" + n + "）\t4\t信濃川\t利根川\t石狩川\t天塩川\t" +
           "解説の文章がここに入ります。\t" + (multi ? "2" : "1") + "\t" + (number % 7 == 0 ? "pic" + n : "") + "\t" +
           (multi ? "2" : "") + "\t\t" + (number % 3 ? "0." + std::to_string(10 + number % 89) : "");
}

// The 20,000-row bank as three files under a temporary asset folder, removed at exit.
struct GeneratedFolder {
    fs::path path;
    ~GeneratedFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

const fs::path& BankFolder() {
    static const GeneratedFolder folder{[] {
        fs::path dir = fs::temp_directory_path() / ("zanbel-bench-bank-" + std::to_string(::getpid()));
        fs::create_directories(dir / "quiz");
        int number = 1;
        for (std::size_t f = 0; f < BankFiles.size(); ++f) {
            std::ofstream out(dir / BankFiles[f], std::ios::binary);
            const int rows = BankRows / 3 + (f == 0 ? BankRows % 3 : 0);
            for (int i = 0; i < rows; ++i) out << QuizLine(number++) << "\r\n";
        }
        return dir;
    }()};
    return folder.path;
}

struct BankRun {
    engine::Application app;
    zanbel::QuizData* bank = nullptr;

    explicit BankRun(const fs::path& assetRoot) : app(Config(assetRoot)) {
        app.Scenes().Register("Persistent", [this](engine::Scene& s) {
            bank = &s.Root().AddChild("QuizData").AddComponent<zanbel::QuizData>();
        });
        app.Scenes().LoadScene("Persistent");
        app.Step(1.0f / 60.0f);
    }
    static engine::AppConfig Config(const fs::path& assetRoot) {
        engine::AppConfig c;
        c.assetRoot = assetRoot.string();
        return c;
    }
};

// What a bank read cannot go below: load the same files, split lines and tabs.
std::size_t ReadAndSplit(const engine::Resources& res) {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& path : BankFiles) {
        auto text = res.LoadText(path);
        if (!text) continue;
        for (std::string_view line : text->Lines()) rows.push_back(engine::TextAsset::SplitTabs(line));
    }
    return rows.size();
}

void BM_ReadAndSplitBaseline(benchmark::State& state) {
    BankRun run(BankFolder());
    for (auto _ : state) benchmark::DoNotOptimize(ReadAndSplit(run.app.Res()));
    state.SetItemsProcessed(state.iterations() * BankRows);
}
BENCHMARK(BM_ReadAndSplitBaseline)->Unit(benchmark::kMillisecond);

// QuizData::Read, with the baseline run beside it in every iteration so that
// "ratio" compares the two under the same machine load.
void BM_QuizBankRead(benchmark::State& state) {
    BankRun run(BankFolder());
    using Clock = std::chrono::steady_clock;
    double bankSeconds = 0, baselineSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(ReadAndSplit(run.app.Res()));
        const auto t1 = Clock::now();
        const int rows = run.bank->Read();
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(rows);
        if (rows != BankRows) state.SkipWithError("bank did not read every row");
        const double bank = std::chrono::duration<double>(t2 - t1).count();
        bankSeconds += bank;
        baselineSeconds += std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(bank);
    }
    state.SetItemsProcessed(state.iterations() * BankRows);
    state.counters["baseline_ms"] = benchmark::Counter(baselineSeconds * 1000.0 / static_cast<double>(state.iterations()));
    state.counters["ratio"] = baselineSeconds > 0 ? bankSeconds / baselineSeconds : 0.0;
}
BENCHMARK(BM_QuizBankRead)->UseManualTime()->Unit(benchmark::kMillisecond);

// A bank of 5,000 questions, every one answered once.
struct SeenRun : BankRun {
    SeenRun() : BankRun(fs::temp_directory_path()) {
        std::string text;
        for (int i = 0; i < SeenEntries; ++i) text += QuizLine(10000 + i) + "\n";
        bank->SetDataFileAssets({engine::TextAsset("seen.tsv", std::move(text))});
        bank->Read();
        for (int i = 0; i < SeenEntries; ++i) {
            bank->currentRandomIndex = i;
            bank->AddSeenQuizList(i % 3 != 0);
        }
    }
};

void BM_SeenQuizSave5000(benchmark::State& state) {
    SeenRun run;
    for (auto _ : state) run.bank->SaveSeenQuizzes();
    state.SetItemsProcessed(state.iterations() * SeenEntries);
    state.counters["json_bytes"] = static_cast<double>(run.app.Store().GetString("SeenQuizJson").size());
}
BENCHMARK(BM_SeenQuizSave5000)->Unit(benchmark::kMicrosecond);

void BM_SeenQuizLoad5000(benchmark::State& state) {
    SeenRun run;
    run.bank->SaveSeenQuizzes();
    for (auto _ : state) {
        run.bank->SeenQuizzes().DeleteSeenQuizList();
        run.bank->SeenQuizzes().LoadSeenQuizList();
    }
    state.SetItemsProcessed(state.iterations() * SeenEntries);
}
BENCHMARK(BM_SeenQuizLoad5000)->Unit(benchmark::kMicrosecond);

}  // namespace
