#include "checker/AssetChecker.h"
#include "engine/ui/Ruby.h"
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
constexpr const char* ShortLeakAllowFile = "QuizAnswerLeaksShort.tsv";
constexpr const char* PendingFile = "QuizCheckPending.tsv";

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
// Answers of four characters or more are held to QuizAnswerLeaks.tsv; two and
// three ("元寇", "K2", "3時") to their own list, QuizAnswerLeaksShort.tsv, as
// they turn up in other texts far more often without telling anything. One
// character ("赤", "鉄") tells nothing.
constexpr std::size_t LeakMinimumLength = 4;
constexpr std::size_t ShortLeakMinimumLength = 2;
// The phrase-choice length check fails a genre whose correct choice is the
// strictly longest so often that chance would give as many or more with a
// probability below this, shared out over the genres tested (Bonferroni):
// the whole bank then fails by chance alone at most once in twenty.
constexpr double ChoiceLengthFamilyAlpha = 0.05;

// The highest difficulty the two difficulty items admit (the inventory's defaults).
const int MaxDifficultyWithItem = ItemData().MaxDifficulty();
// Both limits are taken from a default ItemData at program start, so they follow the game's own
// defaults instead of repeating the numbers here.
const int MaxDifficultyWithItemPlus = ItemData().MaxDifficultyPlus();

// ---------------------------------------------------------------- ranks

constexpr int MaxRanks = 16;          // progress keys exist for ranks 1 to 16
constexpr int MaxAchievements = 15;   // progress values per rank
constexpr int InformationLines = 22;
// A run of correct answers cannot outlast one play: the clear number (5)
// regular answers plus the chance question.
constexpr int LongestRun = 6;

// One line of a rank information file. Its place in the table below is its line in the file,
// counted from 0; an achievement of 0 means that the line sets none.
struct ThresholdLine {
    const char* name;
    int achievement;  // the achievement whose target or text the line sets
    bool lifetime;    // its counter only ever grows, so later ranks must ask for more
};

// The order must match the file, and LineInUse and the rank check refer to entries by index, so an
// entry added or moved here changes the meaning of those numbers too. The names serve only the
// messages; they are not compared with the labels in the file.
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
        // The last line drives nothing at any rank, so only its number format is checked.
        case 21: return false;
        default: return true;
    }
}

// ---------------------------------------------------------------- roulette

constexpr int RouletteSectors = 6;
constexpr int ItemTypes = 6;
// A name's position is the weekday number used as a key by the roulette check; the spelling in the
// file must match exactly, capitals included.
constexpr std::array<std::string_view, 7> Weekdays = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                      "Thursday", "Friday", "Saturday"};

// ---------------------------------------------------------------- helpers

bool ParseInt(std::string_view text, long long& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    // from_chars skips no spaces and takes no plus sign, so " 5" and "+5" are refused, while "-5"
    // is read and left for the caller to judge.
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole field must be used up: "12a" stops before the end and fails. The value must also
    // fit 32 bits, so 2147483648 is refused although a long long could hold it.
    return ec == std::errc() && ptr == end && value >= INT32_MIN && value <= INT32_MAX;
}

