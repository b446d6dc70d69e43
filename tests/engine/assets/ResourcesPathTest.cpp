#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

// One folder per test: the tests run as processes side by side.
struct AssetFolder {
    fs::path base = fs::path(ZANBEL_BINARY_DIR) / "test-fixtures" / "resources" /
                    ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::path root = base / "assets";
    AssetFolder() {
        fs::remove_all(base);
        fs::create_directories(root / "quiz");
        std::ofstream(root / "quiz" / "a.tsv") << "1\tx\n";
        std::ofstream(base / "secret.txt") << "outside";
        fs::create_symlink(base / "secret.txt", root / "link.txt");
    }
};

}  // namespace

TEST(Resources, ReadsInsideTheRootAndRefusesEveryWayOut) {
    AssetFolder f;
    Resources res(f.root);
    struct Case {
        const char* path;
        bool found;
    } cases[] = {
        {"quiz/a.tsv", true},
        {"quiz/a", true},  // the extension is tried
        {"quiz/missing.tsv", false},
        {"", false},
        {"../secret.txt", false},
        {"quiz/../../secret.txt", false},
        {"/etc/passwd", false},
        {"link.txt", false},  // a link that leads out of the folder
        {"quiz", false},      // a folder is no asset
    };
    for (const auto& c : cases) EXPECT_EQ(res.LoadText(c.path).has_value(), c.found) << c.path;
    EXPECT_EQ(res.LoadText("quiz/a.tsv")->Text(), "1\tx\n");
    EXPECT_EQ(res.LoadTexture("quiz/a.tsv"), nullptr);  // not a picture: none, no crash
}

// Texts held in memory answer before the files, by the same path rules.
TEST(Resources, MemoryTextsStandInForFiles) {
    AssetFolder f;
    Resources res(f.root);
    res.SetMemoryText("quiz/a.tsv", "2\ty\n");
    res.SetMemoryText("rank/Data1.tsv", "3\tz\n");
    res.SetMemoryText("../secret.txt", "never");
    struct Case {
        const char* path;
        const char* text;  // nullptr: none
    } cases[] = {
        {"quiz/a.tsv", "2\ty\n"},     // memory before the file
        {"quiz/a", "2\ty\n"},         // the extension is tried
        {"rank/Data1", "3\tz\n"},     // no such file
        {"../secret.txt", nullptr},   // refused like a file path
        {"quiz/missing.tsv", nullptr},
    };
    for (const auto& c : cases) {
        const auto text = res.LoadText(c.path);
        ASSERT_EQ(text.has_value(), c.text != nullptr) << c.path;
        if (c.text) {
            EXPECT_EQ(text->Text(), c.text) << c.path;
        }
    }
    EXPECT_EQ(res.MemoryTextCount(), 3u);
    res.ClearMemoryTexts();
    EXPECT_EQ(res.LoadText("quiz/a.tsv")->Text(), "1\tx\n");  // the file again
    EXPECT_FALSE(res.LoadText("rank/Data1").has_value());
}
