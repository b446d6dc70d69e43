#include "checker/AssetChecker.h"
#include "engine/ui/Utf8.h"
#include "items/ItemData.h"
#include "quiz/QuizData.h"
#include "quiz/QuizRowRules.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string_view>
#include <system_error>

#include "engine/assets/TextAsset.h"
#include "engine/core/PrintableText.h"

namespace zanbel::checker {

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- file names

constexpr const char* QuizFolder = "quiz";
constexpr const char* QuizPictureFolder = "QuizImages";
constexpr const char* TitleFile = "TitleName.tsv";
constexpr const char* RankFolder = "achievement";
constexpr const char* RouletteFile = "RouletteRewardSetting.tsv";
constexpr const char* CreditsPage = "credits/index.html";
constexpr const char* LeakAllowFile = "QuizAnswerLeaks.tsv";

// ---------------------------------------------------------------- quiz rows

constexpr std::size_t QuizColumns = 16;
constexpr int NumberIndex = 0;
constexpr int GenreIndex = 1;
constexpr int DifficultyIndex = 3;
constexpr int QuestionIndex = 4;
constexpr int AnswerIndex = 6;
constexpr int ChoiceCount = 4;
constexpr int ExplanationIndex = 10;
constexpr int TypeIndex = 11;
constexpr int ImageIndex = 12;
constexpr int CorrectCountIndex = 13;
constexpr int CorrectRateIndex = 15;
// Shorter answers ("3点", "赤", "鉄") turn up everywhere without telling anything.
constexpr std::size_t LeakMinimumLength = 4;

// The highest difficulty the two difficulty items admit (the inventory's defaults).
const int MaxDifficultyWithItem = ItemData().MaxDifficulty();
const int MaxDifficultyWithItemPlus = ItemData().MaxDifficultyPlus();

// ---------------------------------------------------------------- ranks

constexpr int MaxRanks = 16;          // progress keys exist for ranks 1 to 16
constexpr int MaxAchievements = 15;   // progress values per rank
constexpr int InformationLines = 22;
// A run of correct answers cannot outlast one play: the clear number (5)
// regular answers plus the chance question.
constexpr int LongestRun = 6;

struct ThresholdLine {
    const char* name;
    int achievement;  // the achievement whose target or text the line sets
    bool lifetime;    // its counter only ever grows, so later ranks must ask for more
};

constexpr std::array<ThresholdLine, InformationLines> Thresholds = {{
    {"continuesClearNumber", 2, false},
    {"continuesClearCount", 2, true},
    {"clearCount", 4, true},
    {"totalCount", 5, true},
    {"totalPlayCount", 7, true},
    {"perfectCount", 8, true},
    {"continuousPlayCount", 9, false},
    {"totalPoint", 11, true},
    {"answerTime", 13, false},
    {"correctAnswerTime", 13, true},
    {"totalPlay", 14, true},
    {"onePlayLimit", 15, false},
    {"onePlayLimitCount", 15, true},
    {"imageQuizCorrect", 3, true},
    {"notContinueClear", 6, true},
    {"shareCount", 12, true},
    {"zanbelChanceCorrectCount", 9, true},
    {"revengeCount", 10, true},
    {"multiAnswerQuizCorrectCount", 12, true},
    {"resisteredRankingCount", 7, true},
    {"usedItemTotalCount", 14, false},
    {"usedItemEachCount", 0, false},
}};

// Whether a threshold line drives an achievement (or a rule of play) at a rank.
bool LineInUse(int line, int rank) {
    switch (line) {
        case 4:
        case 10: return rank <= 4;
        case 6: return rank <= 2;
        case 13:
        case 14: return rank >= 2;
        case 15: return rank == 2 || rank == 3;
        case 16: return rank >= 3;
        case 17: return rank >= 3 && rank <= 6;
        case 18: return rank >= 4;
        case 19: return rank == 5 || rank == 6;
        case 20: return rank == 5 || rank == 6 || rank >= 11;
        case 21: return false;
        default: return true;
    }
}

// ---------------------------------------------------------------- roulette

constexpr int RouletteSectors = 6;
constexpr int ItemTypes = 6;
constexpr std::array<std::string_view, 7> Weekdays = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// ---------------------------------------------------------------- helpers

bool ParseInt(std::string_view text, long long& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && value >= INT32_MIN && value <= INT32_MAX;
}

// A decimal number with an optional point ("0.72", "1", ".5"); no exponent, sign or words.
bool ParseRate(std::string_view text, double& value) {
    if (text.empty() || text == ".") return false;
    if (std::count(text.begin(), text.end(), '.') > 1) return false;
    for (char c : text)
        if (c != '.' && (c < '0' || c > '9')) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The length of the valid UTF-8 prefix of text (strict: no overlong forms, no surrogates).
std::size_t ValidUtf8Prefix(std::string_view text) { return engine::Utf8::ValidPrefix(text); }

std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// A field as it may be shown in a message: at most MaxFieldChars characters
// (then "…"), escaped as every message built from outside text is, so that a
// file cannot move the cursor, recolour or retitle the terminal that prints
// the checker's report.
constexpr std::size_t MaxFieldChars = 40;
constexpr std::size_t MaxMessageChars = 300;

std::string Printable(std::string_view text, std::size_t maxChars) { return engine::PrintableText(text, maxChars); }

std::string Quote(std::string_view text) { return "'" + Printable(text, MaxFieldChars) + "'"; }

bool IsRegularFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsPng(const fs::path& path) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    if (!in.read(head, sizeof head)) return false;
    return std::equal(std::begin(head), std::end(head), std::begin(Signature),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// A picture name must stay inside the picture folder.
bool IsSafePictureName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        const std::string_view part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// The difficulty the bank derives for a row, by the bank's own rule.
int EffectiveDifficulty(const std::vector<std::string>& row) {
    static const QuizData bank;
    return bank.EffectiveDifficulty(row);
}

// Counts the lines after index `from` that hold any text, and the first of them.
int CountTextLines(const std::vector<std::string_view>& lines, std::size_t from, int& firstLine) {
    int n = 0;
    firstLine = 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        if (n++ == 0) firstLine = static_cast<int>(i) + 1;
    }
    return n;
}

}  // namespace

// ---------------------------------------------------------------- AssetChecker

AssetChecker::AssetChecker(fs::path dir) : assetDir(std::move(dir)) {}

void AssetChecker::Run() {
    if (done) return;
    done = true;
    std::error_code ec;
    if (!fs::is_directory(assetDir, ec)) {
        Report(assetDir.generic_string(), 0, "asset folder not found");
        return;
    }
    CheckQuizFiles();
    CheckAnswerLeaks();
    CheckTitleFile();
    CheckRankFiles();
    CheckRouletteFile();
    CheckCreditsPage();
}

void AssetChecker::Report(const std::string& file, int line, std::string message) {
    // Fields are quoted short already; this keeps whatever else a message
    // carries from a file (a picture name, a file name) just as safe to print.
    problems.push_back({Printable(file, MaxMessageChars), line, Printable(message, MaxMessageChars)});
}

bool AssetChecker::ReadText(const std::string& relative, std::string& text, bool checkEncoding) {
    const fs::path path = assetDir / relative;
    if (!IsRegularFile(path)) {
        Report(relative, 0, "file not found");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (!in && !in.eof()) {
        Report(relative, 0, "cannot be read");
        return false;
    }
    text = buffer.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        Report(relative, 1, "starts with a byte order mark; the first field would not read as written");
        text.erase(0, 3);
    }
    const std::size_t valid = checkEncoding ? ValidUtf8Prefix(text) : text.size();
    if (valid < text.size()) {
        const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + valid, '\n'));
        Report(relative, line, "is not valid UTF-8");
    }
    return true;
}