// A decimal number with an optional point ("0.72", "1", ".5"); no exponent, sign or words.
bool ParseRate(std::string_view text, double& value) {
    if (text.empty() || text == ".") return false;
    if (std::count(text.begin(), text.end(), '.') > 1) return false;
    // Only digits and points get through, which keeps out forms that from_chars would accept, such
    // as "-1", "inf" and "nan".
    for (char c : text)
        if (c != '.' && (c < '0' || c > '9')) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// The length of the valid UTF-8 prefix of text (strict: no overlong forms, no surrogates).
std::size_t ValidUtf8Prefix(std::string_view text) { return engine::Utf8::ValidPrefix(text); }

// Gives the "file:line" form that messages use to point to a second place.
std::string Where(const std::string& file, int line) { return file + ":" + std::to_string(line); }

// A field as it may be shown in a message: at most MaxFieldChars characters
// (then "…"), escaped as every message built from outside text is, so that a
// file cannot move the cursor, recolour or retitle the terminal that prints
// the checker's report.
constexpr std::size_t MaxFieldChars = 40;
// Larger than the field limit, because one message can hold several quoted fields besides its own
// words.
constexpr std::size_t MaxMessageChars = 300;

std::string Printable(std::string_view text, std::size_t maxChars) { return engine::PrintableText(text, maxChars); }

std::string Quote(std::string_view text) { return "'" + Printable(text, MaxFieldChars) + "'"; }

bool IsRegularFile(const fs::path& path) {
    // The error code version does not throw: a path that cannot be examined simply counts as no
    // regular file.
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Looks only at the eight signature bytes; the picture behind them is not decoded.
bool IsPng(const fs::path& path) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::ifstream in(path, std::ios::binary);
    char head[8] = {};
    // A file shorter than the signature fails here.
    if (!in.read(head, sizeof head)) return false;
    // The bytes are compared as unsigned because char may be signed, and 0x89 would then be
    // negative and never match.
    return std::equal(std::begin(head), std::end(head), std::begin(Signature),
                      [](char a, unsigned char b) { return static_cast<unsigned char>(a) == b; });
}

// A picture name must stay inside the picture folder.
bool IsSafePictureName(std::string_view name) {
    // An absolute path, a backslash or a colon could lead elsewhere on some platform, so each is
    // refused before the parts are looked at.
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find(':') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The loop also runs when start equals the size. That is how "a/" is caught: after the slash
    // comes one more part, and it is empty.
    while (start <= name.size()) {
        std::size_t slash = name.find('/', start);
        if (slash == std::string_view::npos) slash = name.size();
        const std::string_view part = name.substr(start, slash - start);
        // Besides ".." this refuses a doubled slash, which leaves an empty part between the two.
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

// The difficulty the bank derives for a row, by the bank's own rule.
int EffectiveDifficulty(const std::vector<std::string>& row) {
    // One bank, made on the first call, serves all rows. Rows reach it only after their column
    // count has been checked.
    static const QuizData bank;
    return bank.EffectiveDifficulty(row);
}

// Counts the lines after index `from` that hold any text, and the first of them.
int CountTextLines(const std::vector<std::string_view>& lines, std::size_t from, int& firstLine) {
    int n = 0;
    firstLine = 0;
    // Counting begins at `from` itself, so callers pass i + 1 to leave out the line they are on,
    // or 0 for a whole file.
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        // Turns the index into a line number counted from 1; firstLine stays 0 when there is no
        // text at all.
        if (n++ == 0) firstLine = static_cast<int>(i) + 1;
    }
    return n;
}

// ---------------------------------------------------------------- readings

// The plain text, then each reading on a line of its own: what the leak
// check searches, since a reading spells its word out as plainly.
std::string TextWithReadings(std::string_view marked) {
    engine::RubyText r = engine::Ruby::Parse(marked);
    for (const engine::RubyGroup& g : r.groups) r.plain += "\n" + g.reading;
    return r.plain;
}

// A question that asks how a word is read: 「この漢字の読み方は？」,
// 「「五月雨」の読みは？」, 「「海松色」は何と読む？」. The bank's stems say
// 読み方 or の読み, or ask 何と読む / どう読む; 解読 and 読書 are other words.
bool IsReadingQuestion(std::string_view plain) {
    static constexpr std::array<std::string_view, 6> Phrases = {"読み方", "の読みは", "の読みとして", "何と読",
                                                                "なんと読", "どう読"};
    return std::any_of(Phrases.begin(), Phrases.end(),
                       [&](std::string_view p) { return plain.find(p) != std::string_view::npos; });
}

// Characters (code points) of UTF-8 text.
std::size_t CodePoints(std::string_view s) {
    return static_cast<std::size_t>(
        std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// ---------------------------------------------------------------- short answers

enum class CharClass { Digit, Latin, Hiragana, Katakana, Kanji, Other };

CharClass ClassOf(char32_t c) {
    if ((c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19)) return CharClass::Digit;
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xFF21 && c <= 0xFF3A) ||
        (c >= 0xFF41 && c <= 0xFF5A))
        return CharClass::Latin;
    if (c >= 0x3041 && c <= 0x309F) return CharClass::Hiragana;
    if ((c >= 0x30A0 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF)) return CharClass::Katakana;
    if ((c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == U'々' || (c >= 0x20000 && c <= 0x3FFFD))
        return CharClass::Kanji;
    return CharClass::Other;
}

// Whether a short answer stands as a word of its own at `at` in `text`, not
// as part of a longer one: 「うに」 is not named by 「ように」, 「タイ」 not by
// 「タイル」, 「日本」 not by 「東日本」, 「12」 not by 「120」. An answer of one
// kind of character must not run on into more of that kind on either side;
// an answer that mixes kinds (「3つ」, 「70度」) only on a side where it has a
// digit or a letter.
bool StandsAlone(std::string_view text, std::size_t at, std::string_view answer) {
    std::size_t pos = 0;
    const CharClass first = ClassOf(engine::Utf8::Next(answer, pos));
    CharClass last = first;
    bool single = true;
    while (pos < answer.size()) {
        last = ClassOf(engine::Utf8::Next(answer, pos));
        single = single && last == first;
    }
    auto checked = [&](CharClass c) {
        return c != CharClass::Other && (single || c == CharClass::Digit || c == CharClass::Latin);
    };
    if (checked(first) && at > 0) {
        std::size_t back = at - 1;
        while (back > 0 && (static_cast<unsigned char>(text[back]) & 0xC0) == 0x80) --back;
        std::size_t p = back;
        if (ClassOf(engine::Utf8::Next(text, p)) == first) return false;
    }
    const std::size_t after = at + answer.size();
    if (checked(last) && after < text.size()) {
        std::size_t p = after;
        if (ClassOf(engine::Utf8::Next(text, p)) == last) return false;
    }
    return true;
}

// Katakana folded to hiragana (ヒレ → ひれ), the rest as it is.
std::string FoldKana(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = engine::Utf8::Next(text, pos);
        if (c >= 0x30A1 && c <= 0x30F6) {
            const char32_t h = c - 0x60;  // U+3041 … U+3096: three bytes, E3 81 xx or E3 82 xx
            out += static_cast<char>(0xE0 | (h >> 12));
            out += static_cast<char>(0x80 | ((h >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (h & 0x3F));
        } else {
            out.append(text.substr(at, pos - at));
        }
    }
    return out;
}

bool NamesShortAnswer(std::string_view text, std::string_view answer) {
    for (std::size_t at = text.find(answer); at != std::string_view::npos; at = text.find(answer, at + 1))
        if (StandsAlone(text, at, answer)) return true;
    return false;
}

// ---------------------------------------------------------------- choice lengths

// A choice that is a phrase (「見込みがないとあきらめる」), not a name or a
// word: at least four characters, with hiragana and with something that is
// not kana (a reading such as 「いっせきにちょう」 is a word, not a phrase).
bool IsPhrase(std::string_view plain) {
    if (CodePoints(plain) < 4) return false;
    bool hiragana = false, other = false;
    for (std::size_t pos = 0; pos < plain.size();) {
        const char32_t c = engine::Utf8::Next(plain, pos);
        if (c >= 0x3041 && c <= 0x309F) hiragana = true;
        else if (!engine::Ruby::IsKana(c)) other = true;
    }
    return hiragana && other;
}

// P(X >= k) for X the number of successes of independent trials with these
// probabilities (a Poisson binomial distribution), computed exactly.
double UpperTail(const std::vector<double>& chances, int k) {
    std::vector<double> dist(chances.size() + 1, 0.0);
    dist[0] = 1.0;
    for (std::size_t n = 0; n < chances.size(); ++n)
        for (std::size_t j = n + 2; j-- > 0;)
            dist[j] = dist[j] * (1.0 - chances[n]) + (j > 0 ? dist[j - 1] * chances[n] : 0.0);
    double tail = 0.0;
    for (std::size_t j = static_cast<std::size_t>(std::max(k, 0)); j < dist.size(); ++j) tail += dist[j];
    return std::min(1.0, tail);
}

// ---------------------------------------------------------------- clock values

// Every "H時M分" (a time of day) and "H時間M分" (a span) in the text, as
// written in ASCII or full-width digits; -1 for a part not written.
struct ClockValue {
    long long hours = -1, minutes = -1;
    bool span = false;
    std::string text;
};

std::vector<ClockValue> ClockValues(std::string_view text) {
    auto digitAt = [&](std::size_t pos, std::size_t& len) -> int {
        const unsigned char c = static_cast<unsigned char>(text[pos]);
        if (c >= '0' && c <= '9') return len = 1, c - '0';
        if (text.substr(pos, 2) == "\xEF\xBC" && pos + 2 < text.size()) {  // U+FF10 … U+FF19
            const unsigned char d = static_cast<unsigned char>(text[pos + 2]);
            if (d >= 0x90 && d <= 0x99) return len = 3, d - 0x90;
        }
        return -1;
    };
    auto number = [&](std::size_t& pos, long long& value) {
        const std::size_t start = pos;
        value = 0;
        std::size_t len = 0;
        for (int d; pos < text.size() && (d = digitAt(pos, len)) >= 0; pos += len)
            value = std::min(value * 10 + d, 100000LL);
        return pos > start;
    };
    std::vector<ClockValue> out;
    for (std::size_t pos = 0; pos < text.size();) {
        std::size_t len = 0;
        if (digitAt(pos, len) < 0) {
            ++pos;
            continue;
        }
        // A whole number (the loop goes on after it, never into its middle).
        const std::size_t start = pos;
        ClockValue v;
        number(pos, v.hours);
        if (text.substr(pos, 3) != "時") continue;
        pos += 3;
        if (text.substr(pos, 3) == "間") v.span = true, pos += 3;
        std::size_t after = pos;
        long long minutes = 0;
        if (number(after, minutes) && text.substr(after, 3) == "分") {
            v.minutes = minutes;
            pos = after + 3;
        }
        v.text = std::string(text.substr(start, pos - start));
        out.push_back(std::move(v));
    }
    return out;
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
    ReadPendingList();
    CheckQuizFiles();
    CheckAnswerLeaks();
    CheckChoiceLengths();
    SettlePending();
    CheckTitleFile();
    CheckRankFiles();
    CheckRouletteFile();
    CheckCreditsPage();
}

void AssetChecker::Report(const std::string& file, int line, std::string message, std::string pendingKey) {
    // Fields are quoted short already; this keeps whatever else a message
    // carries from a file (a picture name, a file name) just as safe to print.
    Problem p{Printable(file, MaxMessageChars), line, Printable(message, MaxMessageChars),
              Printable(pendingKey, MaxMessageChars)};
    if (!p.pendingKey.empty())
        if (auto it = pendingList.find(p.pendingKey); it != pendingList.end()) {
            it->second.used = true;
            pending.push_back(std::move(p));
            return;
        }
    problems.push_back(std::move(p));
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
                        // Judging compares plain texts, so a reading does not tell two choices apart.
                        message = field == row[static_cast<std::size_t>(fault.sameAs)]
                                      ? "choice " + Quote(field) + " appears twice"
                                      : "choice " + Quote(field) + " equals " + QuizRowRules::ColumnName(fault.sameAs) +
                                            " " + Quote(row[static_cast<std::size_t>(fault.sameAs)]) +
                                            " once readings are taken away";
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

            CheckRubyMarkup(rel, lineNo, row);
            CheckClockValues(rel, lineNo, number, row);

            const std::string& picture = row[ImageIndex];
            if (!picture.empty()) {
                if (picture.find_first_of("{|}") != std::string::npos) {
                    Report(rel, lineNo, "picture name " + Quote(picture) + " holds reading markup ({ | })");
                } else if (!IsSafePictureName(picture)) {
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
            std::string key = engine::Ruby::Plain(row[QuestionIndex]) + '\t' + picture;
            std::set<std::string> plainChoices;
            for (const std::string& c : choices) plainChoices.insert(engine::Ruby::Plain(c));
            for (const std::string& c : plainChoices) key += '\t' + c;
            if (auto [it, added] = questionSeen.emplace(key, Where(rel, lineNo)); !added)
                Report(rel, lineNo, "same question and choices as " + it->second);

            const int effective = EffectiveDifficulty(row);
            if (type == 1 && effective != 4) {
                ++regular;
                if (effective <= MaxDifficultyWithItem) ++regularWithItem;
                if (effective <= MaxDifficultyWithItemPlus) ++regularWithItemPlus;
            }
            if (!picture.empty() || effective == 4 || type == 2) ++chanceCandidates;

            // The choices of a question that asks how a word is read must not
            // carry readings: the reading over the right one is the answer.
            if (IsReadingQuestion(engine::Ruby::Plain(row[QuestionIndex])))
                for (int k = 0; k < ChoiceCount; ++k)
                    if (engine::Ruby::HasGroups(row[AnswerIndex + k])) {
                        Report(rel, lineNo,
                               "quiz " + row[NumberIndex] + ": choice " + std::to_string(k + 1) + " " +
                                   Quote(row[AnswerIndex + k]) +
                                   " carries a reading, but the question asks for the reading",
                               "reading-choices " + row[NumberIndex]);
                        break;
                    }

            if (number > 0) {
                AskedQuestion q;
                q.number = number;
                q.file = rel;
                q.line = lineNo;
                q.question = TextWithReadings(row[QuestionIndex]);
                q.explanation = TextWithReadings(row[ExplanationIndex]);
                q.genre = row[GenreIndex];
                q.correctCount = type == 2 ? static_cast<int>(std::clamp(correctCount, 0LL, 3LL)) : 1;
                for (int k = 0; k < ChoiceCount; ++k) q.choices.push_back(engine::Ruby::Plain(row[AnswerIndex + k]));
                for (int k = 0; k < q.correctCount; ++k) q.answers.push_back(q.choices[static_cast<std::size_t>(k)]);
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

// ---------------------------------------------------------------- readings

void AssetChecker::CheckRubyMarkup(const std::string& file, int line, const std::vector<std::string>& row) {
    static constexpr std::array<int, 6> Columns = {QuestionIndex, AnswerIndex,     AnswerIndex + 1,
                                                   AnswerIndex + 2, AnswerIndex + 3, ExplanationIndex};
    for (int column : Columns) {
        const std::string& field = row[static_cast<std::size_t>(column)];
        if (field.find_first_of("{|}") == std::string::npos) continue;
        // The first fault of a field: one broken group often makes the rest
        // of the field look broken too.
        const auto faults = engine::Ruby::Check(field);
        if (faults.empty()) continue;
        const engine::RubyFault& fault = faults.front();
        const std::size_t at = CodePoints(std::string_view(field).substr(0, fault.offset)) + 1;
        Report(file, line,
               QuizRowRules::ColumnName(column) + ": " + engine::Ruby::Describe(fault.kind) + " (character " +
                   std::to_string(at) + " of " + Quote(field) + ")");
    }
}

// A clock cannot show 3時90分 or 13時 on its face, and no hour has 65
// minutes: such a distractor is ruled out without knowing the answer.
void AssetChecker::CheckClockValues(const std::string& file, int line, long long number,
                                    const std::vector<std::string>& row) {
    const std::string question = engine::Ruby::Plain(row[QuestionIndex]);
    // A question about a clock face reads 1 to 12 o'clock.
    const bool face = row[GenreIndex] == "時計" || question.find("時計") != std::string::npos;
    for (int k = -1; k < ChoiceCount; ++k) {
        const std::string text = k < 0 ? question : engine::Ruby::Plain(row[static_cast<std::size_t>(AnswerIndex + k)]);
        for (const ClockValue& v : ClockValues(text)) {
            std::string why;
            if (v.minutes >= 60) why = "an hour has 60 minutes";
            else if (!v.span && v.hours > 24) why = "a day has 24 hours";
            else if (!v.span && face && (v.hours < 1 || v.hours > 12)) why = "a clock face shows 1 to 12 o'clock";
            if (why.empty()) continue;
            const std::string where = k < 0 ? std::string("the question") : "choice " + std::to_string(k + 1);
            Report(file, line,
                   "quiz " + std::to_string(number) + ": " + where + " names the impossible time " + Quote(v.text) +
                       " (" + why + ")",
                   "clock " + std::to_string(number));
        }
    }
}

// ---------------------------------------------------------------- choice lengths

// When the right answer to a question of phrases is the longest one more
// often than chance, a player who picks the longest wins without knowing: the
// writer spelled out the right meaning carefully and the wrong ones briefly.
// Per genre, over the questions whose four choices are all phrases: how often
// the strictly longest choice (in characters, readings taken away) is a
// correct one, against chance (1/4 for a normal question, c/4 for a
// multi-answer question with c correct choices, as the choices are shown in
// random order). The count of such questions under chance follows a Poisson
// binomial distribution; a genre fails when the probability of its count or
// more is below 0.05 shared by the genres tested.
void AssetChecker::CheckChoiceLengths() {
    struct Genre {
        std::vector<double> chances;
        int longest = 0;
        std::string firstFile;
        int firstLine = 0;
        std::vector<long long> numbers;  // the questions whose right choice is the longest
    };
    std::map<std::string, Genre> genres;
    for (const AskedQuestion& q : asked) {
        if (q.choices.size() != ChoiceCount || q.correctCount < 1) continue;
        if (!std::all_of(q.choices.begin(), q.choices.end(), [](const std::string& c) { return IsPhrase(c); }))
            continue;
        Genre& g = genres[q.genre];
        if (g.chances.empty()) g.firstFile = q.file, g.firstLine = q.line;
        g.chances.push_back(static_cast<double>(q.correctCount) / ChoiceCount);
        std::array<std::size_t, ChoiceCount> lengths{};
        for (std::size_t k = 0; k < lengths.size(); ++k) lengths[k] = CodePoints(q.choices[k]);
        const auto most = std::max_element(lengths.begin(), lengths.end());
        const bool strict = std::count(lengths.begin(), lengths.end(), *most) == 1;
        if (strict && most - lengths.begin() < q.correctCount) {
            ++g.longest;
            g.numbers.push_back(q.number);
        }
    }
    if (genres.empty()) return;
    const double alpha = ChoiceLengthFamilyAlpha / static_cast<double>(genres.size());
    char buf[400];
    std::snprintf(buf, sizeof buf,
                  "phrase choices: the right choice strictly longest, per genre (fails below p = %.4f, that is "
                  "0.05 over %zu genres)",
                  alpha, genres.size());
    notes.emplace_back(buf);
    int allQuestions = 0, allLongest = 0;
    double allExpected = 0.0;
    for (const auto& [name, g] : genres) {
        double expected = 0.0;
        for (double c : g.chances) expected += c;
        const double p = UpperTail(g.chances, g.longest);
        allQuestions += static_cast<int>(g.chances.size());
        allLongest += g.longest;
        allExpected += expected;
        std::snprintf(buf, sizeof buf, "%s: %d of %zu phrase questions, chance %.1f (%.2f x), p = %.2g%s",
                      Printable(name, MaxFieldChars).c_str(), g.longest, g.chances.size(), expected,
                      expected > 0 ? g.longest / expected : 0.0, p,
                      p < alpha ? " FAIL" : p < ChoiceLengthFamilyAlpha ? " (above chance; mend before it fails)" : "");
        notes.emplace_back(buf);
        if (p >= alpha) continue;
        std::string which;
        for (long long n : g.numbers) which += (which.empty() ? "" : " ") + std::to_string(n);
        Report(g.firstFile, g.firstLine,
               std::string("genre ") + Quote(name) + ": " + buf + "; the right choice is the longest in " + which,
               "choice-length " + name);
    }
    std::snprintf(buf, sizeof buf, "all genres: %d of %d phrase questions, chance %.1f (%.2f x)", allLongest,
                  allQuestions, allExpected, allExpected > 0 ? allLongest / allExpected : 0.0);
    notes.emplace_back(buf);
}

// ---------------------------------------------------------------- known findings

// Findings of the newer checks that the bank has not mended yet, one a line:
// the finding's key (as its message ends: "clock 30155", "short-leak 10025
// 10038", "reading-choices 50022", "choice-length 言葉"), a TAB, a note.
// A listed finding is printed as pending and does not fail the run; a line
// whose finding is gone fails it, so the list only ever shrinks.
void AssetChecker::ReadPendingList() {
    if (!IsRegularFile(assetDir / PendingFile)) return;
    std::string text;
    if (!ReadText(PendingFile, text)) return;
    const auto lines = engine::TextAsset::SplitLines(text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (lines[i].empty() || lines[i].front() == '#') continue;
        const auto row = engine::TextAsset::SplitTabs(lines[i]);
        if (row.size() != 2 || row[0].empty()) {
            Report(PendingFile, lineNo, "a known finding is: KEY TAB note");
            continue;
        }
        if (auto [it, added] = pendingList.emplace(row[0], PendingEntry{lineNo, false}); !added)
            Report(PendingFile, lineNo,
                   "the finding " + Quote(row[0]) + " is already listed on line " + std::to_string(it->second.line));
    }
}

void AssetChecker::SettlePending() {
    for (const auto& [key, entry] : pendingList)
        if (!entry.used)
            Report(PendingFile, entry.line, "the finding " + Quote(key) + " no longer occurs; remove the line");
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
    using AllowList = std::map<std::pair<long long, long long>, Allowed>;  // (answer's quiz, other quiz)
    auto readList = [&](const char* file, AllowList& allowed) {
        if (!IsRegularFile(assetDir / file)) return;
        std::string text;
        if (!ReadText(file, text)) return;
        const auto lines = engine::TextAsset::SplitLines(text);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const int lineNo = static_cast<int>(i) + 1;
            if (lines[i].empty() || lines[i].front() == '#') continue;
            const auto row = engine::TextAsset::SplitTabs(lines[i]);
            long long from = 0, to = 0;
            if (row.size() != 3 || !ParseInt(row[0], from) || !ParseInt(row[1], to)) {
                Report(file, lineNo, "an allowed pair is: QUIZ-WITH-THE-ANSWER TAB OTHER-QUIZ TAB reason");
                continue;
            }
            if (row[2].find_first_not_of(' ') == std::string::npos)
                Report(file, lineNo, "the pair " + row[0] + " " + row[1] + " has no reason");
            if (auto [it, added] = allowed.emplace(std::make_pair(from, to), Allowed{lineNo, false}); !added)
                Report(file, lineNo,
                       "the pair " + row[0] + " " + row[1] + " is already allowed on line " +
                           std::to_string(it->second.line));
        }
    };
    AllowList allowedLong, allowedShort;
    readList(LeakAllowFile, allowedLong);
    readList(ShortLeakAllowFile, allowedShort);

    for (const AskedQuestion& owner : asked) {
        // Long and short answers are reviewed in their own lists.
        for (const bool shortOnes : {false, true}) {
            std::vector<const std::string*> answers;
            for (const std::string& a : owner.answers) {
                const std::size_t n = CodePoints(a);
                if (shortOnes ? n >= ShortLeakMinimumLength && n < LeakMinimumLength : n >= LeakMinimumLength)
                    answers.push_back(&a);
            }
            if (answers.empty()) continue;
            AllowList& allowed = shortOnes ? allowedShort : allowedLong;
            const char* listFile = shortOnes ? ShortLeakAllowFile : LeakAllowFile;
            for (const AskedQuestion& other : asked) {
                const bool self = &other == &owner;
                std::string found, where;
                // A short answer in another subject's text is nearly always a
                // common word (「日本」, 「3つ」, 「12」): another genre's mention
                // is not held to the list. Its own question gives it away even
                // inside a longer word, in either kana (シマウマ: ウマ; フカヒレ: ひれ).
                if (shortOnes && !self && other.genre != owner.genre) continue;
                auto names = [&](const std::string& text, const std::string& a) {
                    if (!shortOnes) return text.find(a) != std::string::npos;
                    if (self) return FoldKana(text).find(FoldKana(a)) != std::string::npos;
                    return NamesShortAnswer(text, a);
                };
                for (const std::string* a : answers) {
                    const bool inQuestion = names(other.question, *a);
                    const bool inExplanation = !self && names(other.explanation, *a);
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
                const std::string pair = std::to_string(owner.number) + " " + std::to_string(other.number);
                const std::string key = shortOnes ? "short-leak " + pair : std::string();
                if (self)
                    Report(other.file, other.line,
                           "quiz " + std::to_string(owner.number) + ": the question contains its own correct answer " +
                               found + "; rewrite it, or allow the pair " + pair + " in " + listFile,
                           key);
                else
                    Report(other.file, other.line,
                           "quiz " + std::to_string(other.number) + ": the " + where + " gives away " + found +
                               ", the correct answer of quiz " + std::to_string(owner.number) + " (" +
                               Where(owner.file, owner.line) + "); rewrite it, or allow the pair " + pair + " in " +
                               listFile,
                           key);
            }
        }
    }
    for (const auto* list : {&allowedLong, &allowedShort})
        for (const auto& [pair, entry] : *list)
            if (!entry.used)
                Report(list == &allowedLong ? LeakAllowFile : ShortLeakAllowFile, entry.line,
                       "the pair " + std::to_string(pair.first) + " " + std::to_string(pair.second) +
                           " gives nothing away any more; remove it");
}

// ---------------------------------------------------------------- title file

void AssetChecker::CheckTitleFile() {
    // In column order: the first title is in column 2, after the two scores.
    static constexpr std::array<const char*, 4> Families = {"human", "woman", "monster", "monk"};
    // Both ends belong to the range, and the line is kept so that messages can still name it after
    // sorting.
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
        // A first line that begins with a number is most likely a range written where the header
        // belongs, and its titles would silently be lost.
        if (ParseInt(engine::TextAsset::SplitTabs(lines[0])[0], ignored))
            Report(TitleFile, 1, "line 1 is the header and is never read, but it looks like a point range");
    }

    std::vector<Range> ranges;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const auto row = engine::TextAsset::SplitTabs(lines[i]);
        // An empty first field ends the table, much as in the quiz bank, so any text below it is
        // reported as unread.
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
        // Both scores are parsed before either is judged, so a line with two bad scores gives two
        // messages.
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
        // Placed after the title checks, so the titles of a line with a bad score are still
        // examined. The line then stays out of the range list.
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

    // Sorted as a copy: the reference to the last range and the file order it depends on must stay
    // as they are.
    std::vector<Range> sorted = ranges;
    std::sort(sorted.begin(), sorted.end(), [](const Range& a, const Range& b) {
        return a.min != b.min ? a.min < b.min : a.line < b.line;
    });
    // Each range is compared with the next higher one, which is enough to see whether one runs on
    // from the other.
    for (std::size_t k = 1; k < sorted.size(); ++k) {
        const Range& a = sorted[k - 1];
        const Range& b = sorted[k];
        // Sorting follows the scores, but an overlap is reported at the line that comes later in
        // the file and refers back to the earlier one.
        const Range& later = a.line > b.line ? a : b;
        const Range& earlier = a.line > b.line ? b : a;
        if (b.min <= a.max) {
            // With 0-100 and 90-200 the shared scores are 90-100. With 0-100 and 20-30 they are
            // 20-30, which is why the smaller upper end is taken.
            Report(TitleFile, later.line,
                   "scores " + std::to_string(b.min) + "-" + std::to_string(std::min(a.max, b.max)) +
                       " also fall in the range on line " + std::to_string(earlier.line) + " (ranges overlap)");
        } else if (b.min > a.max + 1) {
            // After 0-99 a range that starts at 101 leaves 100-100 without a title; one that
            // starts at 100 leaves no gap.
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
        // Other files in the folder are passed over without a message.
        if (name.rfind("Rank", 0) != 0 || it->path().extension() != ".tsv") continue;
        // Starts after the four letters of "Rank" and runs over the digits: Rank07Data.tsv gives
        // rank 7 and leaves "Data.tsv", which decides the set it goes into.
        std::size_t pos = 4;
        while (pos < name.size() && name[pos] >= '0' && name[pos] <= '9') ++pos;
        long long rank = 0;
        if (pos == 4 || !ParseInt(std::string_view(name).substr(4, pos - 4), rank)) continue;
        const std::string_view rest = std::string_view(name).substr(pos);
        if (rest == "Data.tsv") dataRanks.insert(static_cast<int>(rank));
        else if (rest == "Information.tsv") infoRanks.insert(static_cast<int>(rank));
    }
    // Without a data file there is no rank count to check against, so the information files are
    // not looked at either.
    if (dataRanks.empty()) {
        Report(RankFolder, 0, "no rank data files (achievement/RankNNData.tsv)");
        return;
    }

    auto fileName = [](int rank, const char* kind) {
        char buf[64];
        // Pads the rank to two digits, so 7 gives achievement/Rank07Data.tsv.
        std::snprintf(buf, sizeof buf, "%s/Rank%02d%s.tsv", RankFolder, rank, kind);
        return std::string(buf);
    };

    // The highest number found is taken as the count, so a gap shows up below as a missing file:
    // with ranks 1, 2 and 4, rank 3 is reported.
    const int rankCount = *dataRanks.rbegin();
    counts.ranks = rankCount;
    if (rankCount > MaxRanks)
        Report(RankFolder, 0, "has " + std::to_string(rankCount) + " ranks; the progress keys cover " +
                                   std::to_string(MaxRanks));
    for (int r : infoRanks)
        if (r < 1 || r > rankCount) Report(fileName(r, "Information"), 0, "has no rank data file");

    // Per threshold line: the last rank that used it, and its value there.
    std::array<std::pair<int, long long>, InformationLines> previous{};

    // The ranks must be visited in rising order because the growth check compares each value with
    // the last one used before it.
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
                // Later lines are not checked once the first field is empty, because the list ends
                // there.
                if (row[0].empty()) {
                    Report(dataRel, lineNo, "the first field is empty; the list stops here and shows an empty achievement");
                    break;
                }
                if (row.size() < 2 || row[1].empty()) Report(dataRel, lineNo, "the achievement text is empty");
            }
        }

        // Information file: the 22 thresholds.
        const std::string infoRel = fileName(rank, "Information");
        // A missing file leaves the remembered values as they are, so the next rank is compared
        // with the last one that had a value.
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
        // Never more than the table's size, so a file with extra lines cannot index past
        // Thresholds.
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
            // Comes after the number check, so an unused line must still hold a whole number.
            if (!LineInUse(i, rank)) continue;
            if (value <= 0) {
                Report(infoRel, lineNo,
                       what + " must be positive: it sets achievement " + std::to_string(info.achievement) +
                           " at this rank");
                continue;
            }
            // Only the first line sets the length of a run, so only it has this upper limit: 6 is
            // accepted and 7 is reported.
            if (i == 0 && value > LongestRun)
                Report(infoRel, lineNo,
                       what + " is longer than any run in one play (" + std::to_string(LongestRun) + ")");
            if (info.lifetime) {
                auto& [prevRank, prevValue] = previous[i];
                // If clearCount is 10 at one rank, the next rank that uses it needs at least 11,
                // since a player arriving there already has 10. A previous rank of 0 means that no
                // earlier rank used the line.
                if (prevRank > 0 && value <= prevValue)
                    Report(infoRel, lineNo,
                           what + " does not rise above rank " + std::to_string(prevRank) + "'s " +
                               std::to_string(prevValue) + ": its counter keeps growing, so achievement " +
                               std::to_string(info.achievement) + " would be complete on arrival");
                // Remembered whether or not the value rose. Unused ranks never get here, so a
                // comparison may reach back over several ranks.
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
    // Keeps the first line that gave each sector, both to name it when the sector is repeated and
    // to find missing ones at the end.
    std::map<std::pair<int, int>, int> given;  // (weekday, sector) -> line
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        if (lines[i].empty()) {
            Report(RouletteFile, lineNo, "empty line");
            // Unlike in the quiz bank and the title table, an empty line does not end this one;
            // the lines after it are still checked.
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
        // Only a bad weekday or sector clears this, because the two form the key. A line with a
        // bad item type or number still counts as given, so its sector is not also reported as
        // having no prize.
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
    // Seven days of six sectors make 42 prizes, and each missing one is named on its own.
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
    // Makes the tag search ignore case. The parameter is unsigned because tolower is undefined for
    // negative values, which the bytes of Japanese text can be in a signed char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // The opening tag is sought without its closing bracket so that attributes such as lang may
    // follow.
    if (lower.find("<html") == std::string::npos || lower.find("</html>") == std::string::npos)
        Report(CreditsPage, 0, "is not a complete HTML page");
}

// ---------------------------------------------------------------- entry point

std::vector<Problem> CheckAssets(const fs::path& assetDir, AssetCounts* counts, std::vector<Problem>* pending,
                                 std::vector<std::string>* notes) {
    AssetChecker checker(assetDir);
    checker.Run();
    if (counts) *counts = checker.Counts();
    if (pending) *pending = checker.Pending();
    if (notes) *notes = checker.Notes();
    return checker.Problems();
}

}  // namespace zanbel::checker
