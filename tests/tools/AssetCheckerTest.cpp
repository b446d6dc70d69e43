#include "checker/AssetChecker.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using zanbel::checker::AssetCounts;
using zanbel::checker::CheckAssets;
using zanbel::checker::Problem;

namespace {

const fs::path FixtureRoot = fs::path(ZANBEL_SOURCE_DIR) / "tests/tools/fixtures";

std::string Describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p.file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
    return out.empty() ? "  (none)\n" : out;
}

// A scratch asset folder: the valid fixture, its picture, and optionally one
// fault folder copied over it.
class AssetFolder {
public:
    explicit AssetFolder(const std::string& overlay = "") {
        dir = fs::temp_directory_path() /
              ("zanbel-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir);
        fs::copy(FixtureRoot / "valid", dir, fs::copy_options::recursive);
        // The picture is written here rather than kept as a binary fixture.
        fs::create_directories(dir / "QuizImages");
        for (const char* name : {"cat.png", "kitten.png"}) {
            std::ofstream png(dir / "QuizImages" / name, std::ios::binary);
            png.write("\x89PNG\r\n\x1a\n\0\0\0\0", 12);
        }
        if (!overlay.empty())
            fs::copy(FixtureRoot / overlay, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~AssetFolder() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    fs::path dir;

private:
    static inline int counter = 0;
};

TEST(AssetChecker, ValidFolderHasNoProblemsAndIsCounted) {
    AssetFolder folder;
    AssetCounts counts;
    const auto problems = CheckAssets(folder.dir, &counts);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    EXPECT_EQ(counts.quizFiles, 2);
    EXPECT_EQ(counts.questions, 6);
    EXPECT_EQ(counts.retiredQuestions, 1);
    EXPECT_EQ(counts.titleRanges, 3);
    EXPECT_EQ(counts.ranks, 2);
    EXPECT_EQ(counts.roulettePrizes, 42);
}

TEST(AssetChecker, MissingFolderIsOneProblem) {
    const auto problems = CheckAssets(FixtureRoot / "no-such-folder");
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].message, "asset folder not found");
}

struct Expected {
    const char* file;
    int line;
    const char* fragment;
};

struct FaultCase {
    const char* overlay;
    std::vector<Expected> expected;  // exactly these problems, in order
};

void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.overlay; }

class AssetCheckerFault : public testing::TestWithParam<FaultCase> {};