// ---------------------------------------------------------------- quiz files

void AssetChecker::CheckQuizFiles() {
    // The files the bank reads, in its order: its own list, so that the
    // checker and the game can never disagree about which files count.
    const std::vector<std::string> files = QuizData().DataFile;
    std::string listed;
    for (std::size_t k = 0; k < files.size(); ++k)
        listed += (k == 0 ? "" : k + 1 == files.size() ? " and " : ", ") + files[k];
    int present = 0;
    for (const std::string& rel : files) present += IsRegularFile(assetDir / rel) ? 1 : 0;
    if (present == 0) {
        Report(QuizFolder, 0, "no quiz files (the bank reads " + listed + ")");
        return;
    }
    counts.quizFiles = present;

    // A quiz file the bank does not list would pass every check and still
    // never be asked.
    std::vector<std::string> strays;
    std::error_code ec;
    for (fs::directory_iterator it(assetDir / QuizFolder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string rel = std::string(QuizFolder) + "/" + it->path().filename().string();
        if (it->path().extension() == ".tsv" && std::find(files.begin(), files.end(), rel) == files.end())
            strays.push_back(rel);
    }
    std::sort(strays.begin(), strays.end());
    for (const std::string& rel : strays)
        Report(rel, 0, "the game never reads this file: the bank is " + listed + " (QuizData's DataFile)");

    std::map<long long, std::string> numberSeen;    // quiz number -> where
    std::map<std::string, std::string> questionSeen;  // question and choices -> where
    std::string endMarker;  // where the bank ends, once found
    int regular = 0, regularWithItem = 0, regularWithItemPlus = 0, chanceCandidates = 0;

    for (const std::string& rel : files) {
        std::string text;
        // The rows are held to the encoding one by one, with their columns.
        if (!ReadText(rel, text, false)) continue;
        const auto lines = engine::TextAsset::SplitLines(text);
        if (lines.empty()) {
            Report(rel, 0, "file is empty");
            continue;
        }
        if (!endMarker.empty()) {
            int first = 0;
            if (int n = CountTextLines(lines, 0, first); n > 0)
                Report(rel, first, std::to_string(n) + " line(s) are never read: the bank ends at " + endMarker);
            continue;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int lineNo = static_cast<int>(i) + 1;
            const auto row = engine::TextAsset::SplitTabs(lines[i]);
            if (row[NumberIndex].empty()) {
                endMarker = Where(rel, lineNo);
                if (!lines[i].empty())
                    Report(rel, lineNo, "the quiz number is empty, so this line ends the bank");
                int first = 0;
                if (int n = CountTextLines(lines, i + 1, first); n > 0)
                    Report(rel, first,
                           std::to_string(n) + " line(s) after the end marker on line " +
                               std::to_string(lineNo) + " are never read");
                break;
            }

            long long number = 0;
            if (!ParseInt(row[NumberIndex], number)) {
                Report(rel, lineNo, "quiz number " + Quote(row[NumberIndex]) + " is not a whole number");
            } else if (number <= 0) {
                Report(rel, lineNo, "quiz number " + row[NumberIndex] + " must be positive");
            } else if (auto [it, added] = numberSeen.emplace(number, Where(rel, lineNo)); !added) {
                Report(rel, lineNo, "quiz number " + row[NumberIndex] + " is already used at " + it->second);
            }

            // Rows the rules below do not reach are still held to the encoding.
            auto checkEncoding = [&] {
                if (!QuizRowRules::IsUtf8(lines[i])) Report(rel, lineNo, "is not valid UTF-8");
            };
            if (row.size() != QuizColumns) {
                checkEncoding();
                Report(rel, lineNo,
                       "has " + std::to_string(row.size()) + " columns; a question needs " +
                           std::to_string(QuizColumns));
                continue;
            }

            long long type = -1;
            if (!ParseInt(row[TypeIndex], type) || type < 0 || type > 2) {
                checkEncoding();
                Report(rel, lineNo,
                       "type " + Quote(row[TypeIndex]) + " must be 1 (normal), 2 (multi-answer) or 0 (retired)");
                continue;
            }
            if (type == 0) {  // kept for its number, never asked
                checkEncoding();
                ++counts.retiredQuestions;
                continue;
            }
            ++counts.questions;

            if (row[GenreIndex].empty()) Report(rel, lineNo, "the genre is empty");
            long long difficulty = 0;
            if (!ParseInt(row[DifficultyIndex], difficulty) || difficulty < 1 || difficulty > 4)
                Report(rel, lineNo, "difficulty " + Quote(row[DifficultyIndex]) + " must be 1, 2, 3 or 4");
            if (row[QuestionIndex].empty()) Report(rel, lineNo, "the question text is empty");
            // The rules the bank holds every row to, from the one place both
            // read them: the game keeps such a row but never asks it.
            for (const QuizRowFault& fault : QuizRowRules::Check(row)) {
                const std::string& field = row[static_cast<std::size_t>(fault.column)];
                std::string message;
                switch (fault.kind) {
                    case QuizRowFault::Kind::TooLong:
                        message = QuizRowRules::ColumnName(fault.column) + " " + Quote(field) + " has " +
                                  std::to_string(fault.characters) + " characters; the screen shows " +
                                  std::to_string(fault.limit);
                        break;
                    case QuizRowFault::Kind::RepeatedChoice:
                        message = "choice " + Quote(field) + " appears twice";
                        break;
                    default: message = QuizRowRules::Describe(fault); break;
                }
                Report(rel, lineNo, message + " (the game never asks this question)");
            }

            std::set<std::string> choices;
            for (int k = 0; k < ChoiceCount; ++k) {
                const std::string& choice = row[AnswerIndex + k];
                if (choice.empty())
                    Report(rel, lineNo, "choice " + std::to_string(k + 1) + " is empty");
                else
                    choices.insert(choice);
            }

            const std::string& correct = row[CorrectCountIndex];
            long long correctCount = 0;
            if (type == 2) {
                if (!ParseInt(correct, correctCount) || correctCount < 1 || correctCount > 3)
                    Report(rel, lineNo,
                           "a multi-answer question needs 1 to 3 correct choices, not " + Quote(correct));
            } else if (!correct.empty() && correct != "1") {
                Report(rel, lineNo, "a normal question has one correct choice, not " + Quote(correct));
            }

            const std::string& rateText = row[CorrectRateIndex];
            double rate = 0.0;
            if (!rateText.empty() && (!ParseRate(rateText, rate) || rate > 1.0))
                Report(rel, lineNo, "correct rate " + Quote(rateText) + " must be empty or a number from 0 to 1");

            const std::string& picture = row[ImageIndex];
            if (!picture.empty()) {
                if (!IsSafePictureName(picture)) {
                    Report(rel, lineNo, "picture name " + Quote(picture) + " must stay inside " + QuizPictureFolder);
                } else {
                    std::string file = std::string(QuizPictureFolder) + "/" + picture;
                    if (fs::path(picture).extension().empty()) file += ".png";
                    if (!IsRegularFile(assetDir / file))
                        Report(rel, lineNo, "picture " + file + " not found");
                    else if (!IsPng(assetDir / file))
                        Report(rel, lineNo, "picture " + file + " is not a PNG picture");
                }
            }

            // The same text and choice set twice is a repeat, or a contradiction
            // when the first (correct) choice differs. Picture questions may share a
            // text such as "what is this?" and differ by their picture.
            std::string key = row[QuestionIndex] + '\t' + picture;
            for (const std::string& c : choices) key += '\t' + c;
            if (auto [it, added] = questionSeen.emplace(key, Where(rel, lineNo)); !added)
                Report(rel, lineNo, "same question and choices as " + it->second);

            const int effective = EffectiveDifficulty(row);
            if (type == 1 && effective != 4) {
                ++regular;
                if (effective <= MaxDifficultyWithItem) ++regularWithItem;
                if (effective <= MaxDifficultyWithItemPlus) ++regularWithItemPlus;
            }
            if (!picture.empty() || effective == 4 || type == 2) ++chanceCandidates;

            if (number > 0) {
                AskedQuestion q{number, rel, lineNo, {}, row[QuestionIndex], row[ExplanationIndex]};
                const long long shown = type == 2 ? std::clamp(correctCount, 0LL, 3LL) : 1;
                for (long long k = 0; k < shown; ++k) q.answers.push_back(row[AnswerIndex + k]);
                asked.push_back(std::move(q));
            }
        }
    }

    // The play searches the shuffled bank until a question fits; with none
    // that fits, the search would never end.
    if (counts.questions > 0) {
        if (regular == 0)
            Report(QuizFolder, 0, "no normal question of difficulty 1 to 3: a play has nothing to ask");
        else if (regularWithItem == 0)
            Report(QuizFolder, 0, "no normal question of difficulty 1 or 2 to ask while the difficulty item is on");
        else if (regularWithItemPlus == 0)
            Report(QuizFolder, 0, "no normal question of difficulty 1 to ask while the stronger difficulty item is on");
        if (chanceCandidates == 0)
            Report(QuizFolder, 0,
                   "no question can be the chance question (picture, difficulty 4 or multi-answer)");
    } else if (counts.quizFiles > 0) {
        Report(QuizFolder, 0, "the bank holds no question that can be asked");
    }
}

// ---------------------------------------------------------------- answer leaks

// A correct answer that another question's text or explanation spells out is
// given away to a player who meets that question first (and a question that
// spells out its own answer gives it away at once). Many such pairs are
// harmless, a country named in another country's question, so a reviewed list
// of allowed pairs, each with its reason, sits beside the bank; a pair that no
// longer leaks is reported too, so that the list stays the list of real cases.
void AssetChecker::CheckAnswerLeaks() {
    if (asked.empty()) return;

    struct Allowed {
        int line;
        bool used;
    };
    std::map<std::pair<long long, long long>, Allowed> allowed;  // (answer's quiz, other quiz)
    if (IsRegularFile(assetDir / LeakAllowFile)) {
        std::string text;
        if (ReadText(LeakAllowFile, text)) {
            const auto lines = engine::TextAsset::SplitLines(text);
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const int lineNo = static_cast<int>(i) + 1;
                if (lines[i].empty() || lines[i].front() == '#') continue;
                const auto row = engine::TextAsset::SplitTabs(lines[i]);
                long long from = 0, to = 0;
                if (row.size() != 3 || !ParseInt(row[0], from) || !ParseInt(row[1], to)) {
                    Report(LeakAllowFile, lineNo, "an allowed pair is: QUIZ-WITH-THE-ANSWER TAB OTHER-QUIZ TAB reason");
                    continue;
                }
                if (row[2].find_first_not_of(' ') == std::string::npos)
                    Report(LeakAllowFile, lineNo, "the pair " + row[0] + " " + row[1] + " has no reason");
                if (auto [it, added] = allowed.emplace(std::make_pair(from, to), Allowed{lineNo, false}); !added)
                    Report(LeakAllowFile, lineNo,
                           "the pair " + row[0] + " " + row[1] + " is already allowed on line " +
                               std::to_string(it->second.line));
            }
        }
    }

    auto codePoints = [](const std::string& s) {
        return static_cast<std::size_t>(
            std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
    };
    for (const AskedQuestion& owner : asked) {
        std::vector<const std::string*> answers;
        for (const std::string& a : owner.answers)
            if (codePoints(a) >= LeakMinimumLength) answers.push_back(&a);
        if (answers.empty()) continue;
        for (const AskedQuestion& other : asked) {
            const bool self = &other == &owner;
            std::string found, where;
            for (const std::string* a : answers) {
                const bool inQuestion = other.question.find(*a) != std::string::npos;
                const bool inExplanation = !self && other.explanation.find(*a) != std::string::npos;
                if (!inQuestion && !inExplanation) continue;
                if (!found.empty()) found += ", ";
                found += Quote(*a);
                if (where.empty()) where = inQuestion ? "question" : "explanation";
            }
            if (found.empty()) continue;
            if (auto it = allowed.find({owner.number, other.number}); it != allowed.end()) {
                it->second.used = true;
                continue;
            }
            if (self)
                Report(other.file, other.line,
                       "quiz " + std::to_string(owner.number) + ": the question contains its own correct answer " +
                           found);
            else
                Report(other.file, other.line,
                       "quiz " + std::to_string(other.number) + ": the " + where + " gives away " + found +
                           ", the correct answer of quiz " + std::to_string(owner.number) + " (" +
                           Where(owner.file, owner.line) + "); rewrite it, or allow the pair " +
                           std::to_string(owner.number) + " " + std::to_string(other.number) + " in " + LeakAllowFile);
        }
    }
    for (const auto& [pair, entry] : allowed)
        if (!entry.used)
            Report(LeakAllowFile, entry.line,
                   "the pair " + std::to_string(pair.first) + " " + std::to_string(pair.second) +
                       " gives nothing away any more; remove it");
}

// ---------------------------------------------------------------- title file

void AssetChecker::CheckTitleFile() {
    static constexpr std::array<const char*, 4> Families = {"human", "woman", "monster", "monk"};
    struct Range {
        long long min, max;
        int line;
    };
    std::string text;
    if (!ReadText(TitleFile, text)) return;
    const auto lines = engine::TextAsset::SplitLines(text);
    if (lines.empty()) {
        Report(TitleFile, 0, "file is empty");
        return;
    }
    {
        long long ignored = 0;
        if (ParseInt(engine::TextAsset::SplitTabs(lines[0])[0], ignored))
            Report(TitleFile, 1, "line 1 is the header and is never read, but it looks like a point range");
    }

    std::vector<Range> ranges;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const auto row = engine::TextAsset::SplitTabs(lines[i]);
        if (row[0].empty()) {
            int first = 0;
            if (int n = CountTextLines(lines, i + 1, first); n > 0)
                Report(TitleFile, first,
                       std::to_string(n) + " line(s) after the end of the table on line " + std::to_string(lineNo) +
                           " are never read");
            break;
        }
        if (row.size() != 6) {
            Report(TitleFile, lineNo, "has " + std::to_string(row.size()) + " columns; a title line needs 6");
            continue;
        }
        long long lo = 0, hi = 0;
        const bool loOk = ParseInt(row[0], lo), hiOk = ParseInt(row[1], hi);
        if (!loOk) Report(TitleFile, lineNo, "lowest score " + Quote(row[0]) + " is not a whole number");
        if (!hiOk) Report(TitleFile, lineNo, "highest score " + Quote(row[1]) + " is not a whole number");
        for (std::size_t f = 0; f < Families.size(); ++f) {
            if (row[2 + f].empty()) Report(TitleFile, lineNo, std::string("the ") + Families[f] + " title is empty");
            // Titles travel unescaped in the cloud backup text, where these
            // three characters separate its sections, elements, keys and values.
            if (row[2 + f].find_first_of("|^~") != std::string::npos)
                Report(TitleFile, lineNo, std::string("the ") + Families[f] + " title " + Quote(row[2 + f]) +
                                              " holds \"|\", \"^\" or \"~\", which the cloud backup cannot carry");
        }
        if (!loOk || !hiOk) continue;
        if (lo > hi) {
            Report(TitleFile, lineNo, "range " + row[0] + "-" + row[1] + " ends below its start");
            continue;
        }
        ranges.push_back({lo, hi, lineNo});
    }
    counts.titleRanges = static_cast<int>(ranges.size());
    if (ranges.empty()) {
        Report(TitleFile, 0, "the table has no point range");
        return;
    }

    // A new player starts with the titles of the table's last line.
    const Range& last = ranges.back();
    const auto lowest = std::min_element(ranges.begin(), ranges.end(),
                                         [](const Range& a, const Range& b) { return a.min < b.min; });
    if (lowest->line != last.line)
        Report(TitleFile, last.line,
               "the last line gives a new player's titles but is not the lowest range (line " +
                   std::to_string(lowest->line) + " is lower)");

    std::vector<Range> sorted = ranges;
    std::sort(sorted.begin(), sorted.end(), [](const Range& a, const Range& b) {
        return a.min != b.min ? a.min < b.min : a.line < b.line;
    });
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        const Range& a = sorted[k - 1];
        const Range& b = sorted[k];
        const Range& later = a.line > b.line ? a : b;
        const Range& earlier = a.line > b.line ? b : a;
        if (b.min <= a.max) {
            Report(TitleFile, later.line,
                   "scores " + std::to_string(b.min) + "-" + std::to_string(std::min(a.max, b.max)) +
                       " also fall in the range on line " + std::to_string(earlier.line) + " (ranges overlap)");
        } else if (b.min > a.max + 1) {
            Report(TitleFile, b.line,
                   "scores " + std::to_string(a.max + 1) + "-" + std::to_string(b.min - 1) + " earn no title");
        }
    }
}

