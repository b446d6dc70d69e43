/*
 * Tests that resource paths stay within the asset folder. A fixture lays out a small folder with
 * one asset, a file beside it and a link to that file, and the test then asks for good and bad
 * paths.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"

namespace fs = std::filesystem;
using engine::Resources;

namespace {

struct AssetFolder {
    // Declared before root, whose initial value is built from it.
    fs::path base = fs::path(ZANBEL_BINARY_DIR) / "test-fixtures" / "resources";
    fs::path root = base / "assets";
    AssetFolder() {
        // Clears what an earlier run left; creating the link would throw if it already existed.
        fs::remove_all(base);
        fs::create_directories(root / "quiz");
        std::ofstream(root / "quiz" / "a.tsv") << "1\tx\n";
        // The outside file really exists, so a refusal cannot be mistaken for a missing file.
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
