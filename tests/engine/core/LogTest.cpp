#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

std::string LastLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line, last;
    while (std::getline(in, line)) last = line;
    return last;
}

}  // namespace

// A long session must not fill the player's disk: the log rolls over into
// one older file and never holds more than twice its limit.
TEST(Log, TheFileRollsOverAndNeverHoldsMoreThanTwiceItsLimit) {
    const fs::path dir = fs::temp_directory_path() / ("zanbel-log-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "zanbel.log";
    engine::Log::ToFile(file);
    const std::string line(200, 'x');
    for (int i = 0; i < 15000; ++i) engine::Log::Warning(line + " " + std::to_string(i));
    engine::Log::Error(std::string(3 * engine::Log::kFileLimit, 'y'));  // one line longer than the limit
    engine::Log::Warning("the last line");
    engine::Log::ToStandardError();

    ASSERT_TRUE(fs::exists(file));
    ASSERT_TRUE(fs::exists(dir / "zanbel.log.1"));
    EXPECT_LE(fs::file_size(file), engine::Log::kFileLimit);
    EXPECT_LE(fs::file_size(dir / "zanbel.log.1"), engine::Log::kFileLimit);
    EXPECT_EQ(LastLine(file), "zanbel: warning: the last line");
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 2u) << "one current file and one older one";
    fs::remove_all(dir);
}