// ---------------------------------------------------------------- rank files

void AssetChecker::CheckRankFiles() {
    const fs::path folder = assetDir / RankFolder;
    std::set<int> dataRanks, infoRanks;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("Rank", 0) != 0 || it->path().extension() != ".tsv") continue;
        std::size_t pos = 4;
        while (pos < name.size() && name[pos] >= '0' && name[pos] <= '9') ++pos;
        long long rank = 0;
        if (pos == 4 || !ParseInt(std::string_view(name).substr(4, pos - 4), rank)) continue;
        const std::string_view rest = std::string_view(name).substr(pos);
        if (rest == "Data.tsv") dataRanks.insert(static_cast<int>(rank));
        else if (rest == "Information.tsv") infoRanks.insert(static_cast<int>(rank));
    }
    if (dataRanks.empty()) {
        Report(RankFolder, 0, "no rank data files (achievement/RankNNData.tsv)");
        return;
    }

    auto fileName = [](int rank, const char* kind) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%s/Rank%02d%s.tsv", RankFolder, rank, kind);
        return std::string(buf);
    };

    const int rankCount = *dataRanks.rbegin();
    counts.ranks = rankCount;
    if (rankCount > MaxRanks)
        Report(RankFolder, 0, "has " + std::to_string(rankCount) + " ranks; the progress keys cover " +
                                   std::to_string(MaxRanks));
    for (int r : infoRanks)
        if (r < 1 || r > rankCount) Report(fileName(r, "Information"), 0, "has no rank data file");

    // Per threshold line: the last rank that used it, and its value there.
    std::array<std::pair<int, long long>, InformationLines> previous{};

    for (int rank = 1; rank <= rankCount; ++rank) {
        // Data file: one achievement per line.
        const std::string dataRel = fileName(rank, "Data");
        std::string text;
        if (!dataRanks.count(rank)) {
            Report(dataRel, 0, "file not found (ranks must be numbered from 1 without gaps)");
        } else if (ReadText(dataRel, text)) {
            const auto lines = engine::TextAsset::SplitLines(text);
            if (lines.empty()) Report(dataRel, 0, "a rank needs at least one achievement");
            if (static_cast<int>(lines.size()) > MaxAchievements)
                Report(dataRel, MaxAchievements + 1,
                       "a rank has at most " + std::to_string(MaxAchievements) + " achievements");
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const int lineNo = static_cast<int>(i) + 1;
                const auto row = engine::TextAsset::SplitTabs(lines[i]);
                if (row[0].empty()) {
                    Report(dataRel, lineNo, "the first field is empty; the list stops here and shows an empty achievement");
                    break;
                }
                if (row.size() < 2 || row[1].empty()) Report(dataRel, lineNo, "the achievement text is empty");
            }
        }

        // Information file: the 22 thresholds.
        const std::string infoRel = fileName(rank, "Information");
        if (!infoRanks.count(rank)) {
            Report(infoRel, 0, "file not found");
            continue;
        }
        if (!ReadText(infoRel, text)) continue;
        const auto lines = engine::TextAsset::SplitLines(text);
        if (static_cast<int>(lines.size()) != InformationLines)
            Report(infoRel, 0,
                   "has " + std::to_string(lines.size()) + " lines; a rank information file has " +
                       std::to_string(InformationLines));
        const int n = std::min(static_cast<int>(lines.size()), InformationLines);
        for (int i = 0; i < n; ++i) {
            const int lineNo = i + 1;
            const ThresholdLine& info = Thresholds[i];
            const auto row = engine::TextAsset::SplitTabs(lines[i]);
            if (row[0].empty()) {
                Report(infoRel, lineNo, "the label is empty; reading stops at this line");
                break;
            }
            long long value = 0;
            if (row.size() < 2 || !ParseInt(row[1], value)) {
                Report(infoRel, lineNo,
                       std::string(info.name) + " " + Quote(row.size() < 2 ? "" : row[1]) + " is not a whole number");
                continue;
            }
            const std::string what = std::string(info.name) + " " + row[1];
            if (rank == 1 && (i == 13 || i == 14)) {
                if (value != 0)
                    Report(infoRel, lineNo,
                           what + " must be 0 at rank 1, where achievements 3 and 6 are the credits and review achievements");
                continue;
            }
            if (!LineInUse(i, rank)) continue;
            if (value <= 0) {
                Report(infoRel, lineNo,
                       what + " must be positive: it sets achievement " + std::to_string(info.achievement) +
                           " at this rank");
                continue;
            }
            if (i == 0 && value > LongestRun)
                Report(infoRel, lineNo,
                       what + " is longer than any run in one play (" + std::to_string(LongestRun) + ")");
            if (info.lifetime) {
                auto& [prevRank, prevValue] = previous[i];
                if (prevRank > 0 && value <= prevValue)
                    Report(infoRel, lineNo,
                           what + " does not rise above rank " + std::to_string(prevRank) + "'s " +
                               std::to_string(prevValue) + ": its counter keeps growing, so achievement " +
                               std::to_string(info.achievement) + " would be complete on arrival");
                previous[i] = {rank, value};
            }
        }
    }
}

