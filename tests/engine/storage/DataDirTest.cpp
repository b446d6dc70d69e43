/*
 * Checks how the store's folder is chosen and made. Resolve takes the override and the two
 * environment values as plain arguments, so its cases leave the process environment alone; Create
 * works on real folders in a temporary directory, and ModeOf reads their permissions back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <optional>
#include <string>

#include "StoreTestSupport.h"
#include "engine/storage/DataDir.h"

using engine::DataDir;

namespace {

// The first usable value wins: a non-empty override as it stands, even a relative one, then an
// absolute xdg, then a non-empty home. With "relative/xdg" and "/home/p" the result is
// /home/p/.local/share/quiz-zanbel.
TEST(DataDir, ResolveOrder) {
    struct Case {
        const char* overrideDir;
        const char* xdg;
        const char* home;
        std::optional<std::string> expected;
    };
    const Case cases[] = {
        {"/x/mine", "/xdg", "/home/p", "/x/mine"},
        {"rel/dir", nullptr, nullptr, "rel/dir"},
        {"", "/xdg", "/home/p", "/xdg/quiz-zanbel"},
        {"", "", "/home/p", "/home/p/.local/share/quiz-zanbel"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/quiz-zanbel"},
        {"", nullptr, "/home/p", "/home/p/.local/share/quiz-zanbel"},
        {"", nullptr, "", std::nullopt},
        {"", nullptr, nullptr, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.overrideDir) + " | " + (c.xdg ? c.xdg : "(unset)") + " | " +
                     (c.home ? c.home : "(unset)"));
        const auto got = DataDir::Resolve(c.overrideDir, c.xdg, c.home);
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (got) {
            EXPECT_EQ(got->string(), *c.expected);
        }
    }
    EXPECT_EQ(DataDir::StorePath("/d"), std::filesystem::path("/d/store.db"));
}

mode_t ModeOf(const std::filesystem::path& p) {
    struct stat st {};
    EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
    // Drops the file type bits; the set-id and sticky bits stay in the comparison.
    return st.st_mode & 07777;
}

TEST(DataDir, CreateMakesPrivateFoldersAndLeavesExistingOnes) {
    storetest::TempDir dir;
    const auto existing = dir / "existing";
    ASSERT_EQ(::mkdir(existing.c_str(), 0755), 0);
    // mkdir's mode is cut by the umask, so chmod sets 0755 exactly; a strict umask would otherwise
    // fail the check below.
    ASSERT_EQ(::chmod(existing.c_str(), 0755), 0);
    std::string error;
    ASSERT_TRUE(DataDir::Create(existing / "a" / "b/", &error)) << error;
    EXPECT_EQ(ModeOf(existing), 0755u);
    EXPECT_EQ(ModeOf(existing / "a"), 0700u);
    EXPECT_EQ(ModeOf(existing / "a" / "b"), 0700u);
    EXPECT_TRUE(DataDir::Create(existing / "a" / "b", &error)) << error;

    storetest::WriteBytes(dir / "file", "x");
    EXPECT_FALSE(DataDir::Create(dir / "file", &error));
    EXPECT_NE(error.find("file"), std::string::npos) << error;
    EXPECT_FALSE(DataDir::Create(dir / "file" / "sub", &error));
}

}  // namespace
