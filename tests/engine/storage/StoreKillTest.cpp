// A process killed at any moment leaves the store holding exactly one
// completed Save(): never a part of one, never a damaged file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "../../KilledChild.h"
#include "StoreTestSupport.h"
#include "engine/storage/SqliteStore.h"

using engine::SqliteStore;

namespace {

constexpr int kBatchInts = 40;

SqliteStore::Options StrictOptions() {
    SqliteStore::Options options;
    options.moveAsideDamaged = false;  // damage must fail the test, not be recovered
    return options;
}

// Every key of save number n. "SaveNumber" itself is one of them, so the
// stored number tells which save the file holds.
void WriteBatch(SqliteStore& store, int n) {
    for (int k = 0; k < kBatchInts; ++k) store.SetInt("Int" + std::to_string(k), n);
    store.SetFloat("Float", static_cast<float>(n) + 0.5f);
    store.SetString("Text", "保存 " + std::to_string(n));
    if (n % 2 == 1)
        store.SetInt("OddOnly", n);
    else
        store.DeleteKey("OddOnly");
    store.SetInt("SaveNumber", n);
}

void ExpectBatch(const SqliteStore& store, int n) {
    std::string wrong;
    for (int k = 0; k < kBatchInts; ++k) {
        const std::string key = "Int" + std::to_string(k);
        const bool right = n == 0 ? !store.HasKey(key) : store.GetInt(key, -1) == n;
        if (!right) wrong += " " + key + "=" + std::to_string(store.GetInt(key, -1));
    }
    EXPECT_EQ(wrong, "") << "keys not of save " << n;
    if (n == 0) return;
    EXPECT_EQ(store.GetFloat("Float"), static_cast<float>(n) + 0.5f);
    EXPECT_EQ(store.GetString("Text"), "保存 " + std::to_string(n));
    EXPECT_EQ(store.HasKey("OddOnly"), n % 2 == 1);
    if (n % 2 == 1) {
        EXPECT_EQ(store.GetInt("OddOnly"), n);
    }
}

// The child: continue from the stored number, save batch after batch, and
// report each number once its Save() has returned. Never returns.
[[noreturn]] void SaveForever(const std::filesystem::path& file, int reportFd) {
    auto store = SqliteStore::Open(file, StrictOptions(), nullptr);
    if (!store) ::_exit(3);
    for (int n = store->GetInt("SaveNumber") + 1;; ++n) {
        WriteBatch(*store, n);
        if (!store->Save()) ::_exit(4);
        if (::write(reportFd, &n, sizeof n) != sizeof n) ::_exit(5);
    }
}

TEST(SqliteStoreKill, EveryKillLeavesExactlyOneCompletedSave) {
    storetest::TempDir dir;
    const auto file = dir / "store.db";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    std::uniform_int_distribution<int> delayUs(0, 25000);

    int stored = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const auto run =
            testsupport::RunThenKill([&](int fd) { SaveForever(file, fd); }, std::chrono::microseconds(delayUs(rng)), stored);
        ASSERT_TRUE(run.started);
        const int status = run.status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child stopped by itself, status " << status;
        const int reported = run.reported;

        std::string report;
        auto store = SqliteStore::Open(file, StrictOptions(), &report);
        ASSERT_TRUE(store) << report;
        EXPECT_EQ(report, "");
        const int now = store->GetInt("SaveNumber");
        // The last reported save, or the next one when it completed after the
        // report and before the kill.
        EXPECT_TRUE(now == reported || now == reported + 1) << "stored " << now << ", reported " << reported;
        EXPECT_GE(now, stored);
        ExpectBatch(*store, now);
        stored = now;
    }
    EXPECT_GT(stored, 0) << "no save ever completed";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

}  // namespace
