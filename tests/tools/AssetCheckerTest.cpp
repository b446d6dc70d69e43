/*
 * Runs the asset checker over scratch copies of a valid asset folder, most of them spoiled in one
 * particular way, and compares the reported problems with an exact, ordered list of file, line and
 * message fragment. A test builds the folder, edits its files, runs the check and compares, and
 * the folder object must stay alive until the check is done because its destructor deletes the
 * files. One test also feeds the same rows to the game's quiz bank, so that the two readers cannot
 * drift apart. The last tests run the built command-line tool as a child process and read its
 * output and exit status. Expected counts and line numbers rest on the valid fixture, so a row
 * added there shifts them.
 */
#include "checker/AssetChecker.h"
#include "common/TextLimits.h"
#include "engine/assets/TextAsset.h"
#include "quiz/QuizData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;
using zanbel::checker::AssetCounts;
using zanbel::checker::CheckAssets;
using zanbel::checker::Problem;

namespace {

const fs::path FixtureRoot = fs::path(ZANBEL_SOURCE_DIR) / "tests/tools/fixtures";

// Gives one indented line per problem as file:line: message. An empty list becomes "(none)", so a
// failed size check still says plainly that nothing was reported.
std::string Describe(const std::vector<Problem>& problems) {
    std::string out;
    for (const auto& p : problems) out += "  " + p.file + ":" + std::to_string(p.line) + ": " + p.message + "\n";
    return out.empty() ? "  (none)\n" : out;
}

// A scratch asset folder: the valid fixture, its picture, and optionally one
// fault folder copied over it.
class AssetFolder {
public:
    // The overlay is copied last and overwrites, so a fault folder needs to hold only the files
    // that differ from the valid ones. It can replace or add files but not take one away; tests
    // that need a file gone remove it themselves.
    explicit AssetFolder(const std::string& overlay = "") {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // folders within one process apart.
        dir = fs::temp_directory_path() /
              ("zanbel-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process that died earlier may have left a folder under the same id; without this the
        // plain copy below would throw on the files already there.
        fs::remove_all(dir);
        fs::copy(FixtureRoot / "valid", dir, fs::copy_options::recursive);
        // The picture is written here rather than kept as a binary fixture.
        fs::create_directories(dir / "QuizImages");
        for (const char* name : {"cat.png", "kitten.png"}) {
            std::ofstream png(dir / "QuizImages" / name, std::ios::binary);
            // The length is given because the literal holds NUL bytes: 8 bytes of PNG signature
            // and 4 zero bytes make 12. The files are not decodable pictures, which is enough for
            // the checks made here.
            png.write("\x89PNG\r\n\x1a\n\0\0\0\0", 12);
        }
        if (!overlay.empty())
            fs::copy(FixtureRoot / overlay, dir, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    ~AssetFolder() {
        // The overload taking an error code does not throw on a file system error, which would end
        // the whole test program if it left a destructor.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    // Each object owns its directory; a copy would delete the folder while the other object still
    // used it.
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    fs::path dir;

private:
    static inline int counter = 0;
};

// The baseline for the fault tests: since the untouched folder yields no problem, whatever a
// spoiled copy yields comes from its fault. The line-end and command tests repeat some of these
// counts, so change them together.
TEST(AssetChecker, ValidFolderHasNoProblemsAndIsCounted) {
    AssetFolder folder;
    AssetCounts counts;
    const auto problems = CheckAssets(folder.dir, &counts);
    EXPECT_TRUE(problems.empty()) << Describe(problems);
    EXPECT_EQ(counts.quizFiles, 5);
    EXPECT_EQ(counts.questions, 9);
    EXPECT_EQ(counts.retiredQuestions, 1);
    EXPECT_EQ(counts.titleRanges, 3);
    EXPECT_EQ(counts.ranks, 2);
    EXPECT_EQ(counts.roulettePrizes, 42);
}

TEST(AssetChecker, MissingFolderIsOneProblem) {
    const auto problems = CheckAssets(FixtureRoot / "no-such-folder");
    // A missing root is expected to stop the check at once, rather than adding a problem for each
    // file that is absent as a result. The assertion also guards the index below.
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

// Googletest finds this by argument lookup and prints the overlay's name for a failing case,
// instead of the raw bytes of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.overlay; }

class AssetCheckerFault : public testing::TestWithParam<FaultCase> {};

TEST_P(AssetCheckerFault, NamesFileLineAndFault) {
    const FaultCase& c = GetParam();
    AssetFolder folder(c.overlay);
    const auto problems = CheckAssets(folder.dir);
    // Must be fatal: the loop below indexes both lists with the same i, so a differing size would
    // read past the end of the shorter one. It also catches extra problems that a fault sets off
    // elsewhere.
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
        FaultCase{"quiz-missing-column", {{"quiz/quiz_a.tsv", 2, "has 15 columns"}}},
        FaultCase{"quiz-duplicate-number", {{"quiz/quiz_b.tsv", 1, "quiz number 3 is already used at quiz/quiz_a.tsv:3"}}},
        FaultCase{"quiz-picture-missing", {{"quiz/quiz_a.tsv", 5, "picture QuizImages/dog.png not found"}}},
        // Line 2 repeats a question with its choices reordered; line 3 shares its
        // text and choices with another picture question but shows another picture.
        FaultCase{"quiz-repeated-question", {{"quiz/quiz_b.tsv", 2, "same question and choices as quiz/quiz_a.tsv:1"}}},
        FaultCase{"quiz-after-end-marker",
                  {{"quiz/quiz_a.tsv", 7, "2 line(s) after the end marker on line 6 are never read"},
                   {"quiz/quiz_b.tsv", 1, "never read: the bank ends at quiz/quiz_a.tsv:6"},
                   {"quiz/quiz_c.tsv", 1, "never read: the bank ends at quiz/quiz_a.tsv:6"},
                   {"quiz/quiz_d.tsv", 1, "never read: the bank ends at quiz/quiz_a.tsv:6"},
                   {"quiz/quiz_e.tsv", 1, "never read: the bank ends at quiz/quiz_a.tsv:6"}}},
        FaultCase{"quiz-stray-file",
                  {{"quiz/quiz_f.tsv", 0,
                    "the game never reads this file: the bank is quiz/quiz_a.tsv, quiz/quiz_b.tsv, quiz/quiz_c.tsv, quiz/quiz_d.tsv and quiz/quiz_e.tsv"}}},
        FaultCase{"quiz-bad-fields",
                  {{"quiz/quiz_a.tsv", 1, "difficulty '5'"},
                   {"quiz/quiz_a.tsv", 2, "type '3'"},
                   {"quiz/quiz_a.tsv", 3, "correct rate '1.5'"},
                   {"quiz/quiz_a.tsv", 4, "1 to 3 correct choices, not '4'"},
                   {"quiz/quiz_a.tsv", 5, "choice 'ネコ' appears twice"}}},
        // Quiz 9's answer is quiz 7's question and the other way round; quiz 10
        // names its own answer; quiz 8 names quiz 4's answer, an allowed pair.
        FaultCase{"quiz-answer-leak",
                  {{"QuizAnswerLeaks.tsv", 4, "the pair 4 8 is already allowed on line 2"},
                   {"QuizAnswerLeaks.tsv", 5, "the pair 9 9 has no reason"},
                   {"quiz/quiz_b.tsv", 3, "quiz 9: the question gives away 'いっせきにちょう', the correct answer of quiz 7 (quiz/quiz_b.tsv:1)"},
                   {"quiz/quiz_b.tsv", 1, "quiz 7: the question gives away '一石二鳥', the correct answer of quiz 9"},
                   {"quiz/quiz_b.tsv", 4, "quiz 10: the question contains its own correct answer 'ハクチョウ'"},
                   {"QuizAnswerLeaks.tsv", 3, "the pair 7 3 gives nothing away any more"},
                   {"QuizAnswerLeaks.tsv", 5, "the pair 9 9 gives nothing away any more"}}},
        FaultCase{"title-overlap", {{"TitleName.tsv", 3, "scores 200-250 also fall in the range on line 2"}}},
        FaultCase{"title-start-not-lowest", {{"TitleName.tsv", 4, "not the lowest range (line 2 is lower)"}}},
        FaultCase{"title-backup-separators",
                  {{"TitleName.tsv", 2, "human title '名人|達人' holds"},
                   {"TitleName.tsv", 3, "woman title '看板娘^' holds"},
                   {"TitleName.tsv", 4, "monk title '小~坊主' holds"}}},
        FaultCase{"rank-one-constraint", {{"achievement/Rank01Information.tsv", 14, "must be 0 at rank 1"}}},
        FaultCase{"rank-thresholds",
                  {{"achievement/Rank02Information.tsv", 3, "clearCount 3 does not rise above rank 1's 3"},
                   {"achievement/Rank02Information.tsv", 14, "imageQuizCorrect 0 must be positive"}}},
        FaultCase{"roulette-bad-prizes",
                  {{"RouletteRewardSetting.tsv", 4, "item type '6'"},
                   {"RouletteRewardSetting.tsv", 10, "Monday sector 1 is already given on line 9"},
                   {"RouletteRewardSetting.tsv", 0, "Monday has no prize for sector 2"}}}),
    [](const testing::TestParamInfo<FaultCase>& info) {
        // Googletest accepts only letters, digits and underscores in a test name, so
        // quiz-bad-fields becomes quiz_bad_fields. The names must also differ, so an overlay can
        // appear only once in the list above.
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
    // Removing the whole quiz folder counts as one problem named "quiz", not one for each of its
    // files, which makes three with the two single files removed above.
    ASSERT_EQ(problems.size(), 3u) << Describe(problems);
    EXPECT_EQ(problems[0].file, "quiz");
    EXPECT_EQ(problems[1].file, "TitleName.tsv");
    EXPECT_EQ(problems[2].file, "achievement/Rank02Information.tsv");
}

// A bank whose only normal questions are hard leaves nothing to ask while the
// difficulty item is on; the play's search for a question would not end.
TEST(AssetChecker, BankWithoutEasyQuestionsIsReported) {
    // The four rows written below differ only in their number, yet a single problem is expected in
    // the end, so retired rows must not be reported as repeats of each other.
    AssetFolder folder;
    // Later files hold only retired rows.
    std::ofstream(folder.dir / "quiz/quiz_b.tsv") << "20\t雑学\t\t1\t出題しない\t4\tあ\tい\tう\tえ\t説明\t0\t\t1\t\t\n";
    std::ofstream(folder.dir / "quiz/quiz_c.tsv") << "21\t雑学\t\t1\t出題しない\t4\tあ\tい\tう\tえ\t説明\t0\t\t1\t\t\n";
    std::ofstream(folder.dir / "quiz/quiz_d.tsv") << "22\t雑学\t\t1\t出題しない\t4\tあ\tい\tう\tえ\t説明\t0\t\t1\t\t\n";
    std::ofstream(folder.dir / "quiz/quiz_e.tsv") << "23\t雑学\t\t1\t出題しない\t4\tあ\tい\tう\tえ\t説明\t0\t\t1\t\t\n";
    std::ifstream in(folder.dir / "quiz/quiz_a.tsv");
    std::string text, line;
    int n = 0;
    while (std::getline(in, line))
        if (++n == 3 || n == 4) text += line + "\n";  // a difficulty-3 question and the multi-answer one
    in.close();
    // The old text has been read in full by now, since opening the file for writing empties it.
    // The temporary stream is destroyed at the end of the statement, so the new text is on disk
    // before the check starts.
    std::ofstream(folder.dir / "quiz/quiz_a.tsv") << text;
    const auto problems = CheckAssets(folder.dir);
    ASSERT_EQ(problems.size(), 1u) << Describe(problems);
    EXPECT_EQ(problems[0].file, "quiz");
    EXPECT_NE(problems[0].message.find("while the difficulty item is on"), std::string::npos);
}

// One quiz row of the valid fixture's shape, number n, with the given fields
// put in (column -> text).
std::string QuizRow(int n, const std::vector<std::pair<int, std::string>>& fields = {}) {
    // The 16 columns count from 0, as the callers' field lists do: 0 is the quiz number, 1 the
    // genre, 4 the question, 6 to 9 the choices with the correct one first, 10 the explanation, 11
    // the type and 12 the picture. The number is worked into the question so that two generated
    // rows are not taken for the same question.
    std::vector<std::string> row = {std::to_string(n), "雑学", "", "1", "問題" + std::to_string(n) + "は？", "4",
                                    "あ", "い", "う", "え", "説明。", "1", "", "1", "", "0.90"};
    // The column is used as an index without a check, so callers must stay within 0 to 15.
    for (const auto& [column, text] : fields) row[static_cast<std::size_t>(column)] = text;
    std::string line;
    // Empty fields keep their tabs; dropping them would change the number of columns and set off
    // another problem than the one under test.
    for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "\t" : "") + row[i];
    return line + "\n";
}

// Adds to the end, so the file must already end with a line break or the new row would run on from
// the last one. Binary mode keeps the bytes as given, including control characters and NUL.
void AppendTo(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::app | std::ios::binary) << text;
}

// A field that would drive the terminal, or a 10 MB one, gives one message
// that is short and holds no control character.
TEST(AssetChecker, HostileFieldsGiveOneShortEscapedMessage) {
    struct Case {
        const char* name;
        std::string field;
        int column;
        const char* fragment;
    };
    // 10 * 1024 * 1024 is 10485760 characters. The question case puts the 5 characters of an
    // escape sequence in front, hence the 10485765 in its message: the count is of the whole
    // field, not of the shortened quote.
    const std::string huge(10 * 1024 * 1024, 'x');
    const Case cases[] = {
        {"escape sequence in the number", "\x1b]0;pwned\x07\x1b[2J1", 0, "quiz number '\\x1b]0;pwned\\x07\\x1b[2J1'"},
        {"C1 control and bidi override in the type", "\xC2\x9B" "31m\xE2\x80\xAE", 11, "type '\\u009b31m\\u202e'"},
        {"10 MB number", huge, 0, "quiz number 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…'"},
        {"10 MB question", "\x1b[31m" + huge, 4, "the question '\\x1b[31mxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx…' has 10485765 characters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetFolder folder;
        AppendTo(folder.dir / "quiz/quiz_c.tsv", QuizRow(30, {{c.column, c.field}}));
        const auto problems = CheckAssets(folder.dir);
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        const std::string& message = problems[0].message;
        EXPECT_EQ(problems[0].line, 2);
        EXPECT_LT(message.size(), 200u);
        EXPECT_NE(message.find(c.fragment), std::string::npos) << message;
        // The bytes must be unsigned: as signed char, the bytes of the ellipsis would be negative
        // and count as less than 0x20. The range also covers line breaks, so the message has to
        // stay on one line.
        for (unsigned char ch : message) EXPECT_FALSE(ch < 0x20 || ch == 0x7f) << message;
    }
}

// The longest texts the screens show whole, from the one header the screens
// read too; one character more is reported.
TEST(AssetChecker, TextsLongerThanTheScreensShowAreReported) {
    // Each character takes three bytes in UTF-8, so a checker that counted bytes would already
    // report the row that is exactly at the limit.
    auto text = [](std::size_t n) {
        std::string s;
        for (std::size_t i = 0; i < n; ++i) s += "あ";
        return s;
    };
    struct Case {
        int column;
        std::size_t limit;
        const char* what;
    };
    const Case cases[] = {
        {4, zanbel::TextLimits::QuestionChars, "the question"},
        {9, zanbel::TextLimits::ChoiceChars, "choice 4"},
        {10, zanbel::TextLimits::ExplanationChars, "the explanation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AssetFolder folder;
        AppendTo(folder.dir / "quiz/quiz_c.tsv",
                 QuizRow(30, {{c.column, text(c.limit)}}) + QuizRow(31, {{c.column, text(c.limit + 1)}}));
        const auto problems = CheckAssets(folder.dir);
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].line, 3);
        EXPECT_NE(problems[0].message.find(std::string(c.what) + " '"), std::string::npos) << problems[0].message;
        EXPECT_NE(problems[0].message.find("has " + std::to_string(c.limit + 1) + " characters; the screen shows " +
                                           std::to_string(c.limit)),
                  std::string::npos)
            << problems[0].message;
    }
}

// The checker and the bank hold a row to the same rules: each row the
// checker reports for them is the one row the bank keeps but never asks. A
// NUL byte and bytes that are not UTF-8 are found per row, with the column.
TEST(AssetChecker, TheBankRefusesExactlyTheRowsTheCheckerReportsForTheRowRules) {
    struct Case {
        const char* name;
        int column;
        std::string field;
        const char* fragment;  // "" for a row both accept
    };
    // The first two bytes open a three-byte character, and 0xFF can never occur in UTF-8.
    const std::string utf8Broken = "\xE3\x81\xFF";
    // The NUL cases give the length because a plain literal would end at the NUL: four characters
    // of 3 bytes and the NUL make 13, two and the NUL make 7. In the reading case the field has 37
    // characters with its braces, bar and kana, but only the 30 of the base count, so it passes
    // just as the plain text of 30 does.
    const Case cases[] = {
        {"NUL in the question", 4, std::string("前半\0後半", 13), "the question holds a NUL byte"},
        {"NUL in the explanation", 10, std::string("説明\0", 7), "the explanation holds a NUL byte"},
        {"not UTF-8 in a choice", 7, utf8Broken, "choice 2 is not valid UTF-8"},
        {"a wrong choice repeats the right one", 8, "あ", "choice 'あ' appears twice"},
        {"a reading does not tell two choices apart", 7, "{あ|ア}", "equals choice 1 'あ' once readings are taken away"},
        {"readings do not count toward a choice's length", 6, "{" + std::string(30, 'x') + "|えっくす}", ""},
        {"a long choice", 6, std::string(31, 'x'), "choice 1 'xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx' has 31 characters"},
        {"thirty characters", 6, std::string(30, 'x'), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetFolder folder;
        AppendTo(folder.dir / "quiz/quiz_c.tsv", QuizRow(30, {{c.column, c.field}}));
        const auto problems = CheckAssets(folder.dir);
        zanbel::QuizData bank;
        std::vector<engine::TextAsset> files;
        // The bank is given the scratch folder's texts in its own file order, read byte for byte,
        // so both sides judge the same rows.
        for (const std::string& rel : bank.DataFile) {
            std::ifstream in(folder.dir / rel, std::ios::binary);
            files.emplace_back(rel, std::string(std::istreambuf_iterator<char>(in), {}));
        }
        bank.SetDataFileAssets(std::move(files));
        ::testing::internal::CaptureStderr();
        // Whatever the bank prints about refused rows is captured and dropped. Each capture has to
        // be ended before the next case starts one, as googletest allows a single capture of
        // stderr at a time.
        bank.Read();
        ::testing::internal::GetCapturedStderr();
        if (*c.fragment == '\0') {
            EXPECT_TRUE(problems.empty()) << Describe(problems);
            EXPECT_TRUE(bank.RefusedRows().empty());
            continue;
        }
        ASSERT_EQ(problems.size(), 1u) << Describe(problems);
        EXPECT_EQ(problems[0].file, "quiz/quiz_c.tsv");
        EXPECT_EQ(problems[0].line, 2);
        EXPECT_NE(problems[0].message.find(c.fragment), std::string::npos) << problems[0].message;
        EXPECT_NE(problems[0].message.find("never asks"), std::string::npos) << problems[0].message;
        ASSERT_EQ(bank.RefusedRows().size(), 1u);
        // A refused row is known by its index in the bank, so it is turned back into a quiz number
        // to show that it is the appended row 30.
        EXPECT_EQ(bank.ResolveQuizNumber(bank.RefusedRows()[0].index), 30);
    }
}

// The checks of readings, clock values, short-answer leaks, phrase-choice
// lengths and the list of known findings, each on a few rows appended to the
// valid bank (quiz_c.tsv holds one line, so the first row appended is line 2).
TEST(AssetChecker, ReadingsClocksShortLeaksAndChoiceLengths) {
    using Rows = std::vector<std::string>;
    using Files = std::vector<std::pair<std::string, std::string>>;  // extra files: name, text
    // Exactly one choice is clearly the longest in each row: the correct one with 13 characters
    // against 5, or the last wrong one with 12 against 5. A tie would blur what the longest-choice
    // statistic counts.
    auto phrases = [](int n, bool rightLongest) {
        return QuizRow(n, {{1, "言葉"},
                           {6, rightLongest ? "とても長い正しい答えになる" : "正しい答え"},
                           {7, "違う答えだ"},
                           {8, "別の答えだ"},
                           {9, rightLongest ? "他の答えだ" : "ずっと長い違う答えになる"}});
    };
    struct Case {
        const char* name;
        Rows rows;
        Files files;
        std::vector<Expected> expected;  // in quiz/quiz_c.tsv unless the file is named
    };
    // With four choices each phrase row has a 1 in 4 chance, so five rows give 1.25 by chance,
    // printed as 1.2, and 5 / 1.25 is the 4.00 in the message. Which times are impossible depends
    // on the question: 13時 is wrong on a clock face in quiz 30 but is the correct answer in quiz
    // 31, which asks for the 24-hour form. In the last case quiz 30 has a bad time, but its listed
    // key moves it out of the problems.
    const Case cases[] = {
        {"well-formed readings pass",
         {QuizRow(30, {{4, "{篳篥|ひちりき}の仲間は？"}, {6, "{笙|しょう}"}, {10, "{雅楽|ががく}で使う。"}})}, {}, {}},
        {"a group without its closing brace",
         {QuizRow(30, {{4, "{篳篥|ひちりき の仲間は？"}})}, {},
         {{"", 2, "the question: a reading group { has no closing } (character 1 of"}}},
        {"a group inside a group",
         {QuizRow(30, {{6, "{雅{楽|がく}|ががく}"}})}, {}, {{"", 2, "choice 1: a reading group holds another {"}}},
        {"a reading that is not kana",
         {QuizRow(30, {{7, "{字|ji}"}})}, {}, {{"", 2, "choice 2: a reading holds characters other than kana"}}},
        {"an empty base and a stray bar",
         {QuizRow(30, {{8, "{|よみ}"}, {10, "AかB|C"}})}, {},
         {{"", 2, "choice 3: a reading group has an empty base"},
          {"", 2, "the explanation: a } or | stands outside a reading group {base|reading} (character 4"}}},
        {"markup in a picture name",
         {QuizRow(30, {{12, "{cat|ねこ}"}})}, {}, {{"", 2, "picture name '{cat|ねこ}' holds reading markup"}}},
        {"choices equal once their readings are taken away",
         {QuizRow(30, {{6, "{生|なま}"}, {7, "{生|せい}"}})}, {},
         {{"", 2, "choice '{生|せい}' equals choice 1 '{生|なま}' once readings are taken away (the game never asks"}}},
        {"readings in the choices of a reading question",
         {QuizRow(30, {{4, "「五月雨」の読み方は？"}, {6, "さみだれ"}, {7, "{五月雨|さつきあめ}"}}),
          QuizRow(31, {{4, "「{篳篥|ひちりき}」で知られる楽器は？"}, {6, "{雅楽|ががく}"}})},
         {}, {{"", 2, "quiz 30: choice 2 '{五月雨|さつきあめ}' carries a reading, but the question asks for the reading"}}},
        {"impossible times",
         {QuizRow(30, {{1, "時計"}, {4, "この時計が示す時刻は？"}, {6, "3時90分"}, {7, "13時"}, {8, "12時59分"}, {9, "1時間75分"}}),
          QuizRow(31, {{4, "午後1時を24時間制で言うと？"}, {6, "13時"}, {7, "25時"}, {8, "1時"}, {9, "120分"}})},
         {},
         {{"", 2, "quiz 30: choice 1 names the impossible time '3時90分' (an hour has 60 minutes)"},
          {"", 2, "quiz 30: choice 2 names the impossible time '13時' (a clock face shows 1 to 12 o'clock)"},
          {"", 2, "quiz 30: choice 4 names the impossible time '1時間75分' (an hour has 60 minutes)"},
          {"", 3, "quiz 31: choice 2 names the impossible time '25時' (a day has 24 hours)"}}},
        // 31 names 30's answer in the same genre; 32 names it in another genre;
        // 33 holds its own answer inside a word; 34's ように is not 35's うに, but
        // 36's reading is; the allowed pair 31 30 no longer leaks.
        {"short answers",
         {QuizRow(30, {{1, "歴史"}, {4, "二度の元軍の襲来を何と呼ぶ？"}, {6, "元寇"}}),
          QuizRow(31, {{1, "歴史"}, {4, "元寇のとき執権だったのは？"}, {6, "北条時宗"}}),
          QuizRow(32, {{1, "地理"}, {4, "元寇の防塁が残る県は？"}, {6, "福岡県"}}),
          QuizRow(33, {{1, "生き物"}, {4, "シマウマは何の仲間？"}, {6, "ウマ"}}),
          QuizRow(34, {{1, "生き物"}, {4, "泳ぐように進む魚は？"}, {6, "マグロ"}}),
          QuizRow(35, {{1, "生き物"}, {4, "とげのある海の生き物は？"}, {6, "うに"}}),
          QuizRow(36, {{1, "生き物"}, {4, "{海胆|うに}の仲間は？"}, {6, "ヒトデ"}})},
         {{"QuizAnswerLeaksShort.tsv", "# reviewed\n31\t30\t理由\n"}},
         {{"", 3, "quiz 31: the question gives away '元寇', the correct answer of quiz 30"},
          {"", 5, "quiz 33: the question contains its own correct answer 'ウマ'"},
          {"", 8, "quiz 36: the question gives away 'うに', the correct answer of quiz 35"},
          {"QuizAnswerLeaksShort.tsv", 2, "the pair 31 30 gives nothing away any more"}}},
        // Five of five by chance has p = 1/1024; two of five has p = 0.37.
        {"the right phrase always the longest",
         {phrases(30, true), phrases(31, true), phrases(32, true), phrases(33, true), phrases(34, true)}, {},
         {{"", 2, "genre '言葉': 言葉: 5 of 5 phrase questions, chance 1.2 (4.00 x), p = 0.00098 FAIL"}}},
        {"the right phrase the longest as often as chance",
         {phrases(30, true), phrases(31, false), phrases(32, true), phrases(33, false), phrases(34, false)}, {}, {}},
        {"known findings pass, and a mended one is reported",
         {QuizRow(30, {{6, "3時90分"}})},
         {{"QuizCheckPending.tsv", "# notes\nclock 30\tto mend\nclock 99\tmended\n"}},
         {{"QuizCheckPending.tsv", 3, "the finding 'clock 99' no longer occurs; remove the line"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetFolder folder;
        std::string rows;
        for (const std::string& r : c.rows) rows += r;
        AppendTo(folder.dir / "quiz/quiz_c.tsv", rows);
        for (const auto& [name, text] : c.files) std::ofstream(folder.dir / name, std::ios::binary) << text;
        std::vector<Problem> pending;
        const auto problems = CheckAssets(folder.dir, nullptr, &pending);
        ASSERT_EQ(problems.size(), c.expected.size()) << Describe(problems);
        for (std::size_t i = 0; i < problems.size(); ++i) {
            EXPECT_EQ(problems[i].file, *c.expected[i].file ? c.expected[i].file : "quiz/quiz_c.tsv");
            EXPECT_EQ(problems[i].line, c.expected[i].line) << Describe(problems);
            EXPECT_NE(problems[i].message.find(c.expected[i].fragment), std::string::npos)
                << "expected '" << c.expected[i].fragment << "' in: " << problems[i].message;
        }
        // A listed finding that still occurs must come back in the separate list under its key,
        // not vanish. Only the first extra file is looked at, so a case using this list has to
        // name it first.
        if (!c.files.empty() && c.files[0].first == "QuizCheckPending.tsv") {
            ASSERT_EQ(pending.size(), 1u) << Describe(pending);
            EXPECT_EQ(pending[0].pendingKey, "clock 30");
        }
    }
}

// The bank reads lines ended by a line feed, a carriage return or both, even
// mixed in one file, and the checker reads them the same way.
TEST(AssetChecker, EveryLineEndTheReaderAcceptsIsClean) {
    // Odd lines get the ending under test and even lines a line feed, so the file reads row 1, CR,
    // row 2, LF and so on. A reader that settled on one ending for the whole file would join rows.
    for (const char* end : {"\r\n", "\r"}) {
        // For "\r" the second character is the terminating NUL, which is false.
        SCOPED_TRACE(end[1] ? "CR LF" : "CR");
        AssetFolder folder;
        for (const char* name : {"quiz/quiz_a.tsv", "TitleName.tsv"}) {
            std::ifstream in(folder.dir / name, std::ios::binary);
            std::string text, line;
            int n = 0;
            while (std::getline(in, line)) text += line + (++n % 2 ? end : "\n");
            in.close();
            std::ofstream(folder.dir / name, std::ios::binary | std::ios::trunc) << text;
        }
        AssetCounts counts;
        const auto problems = CheckAssets(folder.dir, &counts);
        EXPECT_TRUE(problems.empty()) << Describe(problems);
        // The counts show that no row was joined to its neighbour or dropped, which an empty
        // problem list alone would not prove.
        EXPECT_EQ(counts.questions, 9);
        EXPECT_EQ(counts.titleRanges, 3);
    }
}

// A status of -1 means that the tool could not be started or did not exit normally.
struct ToolRun {
    int status = -1;
    std::string output;
};

// Joins stderr to stdout so that one string holds all that was printed, in a single stream. The
// pipe is read to its end before it is closed, so the tool is not cut off while writing.
ToolRun RunTool(const fs::path& dir) {
    const std::string command =
        (fs::path(ZANBEL_BINARY_DIR) / "zanbel-tool").string() + " check-assets '" + dir.string() + "' 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // The value is a wait status, not the exit code; on Linux an exit code of 1 arrives as 256 and
    // has to be unpacked.
    const int raw = ::pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

TEST(CheckAssetsCommand, PrintsFileLineMessageAndFails) {
    AssetFolder folder("quiz-after-end-marker");
    const ToolRun run = RunTool(folder.dir);
    EXPECT_EQ(run.status, 1) << run.output;
    // The line breaks around the text require the problem to stand on a line of its own, with some
    // other line printed before it.
    EXPECT_NE(run.output.find("\nquiz/quiz_a.tsv:7: 2 line(s) after the end marker on line 6 are never read\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\nquiz/quiz_b.tsv:1: "), std::string::npos) << run.output;
}

TEST(CheckAssetsCommand, CleanFolderPrintsSummaryAndSucceeds) {
    AssetFolder folder;
    const ToolRun run = RunTool(folder.dir);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("check-assets: ok: 9 questions (1 retired) in 5 quiz files, 3 title ranges, 2 ranks, "
                              "42 roulette prizes"),
              std::string::npos)
        << run.output;
}

}  // namespace
