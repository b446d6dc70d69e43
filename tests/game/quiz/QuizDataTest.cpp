/*
 * Checks how the question bank turns tab-separated text into rows, a play order and typed fields.
 * Most tests build a small table, hand it to BankWorld's Read, select a row by its file position
 * with PointAt and compare the bank's getters with the expected values. In the tables of cases,
 * case i becomes row i, so one index serves both. A few tests instead write real files under a
 * temporary asset root and let the bank's own Read find them. Read comes before PointAt, because a
 * row can be selected only once the bank holds it.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "QuizRows.h"
#include "engine/assets/Texture.h"
#include "quiz/QuizErrors.h"

using namespace zanbel;
using namespace zanbel::testing;
using QuizType = QuizData::QuizType;

namespace {

// A folder under the system's temporary folder, removed with the object.
struct TempDir {
    std::filesystem::path path;
    explicit TempDir(const std::string& name) {
        // The object's address is part of the name, so two folders alive at once in this process
        // cannot share a path.
        path = std::filesystem::temp_directory_path() /
               (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        // The name can come up again in a later run, so a folder left over from a run that broke
        // off is cleared before use.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~TempDir() {
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which in a
        // destructor would end the whole test program.
        std::filesystem::remove_all(path, ec);
    }
    void Write(const std::string& relative, const std::string& text) const {
        // Creates the folders in between, so "quiz/quiz_a.tsv" can be written into a fresh, empty
        // root. The stream below is a temporary: it is flushed and closed at the end of its
        // statement, so the file is complete when Write returns.
        std::filesystem::create_directories((path / relative).parent_path());
        // Binary mode keeps the line endings exactly as the test spelled them.
        std::ofstream(path / relative, std::ios::binary) << text;
    }
};

}  // namespace

// The whole field has to match: "2x" begins with a valid digit and is still Skip, as are the empty
// field, "-1" and "3".
TEST(QuizBankRead, TypeComesFromColumn11AndAnythingButOneOrTwoIsSkip) {
    struct Case {
        const char* text;
        QuizType type;
    } cases[] = {{"1", QuizType::Normal}, {"2", QuizType::MultiAnswer}, {"3", QuizType::Skip},
                 {"0", QuizType::Skip},   {"", QuizType::Skip},          {"x", QuizType::Skip},
                 {"-1", QuizType::Skip},  {"2x", QuizType::Skip}};
    BankWorld w;
    std::vector<QuizLine> lines;
    for (const Case& c : cases) lines.push_back({.type = c.text});
    // Skip rows count too. Read returns the number of rows before the end of the bank, not the
    // number of questions that can be asked.
    ASSERT_EQ(w.Read(lines), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        ASSERT_TRUE(w.PointAt(static_cast<int>(i)));
        EXPECT_EQ(w.bank.GetQuizType(), cases[i].type);
        EXPECT_EQ(w.bank.IsSkipQuiz(), cases[i].type == QuizType::Skip);
        EXPECT_EQ(w.bank.IsMultiAnswerQuiz(), cases[i].type == QuizType::MultiAnswer);
    }
}

// With the default thresholds a rate up to 0.44 gives 3, up to 0.64 gives 2, and above that 1;
// "0.440001" is already 2. An empty rate or "-1" leaves the file's difficulty as it is, while text
// such as "abc" or "nan" gives 3, just as "0" does. A 4 in the file wins over any rate here. An
// unreadable difficulty becomes 0, unless a rate replaces it: "x" with "0.5" is 2.
TEST(QuizBankRead, EffectiveDifficultyFollowsTheCorrectRateUnlessTheFileSaysFour) {
    struct Case {
        const char* difficulty;
        const char* rate;
        int expected;
    } cases[] = {
        {"2", "0.44", 3}, {"2", "0.64", 2}, {"2", "0.65", 1}, {"2", "", 2},     {"2", "-1", 2},
        {"2", "abc", 3},  {"4", "0.9", 4},  {"4", "", 4},     {"4", "0.1", 4},  {"1", "0.1", 3},
        {"3", "1.0", 1},  {"x", "", 0},     {"x", "0.5", 2},  {"2", ".5", 2},   {"2", "0.440001", 2},
        {"2", "0", 3},    {"3", "-0.0", 3}, {"1", "nan", 3},  {"2", "0.44 ", 3},
    };
    BankWorld w;
    std::vector<QuizLine> lines;
    for (const Case& c : cases) lines.push_back({.difficulty = c.difficulty, .rate = c.rate});
    ASSERT_EQ(w.Read(lines), static_cast<int>(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(std::string(cases[i].difficulty) + " / '" + cases[i].rate + "'");
        ASSERT_TRUE(w.PointAt(static_cast<int>(i)));
        EXPECT_EQ(w.bank.GetQuizDifficulty(), cases[i].expected);
        EXPECT_EQ(w.bank.IsDifficulty4Quiz(), cases[i].expected == 4);
    }
}

// Both limits are inclusive upper bounds. With 0.2 and 0.5 the rate 0.2 still gives 3, 0.44 gives
// 2 where the defaults would give 3, and 0.51 gives 1.
TEST(QuizBankRead, DifficultyThresholdsAreSettings) {
    BankWorld w;
    w.bank.difficulty3Range = 0.2f;
    w.bank.difficulty2Range = 0.5f;
    ASSERT_EQ(w.Read({QuizLine{.rate = "0.2"}, QuizLine{.rate = "0.44"}, QuizLine{.rate = "0.51"}}), 3);
    const int expected[] = {3, 2, 1};
    for (int row = 0; row < 3; ++row) {
        ASSERT_TRUE(w.PointAt(row));
        EXPECT_EQ(w.bank.GetQuizDifficulty(), expected[row]) << row;
    }
}

// A field that is there but empty or unreadable gives 0; a row without the field gives 1. Columns
// count from zero, so the last row with its 13 fields ends at column 12 and has no column 13.
TEST(QuizBankRead, CorrectCountIsColumn13OrOneForARowTooShortToHaveIt) {
    BankWorld w;
    const std::string lines = QuizLine{.type = "2", .correctCount = "2"}.Text() + "\n" +  //
                              QuizLine{.type = "2", .correctCount = ""}.Text() + "\n" +   //
                              QuizLine{.type = "2", .correctCount = "two"}.Text() + "\n" +
                              "9\tg\t\t2\tq\t\tA\tB\tC\tD\t\t2\t\n";  // 13 fields
    // This form of Read takes one string per file, holding the file's whole text, so the four rows
    // here are a single file.
    ASSERT_EQ(w.Read(std::vector<std::string>{lines}), 4);
    const int expected[] = {2, 0, 0, 1};
    for (int row = 0; row < 4; ++row) {
        ASSERT_TRUE(w.PointAt(row));
        EXPECT_EQ(w.bank.GetCorrectCount(), expected[row]) << row;
    }
}

// The first file alternates between "\n" and "\r\n", and the second uses "\r" alone. None of these
// may leave a stray character in a field or add an empty row, since an empty first field would end
// the bank early.
TEST(QuizBankRead, FilesContinueTheRowNumberingInOrderWhateverTheirLineEndings) {
    std::string first, second;
    for (int i = 0; i < 10; ++i) first += QuizLine{.number = std::to_string(100 + i)}.Text() + (i % 2 ? "\r\n" : "\n");
    for (int i = 0; i < 5; ++i) second += QuizLine{.number = std::to_string(200 + i)}.Text() + "\r";
    // If an unfinished last line were dropped, the total would be 14 instead of 15.
    second.pop_back();  // last line without an ending
    BankWorld w;
    ASSERT_EQ(w.Read(std::vector<std::string>{first, second}), 15);
    EXPECT_EQ(w.bank.datas.size(), 15u);
    for (int row = 0; row < 15; ++row)
        EXPECT_EQ(w.bank.ResolveQuizNumber(row), row < 10 ? 100 + row : 200 + row - 10) << row;
    // The order has to be a permutation of the rows 0 to 14, so a sorted copy is compared with the
    // plain sequence. Sorting the bank's own vector would destroy the play order.
    std::vector<int> order = w.bank.random;
    std::sort(order.begin(), order.end());
    std::vector<int> all(15);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(order, all);
    EXPECT_TRUE(w.bank.numbers.empty());
    // A Read also puts the walk back at the start of the new order.
    EXPECT_EQ(w.bank.currentRandomIndex, 0);
}

TEST(QuizBankRead, AnEmptyFirstFieldEndsTheBankAcrossEveryLaterFile) {
    std::string first;
    for (int i = 0; i < 10; ++i) first += QuizLine{.number = std::to_string(i + 1)}.Text() + "\n";
    // The bare line break makes a row whose first field is empty, and that is the end marker.
    // Question 50 after it and question 60 in the next file must not get in.
    first += "\n" + QuizLine{.number = "50"}.Text() + "\n";
    const std::string second = QuizLine{.number = "60"}.Text() + "\n";
    BankWorld w;
    ASSERT_EQ(w.Read(std::vector<std::string>{first, second}), 10);
    EXPECT_EQ(w.bank.DrawableRowCount(), 10);
    // Ten questions plus the marker make 11 rows, so datas.size() can exceed the number of
    // drawable rows by one.
    EXPECT_EQ(w.bank.datas.size(), 11u);  // the end-marker row is kept, nothing after it
    for (int row : w.bank.random) EXPECT_LT(row, 10);

    // A marker row with text after its empty first field ends the bank just the same.
    ASSERT_EQ(w.Read(std::vector<std::string>{QuizLine{}.Text() + "\n\tend\n" + QuizLine{}.Text()}), 1);
}

TEST(QuizBankRead, ResolveQuizNumberReportsBadIndexesAndBadNumbers) {
    std::vector<QuizLine> lines(9);
    for (int i = 0; i < 9; ++i) lines[i].number = std::to_string(i + 1);
    // Not a number, though it starts with digits. Row 7 can still be drawn; just its number cannot
    // be resolved.
    lines[7].number = "12a";
    BankWorld w;
    ASSERT_EQ(w.Read(lines), 9);
    // The throwing look-up and the one that hands the exception back agree.
    const auto errorOf = [&](int index, bool thrown) -> std::exception_ptr {
        // Brings both styles of look-up to one exception pointer, so the same checks serve both.
        // The look-up that does not throw is also called without the error argument, which is
        // optional.
        std::exception_ptr error;
        if (!thrown) {
            EXPECT_FALSE(w.bank.TryResolveQuizNumber(index, &error).has_value()) << index;
            EXPECT_FALSE(w.bank.TryResolveQuizNumber(index).has_value()) << index;
            if (!error) ADD_FAILURE() << "no error handed back for " << index;
        } else {
            try {
                w.bank.ResolveQuizNumber(index);
                ADD_FAILURE() << "no error for " << index;
            } catch (...) {
                error = std::current_exception();
            }
        }
        return error ? error : std::make_exception_ptr(std::logic_error("none"));
    };
    for (bool thrown : {true, false}) {
        SCOPED_TRACE(thrown ? "ResolveQuizNumber" : "TryResolveQuizNumber");
        EXPECT_EQ(w.bank.ResolveQuizNumber(0), 1);
        EXPECT_EQ(w.bank.TryResolveQuizNumber(8), 9);
        // With nine rows, 9 is the first index past the end and -1 the last one before the start.
        for (int index : {-1, 9, 1000}) {
            try {
                std::rethrow_exception(errorOf(index, thrown));
            } catch (const ArgumentOutOfRangeError& e) {
                EXPECT_EQ(e.ParamName(), "quizIndex");
            } catch (...) {
                ADD_FAILURE() << "another error for " << index;
            }
        }
        try {
            std::rethrow_exception(errorOf(7, thrown));
        } catch (const FormatError& e) {
            // The message carries the row index and the raw text, which is enough to find the
            // faulty line in a quiz file.
            EXPECT_STREQ(e.what(), "quiz index 7 has invalid quiz number: 12a");
        } catch (...) {
            ADD_FAILURE() << "another error for row 7";
        }
    }
    ASSERT_TRUE(w.PointAt(7));
    // The getter for the current question is lenient: it gives 0 for the same row whose look-up by
    // index is an error.
    EXPECT_EQ(w.bank.GetQuizNumber(), 0);
}

TEST(QuizBankRead, TheCurrentQuestionsFieldsAndChoices) {
    BankWorld w;
    ASSERT_EQ(w.Read({QuizLine{.number = "31",
                               .genre = "歴史",
                               .difficulty = "3",
                               .question = "最初の問い",
                               .choices = {"甲", "乙", "丙", "丁"},
                               .image = "castle"},
                      QuizLine{.number = "32", .choices = {"w", "x", "y", "z"}}}),
              2);
    ASSERT_TRUE(w.PointAt(0));
    EXPECT_EQ(w.bank.GetData().size(), 16u);
    EXPECT_EQ(w.bank.GetQuizNumber(), 31);
    EXPECT_EQ(w.bank.GetGenre(), "歴史");
    EXPECT_EQ(w.bank.GetQuestion(), "最初の問い");
    EXPECT_TRUE(w.bank.IsImageQuiz());
    // Held by reference on purpose. GetAnswer hands out one array that is filled again for the
    // next question, so a caller that wants to keep the old choices must copy them.
    std::array<std::string, 4>& choices = w.bank.GetAnswer();
    EXPECT_EQ(choices, (std::array<std::string, 4>{"甲", "乙", "丙", "丁"}));
    ASSERT_TRUE(w.PointAt(1));
    EXPECT_FALSE(w.bank.IsImageQuiz());
    EXPECT_EQ(&w.bank.GetAnswer(), &choices);  // the same array, refilled
    EXPECT_EQ(choices, (std::array<std::string, 4>{"w", "x", "y", "z"}));
    // A question that names no picture gives null.
    EXPECT_EQ(w.bank.GetImage(), nullptr);
}

// The first row stops after its second choice, so choices three and four are empty and the missing
// type makes it Skip. The second row has nothing but its number. Both can be drawn, yet neither
// the regular walk nor the chance walk settles on one of them.
TEST(QuizBankRead, ADrawableRowWithMissingFieldsReadsThemAsEmpty) {
    BankWorld w;
    ASSERT_EQ(w.Read(std::vector<std::string>{"5\tg\t\t2\tq\t\tA\tB\n7\n"}), 2);
    ASSERT_TRUE(w.PointAt(0));
    EXPECT_EQ(w.bank.GetAnswer(), (std::array<std::string, 4>{"A", "B", "", ""}));
    EXPECT_EQ(w.bank.GetQuizType(), QuizType::Skip);
    EXPECT_FALSE(w.bank.IsImageQuiz());
    EXPECT_EQ(w.bank.GetCorrectCount(), 1);
    EXPECT_EQ(w.bank.GetQuizDifficulty(), 2);
    ASSERT_TRUE(w.PointAt(1));
    EXPECT_EQ(w.bank.GetQuizNumber(), 7);
    EXPECT_EQ(w.bank.GetGenre(), "");
    EXPECT_EQ(w.bank.GetQuizDifficulty(), 0);
    EXPECT_FALSE(w.bank.CheckQuizIndex(false, false));
    EXPECT_FALSE(w.bank.CheckQuizIndexForChance());
}

TEST(QuizBankRead, ReadsOffThePlayOrderSeeAnEmptyRow) {
    BankWorld w;
    EXPECT_TRUE(w.bank.GetData().empty());  // before any Read
    EXPECT_EQ(w.bank.GetQuizNumber(), 0);
    ASSERT_EQ(w.Read({QuizLine{.number = "4"}}), 1);
    // The order has one entry, so the index moves from 0 to 1, where there is no row. The getters
    // then answer with empty values instead of reading out of range.
    w.bank.AddQuizIndex();  // past the end until the next walk wraps
    EXPECT_TRUE(w.bank.GetData().empty());
    EXPECT_EQ(w.bank.GetQuizType(), QuizType::Skip);
    EXPECT_EQ(w.bank.GetAnswer(), (std::array<std::string, 4>{}));
    EXPECT_FALSE(w.bank.IsSeenQuiz());
    w.bank.AddSeenQuizList(true);  // nothing to record
    EXPECT_FALSE(w.bank.IsSeenQuiz());
    // The walk wraps back to the start of the order and finds question 4 again.
    EXPECT_TRUE(w.bank.CheckQuizIndex(false, false));
    EXPECT_EQ(w.bank.GetQuizNumber(), 4);
}

TEST(QuizBankRead, TheDefaultFilesAreLoadedThroughResourcesAndAMissingOneAddsNothing) {
    TempDir dir("quizbank-files");
    dir.Write("quiz/quiz_a.tsv", QuizLine{.number = "1"}.Text() + "\n" + QuizLine{.number = "2"}.Text() + "\n");
    dir.Write("quiz/quiz_c.tsv", QuizLine{.number = "3"}.Text() + "\n");
    BankWorld w({.assetRoot = dir.path.string()});
    // Without an argument the bank reads its own list of files. quiz_b.tsv is absent here and is
    // passed over, so the row of quiz_c.tsv follows directly as row 2.
    ASSERT_EQ(w.bank.Read(), 3);
    EXPECT_EQ(w.bank.ResolveQuizNumber(2), 3);

    // A change of the files shows at the next Read.
    dir.Write("quiz/quiz_b.tsv", QuizLine{.number = "9"}.Text() + "\n");
    ASSERT_EQ(w.bank.Read(), 4);
    // The new file takes its place in the list's order, between the other two, so row 2 is now
    // question 9 and question 3 has moved to row 3. Row indexes therefore do not survive a Read.
    EXPECT_EQ(w.bank.ResolveQuizNumber(2), 9);
}

TEST(QuizBankRead, GetImageLoadsTheNamedPictureFromTheQuizImagesFolder) {
    TempDir dir("quizbank-images");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    std::filesystem::create_directories(dir.path / "QuizImages");
    // IMG_SavePNG returns 0 on success.
    ASSERT_EQ(IMG_SavePNG(surface, (dir.path / "QuizImages" / "castle.png").string().c_str()), 0);
    SDL_FreeSurface(surface);
    BankWorld w({.assetRoot = dir.path.string()});
    ASSERT_EQ(w.Read({QuizLine{.image = "castle"}, QuizLine{.image = "nowhere"}, QuizLine{.image = "../castle"}}), 3);
    ASSERT_TRUE(w.PointAt(0));
    auto picture = w.bank.GetImage();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), 4);
    // The path is relative to the asset root and has no file extension.
    EXPECT_EQ(picture->Path(), "QuizImages/castle");
    // Row 1 names a picture that does not exist, and row 2 a path that leads out of the picture
    // folder. Both give null and no exception.
    for (int row : {1, 2}) {
        ASSERT_TRUE(w.PointAt(row));
        EXPECT_EQ(w.bank.GetImage(), nullptr) << row;
        EXPECT_TRUE(w.bank.IsImageQuiz()) << row;  // still a picture question for selection
    }
}

// The content notes say which quiz files the bank reads: the list in the
// table of assets/README.md is the bank's DataFile, in its order.
TEST(QuizBankRead, TheAssetNotesListTheFilesTheBankReads) {
    std::ifstream in(std::filesystem::path(ZANBEL_SOURCE_DIR) / "assets/README.md");
    ASSERT_TRUE(in) << "assets/README.md";
    std::string line, row;
    // Reads to the end of the notes, so if several lines matched, the last one would be used.
    while (std::getline(in, line))
        if (line.rfind("|", 0) == 0 && line.find("`QuizData` (`DataFile`)") != std::string::npos) row = line;
    ASSERT_FALSE(row.empty()) << "no table row for QuizData's DataFile";
    // Takes the first cell, the text between the first two bars. In "|ab|" the second bar is at 3,
    // so 3 - 1 = 2 characters are taken from position 1.
    const std::string files = row.substr(1, row.find('|', 1) - 1);
    std::vector<std::string> listed;
    // Collects the names between pairs of backticks. For "`a` `b`" the first pair is at 0 and 2
    // and gives "a"; the search goes on from 3 and finds the next pair at 4.
    for (std::size_t open = files.find('`'); open != std::string::npos; open = files.find('`', open)) {
        const std::size_t close = files.find('`', open + 1);
        // Stops at an unpaired backtick. Going on would set open to npos + 1, which is 0, and the
        // scan would start over without end.
        ASSERT_NE(close, std::string::npos) << row;
        listed.push_back(files.substr(open + 1, close - open - 1));
        open = close + 1;
    }
    EXPECT_EQ(listed, QuizData().DataFile) << row;
}
