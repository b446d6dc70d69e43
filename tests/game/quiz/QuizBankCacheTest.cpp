// The bank keeps the rows it parsed across plays while its files stay as
// they were, and parses them again when one changes; every Read still draws
// a new order.
#include <gtest/gtest.h>

#include <filesystem>
#include <chrono>
#include <fstream>
#include <unistd.h>

#include "QuizRows.h"

using namespace zanbel;
using namespace zanbel::testing;
namespace fs = std::filesystem;

TEST(QuizBankRead, ParsedRowsStayUntilAFileChangesItsSizeOrTime) {
    const fs::path root = fs::temp_directory_path() / ("quizbank-cache-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "quiz");
    const fs::path file = root / "quiz" / "quiz_a.tsv";
    auto write = [&](const std::string& first) {
        std::string text;
        for (int i = 0; i < 40; ++i) text += QuizLine{.number = i == 0 ? first : std::to_string(100 + i)}.Text() + "\n";
        std::ofstream(file, std::ios::binary) << text;
    };
    write("11");
    BankWorld w({.assetRoot = root.string()});
    ASSERT_EQ(w.bank.Read(), 40);
    const auto firstOrder = w.bank.random;
    const fs::file_time_type stamp = fs::last_write_time(file);

    // Same size and time: the rows parsed before serve, the order is drawn anew.
    write("22");
    fs::last_write_time(file, stamp);
    ASSERT_EQ(w.bank.Read(), 40);
    EXPECT_EQ(w.bank.ResolveQuizNumber(0), 11);
    EXPECT_NE(w.bank.random, firstOrder);

    struct Case {
        const char* what;
        std::string first;
        fs::file_time_type time;
        int expected;
    } cases[] = {
        {"a newer time, same size", "33", stamp + std::chrono::seconds(2), 33},
        {"another size, same time", "4444", stamp, 4444},
    };
    for (const Case& c : cases) {
        write(c.first);
        fs::last_write_time(file, c.time);
        ASSERT_EQ(w.bank.Read(), 40) << c.what;
        EXPECT_EQ(w.bank.ResolveQuizNumber(0), c.expected) << c.what;
    }
    // A file that appears is read too.
    std::ofstream(root / "quiz" / "quiz_b.tsv", std::ios::binary) << QuizLine{.number = "7"}.Text() << "\n";
    EXPECT_EQ(w.bank.Read(), 41);
    fs::remove_all(root);
}
