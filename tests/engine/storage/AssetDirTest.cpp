/*
 * Checks that asset folders are searched for relative to the running program and not the working
 * directory, using real folders made under the system's temporary directory.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/AssetDir.h"

namespace fs = std::filesystem;

namespace {

TEST(AssetDir, ExecutableDirIsTheRunningProgramsFolder) {
    EXPECT_EQ(fs::canonical(engine::ExecutableDir(nullptr)), fs::canonical(ZANBEL_BINARY_DIR));
}

// The candidates lie relative to the executable's folder: the first with files
// in it wins; an empty or missing folder is passed over; with none, the first
// is named.
TEST(AssetDir, FirstCandidateWithFilesWins) {
    // The process id keeps parallel runs apart, and clearing the folder first removes what an
    // earlier run with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("zanbel-assetdir-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "empty");
    fs::create_directories(root / "share/games/quiz-zanbel");
    std::ofstream(root / "share/games/quiz-zanbel/TitleName.tsv") << "x\n";
    fs::create_directories(root / "also");
    std::ofstream(root / "also/x") << "x\n";
    const fs::path exeDir = engine::ExecutableDir(nullptr);
    // Candidates must be relative to the executable's folder, so the path from there to the
    // temporary root is put before each one.
    const fs::path rel = fs::relative(root, exeDir);
    struct Case {
        std::vector<std::string> candidates;
        std::string expected;
    };
    const Case cases[] = {
        {{"missing", "empty", "share/games/quiz-zanbel", "also"}, "share/games/quiz-zanbel"},
        {{"also", "share/games/quiz-zanbel"}, "also"},
        {{"bin/../share/games/quiz-zanbel"}, "share/games/quiz-zanbel"},
        {{"missing", "empty"}, "missing"},
    };
    for (const auto& c : cases) {
        std::vector<fs::path> candidates;
        for (const auto& p : c.candidates) candidates.push_back(rel / p);
        const fs::path got = engine::AssetDirBesideExecutable(candidates, nullptr);
        // The weak form accepts paths that do not exist, which "missing" needs, and folds "bin/.."
        // away although no bin folder was made.
        EXPECT_EQ(fs::weakly_canonical(got), fs::weakly_canonical(root / c.expected)) << c.candidates.front();
    }
    fs::remove_all(root);
}

}  // namespace
