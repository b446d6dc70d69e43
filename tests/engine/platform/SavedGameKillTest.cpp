// A saved-game commit killed at any moment leaves the slot reading as the old
// or the new bytes, never a torn mix.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "../../KilledChild.h"
#include "PlatformWorld.h"
#include "engine/platform/LocalGameService.h"

using engine::platform::LocalGameService;

namespace {

// Commit number n: large enough that a write takes a while, and every byte
// says which commit it belongs to.
std::string Bytes(int n) { return std::to_string(n) + "|" + std::string(200000 + (n % 7) * 1000, char('a' + n % 26)); }

// Gives the commit number if the bytes are exactly what that commit wrote, otherwise -1. The
// number in front is used to build the whole expected text again, so a cut or mixed slot fails.
// Commit 8, for example, must be "8|" followed by 201000 times 'i'.
int CommitOf(const std::string& bytes) {
    const auto bar = bytes.find('|');
    if (bar == std::string::npos) return -1;
    const int n = std::stoi(bytes.substr(0, bar));
    return bytes == Bytes(n) ? n : -1;
}

// Runs in the child until it is killed. A number is reported only after its commit has returned,
// so the parent knows that this commit was complete. The exit codes 4 and 5 mark a failed commit
// and a failed report.
[[noreturn]] void CommitForever(const std::filesystem::path& cloud, int start, int reportFd) {
    engine::Application app;
    LocalGameService local(app, cloud);
    for (int n = start;; ++n) {
        if (!local.CommitSlot("Slot", "commit " + std::to_string(n), Bytes(n))) ::_exit(4);
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(5);
    }
}

TEST(SavedGameKill, AKilledCommitLeavesTheOldOrTheNewCopy) {
    platformtest::TempDir dir;
    const auto cloud = dir / "cloud";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // A random delay of up to 20 ms lets the kill land at different points of a commit; the seed
    // is traced so that a failing run can be repeated.
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int stored = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto run = testsupport::RunThenKill([&](int fd) { CommitForever(cloud, stored + 1, fd); },
                                                  std::chrono::microseconds(delayUs(rng)), stored);
        ASSERT_TRUE(run.started);
        const int status = run.status;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself, status " << status;
        const int reported = run.reported;

        // A new application and service read the slot, so the result comes from the disk and not
        // from anything kept in memory.
        engine::Application app;
        LocalGameService local(app, cloud);
        engine::platform::SavedGameMeta meta;
        auto bytes = local.ReadSlot("Slot", &meta);
        ASSERT_TRUE(bytes) << "the slot cannot be read";
        // An empty slot means that no commit has finished yet and counts as 0, which is also where
        // the first round starts.
        const int now = bytes->empty() ? 0 : CommitOf(*bytes);
        ASSERT_GE(now, 0) << "torn slot";
        // The kill can fall after a commit took effect but before its number was sent. With 7
        // reported, the slot may hold 7 or 8; 6 would be a lost commit.
        EXPECT_TRUE(now == reported || now == reported + 1) << "slot " << now << ", reported " << reported;
        if (now > 0) {
            // The description must come from the same commit as the bytes, so metadata and data
            // have to change together.
            EXPECT_EQ(meta.description, "commit " + std::to_string(now));
        }
        stored = now;
    }
    // Without this, a run whose kills all came before the first commit would pass having tested
    // nothing.
    EXPECT_GT(stored, 0) << "no commit ever completed";
}

}  // namespace