TEST_P(AssetCheckerFault, NamesFileLineAndFault) {
    const FaultCase& c = GetParam();
    AssetFolder folder(c.overlay);
    const auto problems = CheckAssets(folder.dir);
    ASSERT_EQ(problems.size(), c.expected.size()) << Describe(problems);
    for (std::size_t i = 0; i < problems.size(); ++i) {
        EXPECT_EQ(problems[i].file, c.expected[i].file) << Describe(problems);
        EXPECT_EQ(problems[i].line, c.expected[i].line) << Describe(problems);
        EXPECT_NE(problems[i].message.find(c.expected[i].fragment), std::string::npos)
            << "expected '" << c.expected[i].fragment << "' in: " << problems[i].message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Fixtures, AssetCheckerFault,
    testing::Values(
        FaultCase{"quiz-missing-column", {{"quiz/a.tsv", 2, "has 15 columns"}}},
        FaultCase{"quiz-duplicate-number", {{"quiz/b.tsv", 1, "quiz number 3 is already used at quiz/a.tsv:3"}}},
        FaultCase{"quiz-picture-missing", {{"quiz/a.tsv", 5, "picture QuizImages/dog.png not found"}}},
        // Line 2 repeats a question with its choices reordered; line 3 shares its
        // text and choices with another picture question but shows another picture.
        FaultCase{"quiz-repeated-question", {{"quiz/b.tsv", 2, "same question and choices as quiz/a.tsv:1"}}},
        FaultCase{"quiz-after-end-marker",
                  {{"quiz/a.tsv", 7, "2 line(s) after the end marker on line 6 are never read"},
                   {"quiz/b.tsv", 1, "never read: the bank ends at quiz/a.tsv:6"}}},
        FaultCase{"quiz-bad-fields",
                  {{"quiz/a.tsv", 1, "difficulty '5'"},
                   {"quiz/a.tsv", 2, "type '3'"},
                   {"quiz/a.tsv", 3, "correct rate '1.5'"},
                   {"quiz/a.tsv", 4, "1 to 3 correct choices, not '4'"},
                   {"quiz/a.tsv", 5, "choice 'ネコ' appears twice"}}},
        // Quiz 9's answer is quiz 7's question and the other way round; quiz 10
        // names its own answer; quiz 8 names quiz 4's answer, an allowed pair.
        FaultCase{"quiz-answer-leak",
                  {{"QuizAnswerLeaks.tsv", 4, "the pair 4 8 is already allowed on line 2"},
                   {"QuizAnswerLeaks.tsv", 5, "the pair 9 9 has no reason"},
                   {"quiz/b.tsv", 3, "quiz 9: the question gives away 'いっせきにちょう', the correct answer of quiz 7 (quiz/b.tsv:1)"},
                   {"quiz/b.tsv", 1, "quiz 7: the question gives away '一石二鳥', the correct answer of quiz 9"},
                   {"quiz/b.tsv", 4, "quiz 10: the question contains its own correct answer 'ハクチョウ'"},
                   {"QuizAnswerLeaks.tsv", 3, "the pair 7 3 gives nothing away any more"},
                   {"QuizAnswerLeaks.tsv", 5, "the pair 9 9 gives nothing away any more"}}},
        FaultCase{"title-overlap", {{"TitleName.tsv", 3, "scores 200-250 also fall in the range on line 2"}}},
        FaultCase{"title-start-not-lowest", {{"TitleName.tsv", 4, "not the lowest range (line 2 is lower)"}}},
        FaultCase{"rank-one-constraint", {{"achievement/Rank01Information.tsv", 14, "must be 0 at rank 1"}}},
        FaultCase{"rank-thresholds",
                  {{"achievement/Rank02Information.tsv", 3, "clearCount 3 does not rise above rank 1's 3"},
                   {"achievement/Rank02Information.tsv", 14, "imageQuizCorrect 0 must be positive"}}},
        FaultCase{"roulette-bad-prizes",
                  {{"RouletteRewardSetting.tsv", 4, "item type '6'"},
                   {"RouletteRewardSetting.tsv", 10, "Monday sector 1 is already given on line 9"},
                   {"RouletteRewardSetting.tsv", 0, "Monday has no prize for sector 2"}}}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        std::string name = info.param.overlay;
        for (char& ch : name)
            if (ch == '-') ch = '_';
        return name;
    });

// The files the checker scans are found by name, so a folder without them is
// reported file by file rather than passing as empty.
TEST(AssetChecker, MissingFilesAreEachReported) {
    AssetFolder folder;
    fs::remove(folder.dir / "TitleName.tsv");
    fs::remove(folder.dir / "achievement/Rank02Information.tsv");
    fs::remove_all(folder.dir / "quiz");
    const auto problems = CheckAssets(folder.dir);
    ASSERT_EQ(problems.size(), 3u) << Describe(problems);
    EXPECT_EQ(problems[0].file, "quiz");
    EXPECT_EQ(problems[1].file, "TitleName.tsv");
    EXPECT_EQ(problems[2].file, "achievement/Rank02Information.tsv");
}

// A bank whose only normal questions are hard leaves nothing to ask while the
// difficulty item is on; the play's search for a question would not end.
TEST(AssetChecker, BankWithoutEasyQuestionsIsReported) {
    AssetFolder folder;
    fs::remove(folder.dir / "quiz/b.tsv");
    std::ifstream in(folder.dir / "quiz/a.tsv");
    std::string text, line;
    int n = 0;
    while (std::getline(in, line))
        if (++n == 3 || n == 4) text += line + "\n";  // a difficulty-3 question and the multi-answer one
    in.close();
    std::ofstream(folder.dir / "quiz/a.tsv") << text;
    const auto problems = CheckAssets(folder.dir);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].file, "quiz");
    EXPECT_NE(problems[0].message.find("while the difficulty item is on"), std::string::npos);
}

struct ToolRun {
    int status = -1;
    std::string output;
};

ToolRun RunTool(const fs::path& dir) {
    const std::string command =
        (fs::path(ZANBEL_BINARY_DIR) / "zanbel-tool").string() + " check-assets '" + dir.string() + "' 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(CheckAssetsCommand, PrintsFileLineMessageAndFails) {
    AssetFolder folder("quiz-after-end-marker");
    const ToolRun run = RunTool(folder.dir);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("\nquiz/a.tsv:7: 2 line(s) after the end marker on line 6 are never read\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\nquiz/b.tsv:1: "), std::string::npos) << run.output;
}

TEST(CheckAssetsCommand, CleanFolderPrintsSummaryAndSucceeds) {
    AssetFolder folder;
    const ToolRun run = RunTool(folder.dir);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("check-assets: ok: 6 questions (1 retired) in 2 quiz files, 3 title ranges, 2 ranks, "
                              "42 roulette prizes"),
              std::string::npos)
        << run.output;
}

}  // namespace
