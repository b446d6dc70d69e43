#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace zanbel::checker {

// One fault in a shipped file. `file` is relative to the asset folder with '/'
// separators; `line` counts from 1, and 0 stands for the file as a whole.
struct Problem {
    std::string file;
    int line = 0;
    std::string message;
    // The check that found it and what it found it in ("clock 30155"), for
    // the list of known findings (QuizCheckPending.tsv); empty for checks
    // that list nothing there.
    std::string pendingKey;
};

// What a run looked at, for the one-line summary of a clean run.
struct AssetCounts {
    int quizFiles = 0;
    int questions = 0;         // rows of type 1 or 2 before the end marker
    int retiredQuestions = 0;  // rows of type 0: kept in the bank, never asked
    int titleRanges = 0;
    int ranks = 0;
    int roulettePrizes = 0;
};

// Validates the content files of an asset folder: the quiz files, the title
// file, the rank files, the roulette prizes and the credits page. The game's
// own checks are few (the quiz bank holds each row to the row rules of
// quiz/QuizRowRules.h, which the checker applies too, and never asks a row
// that breaks one), so every fault that would show up as a wrong text, an
// unreachable question or an achievement that can never (or always) be
// completed is caught here instead.
class AssetChecker {
public:
    explicit AssetChecker(std::filesystem::path assetDir);

    // Runs every check once; later calls do nothing.
    void Run();

    // The faults, less those the list of known findings holds.
    const std::vector<Problem>& Problems() const { return problems; }
    // The faults that the list of known findings holds: reported, not failed.
    const std::vector<Problem>& Pending() const { return pending; }
    // What the statistical checks measured, a line each (for the report).
    const std::vector<std::string>& Notes() const { return notes; }
    const AssetCounts& Counts() const { return counts; }

private:
    void CheckQuizFiles();
    void CheckRubyMarkup(const std::string& file, int line, const std::vector<std::string>& row);
    void CheckClockValues(const std::string& file, int line, long long number, const std::vector<std::string>& row);
    void CheckAnswerLeaks();
    void CheckChoiceLengths();
    void ReadPendingList();
    void SettlePending();
    void CheckTitleFile();
    void CheckRankFiles();
    void CheckRouletteFile();
    void CheckCreditsPage();

    // The text of a file, checked for encoding unless the caller checks it
    // line by line; false (with a problem) when unreadable.
    bool ReadText(const std::string& relative, std::string& text, bool checkEncoding = true);
    void Report(const std::string& file, int line, std::string message, std::string pendingKey = {});

    // What the leak check needs of every question that can be asked.
    struct AskedQuestion {
        long long number = 0;
        std::string file;
        int line = 0;
        std::vector<std::string> answers;  // the correct choices, plain text
        // Plain text with the readings after it: a reading names its word as
        // plainly as the word does.
        std::string question, explanation;
        std::string genre;
        std::vector<std::string> choices;  // plain text, in column order
        int correctCount = 1;              // correct choices (the first ones)
    };
    struct PendingEntry {
        int line = 0;
        bool used = false;
    };

    std::filesystem::path assetDir;
    std::vector<AskedQuestion> asked;
    std::vector<Problem> problems;
    std::vector<Problem> pending;
    std::vector<std::string> notes;
    std::map<std::string, PendingEntry> pendingList;  // key -> its line in the list of known findings
    AssetCounts counts;
    bool done = false;
};

// Checks the asset folder and returns every problem found, in file order
// (the known findings and the notes too, when asked for).
std::vector<Problem> CheckAssets(const std::filesystem::path& assetDir, AssetCounts* counts = nullptr,
                                 std::vector<Problem>* pending = nullptr, std::vector<std::string>* notes = nullptr);

}  // namespace zanbel::checker