// ---------------------------------------------------------------- roulette

void AssetChecker::CheckRouletteFile() {
    std::string text;
    if (!ReadText(RouletteFile, text)) return;
    const auto lines = engine::TextAsset::SplitLines(text);
    std::map<std::pair<int, int>, int> given;  // (weekday, sector) -> line
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (lines[i].empty()) {
            Report(RouletteFile, lineNo, "empty line");
            continue;
        }
        const auto row = engine::TextAsset::SplitTabs(lines[i]);
        if (row.size() != 4) {
            Report(RouletteFile, lineNo,
                   "has " + std::to_string(row.size()) + " columns; a prize line needs 4 (Weekday, Sector, ItemType, Num)");
            continue;
        }
        const auto day = std::find(Weekdays.begin(), Weekdays.end(), row[0]);
        long long sector = -1, item = -1, num = 0;
        bool ok = true;
        if (day == Weekdays.end()) {
            Report(RouletteFile, lineNo, "weekday " + Quote(row[0]) + " must be an English day name (Sunday ... Saturday)");
            ok = false;
        }
        if (!ParseInt(row[1], sector) || sector < 0 || sector >= RouletteSectors) {
            Report(RouletteFile, lineNo, "sector " + Quote(row[1]) + " must be 0 to 5");
            ok = false;
        }
        if (!ParseInt(row[2], item) || item < 0 || item >= ItemTypes)
            Report(RouletteFile, lineNo, "item type " + Quote(row[2]) + " must be 0 to 5");
        if (!ParseInt(row[3], num) || num < 1)
            Report(RouletteFile, lineNo, "number of pieces " + Quote(row[3]) + " must be at least 1");
        if (!ok) continue;
        const std::pair<int, int> key(static_cast<int>(day - Weekdays.begin()), static_cast<int>(sector));
        if (auto [it, added] = given.emplace(key, lineNo); !added)
            Report(RouletteFile, lineNo,
                   row[0] + " sector " + row[1] + " is already given on line " + std::to_string(it->second));
    }
    counts.roulettePrizes = static_cast<int>(given.size());
    for (std::size_t d = 0; d < Weekdays.size(); ++d)
        for (int s = 0; s < RouletteSectors; ++s)
            if (!given.count({static_cast<int>(d), s}))
                Report(RouletteFile, 0, std::string(Weekdays[d]) + " has no prize for sector " + std::to_string(s));
}

// ---------------------------------------------------------------- credits

void AssetChecker::CheckCreditsPage() {
    std::string text;
    if (!ReadText(CreditsPage, text)) return;
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower.find("<html") == std::string::npos || lower.find("</html>") == std::string::npos)
        Report(CreditsPage, 0, "is not a complete HTML page");
}

// ---------------------------------------------------------------- entry point

std::vector<Problem> CheckAssets(const fs::path& assetDir, AssetCounts* counts) {
    AssetChecker checker(assetDir);
    checker.Run();
    if (counts) *counts = checker.Counts();
    return checker.Problems();
}

}  // namespace zanbel::checker
