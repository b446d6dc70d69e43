// The game's executable, run as a player's machine runs it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/headless/ScriptRunner.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/StoreTestSupport.h"

namespace {

using namespace std::chrono_literals;

// Waits up to `limit` for the child to end; its status, or -1 (killed) when it did not.
int WaitFor(pid_t pid, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (std::chrono::steady_clock::now() < end) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(10ms);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

}  // namespace

TEST(Main, ATerminationSignalSavesThePendingChangesBeforeTheGameExits) {
    // The title's first start writes the first-start values without saving
    // them; the script notes them in a file and then waits for good, so the
    // signal comes while they are pending.
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(::strsignal(sig));
        storetest::TempDir dir;
        storetest::WriteBytes(dir / "long.zs", "dump-store pending.tsv\nwait 999999\n");
        const std::string program = std::string(ZANBEL_BINARY_DIR) + "/zanbel";
        std::vector<std::string> args = {program, "--headless", "--script", "long.zs", "--data-dir",
                                         (dir / "data").string(), "--seed", "1"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            if (::chdir(dir.path.c_str()) != 0) ::_exit(126);
            const std::string log = (dir / "run.log").string();
            if (!::freopen(log.c_str(), "w", stdout) || !::freopen(log.c_str(), "a", stderr)) ::_exit(126);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ASSERT_GT(pid, 0);
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (!std::filesystem::exists(dir / "pending.tsv") && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(5ms);
        ::kill(pid, sig);
        const int status = WaitFor(pid, 60s);
        const std::string log = storetest::ReadBytes(dir / "run.log");
        ASSERT_TRUE(status != -1 && WIFEXITED(status)) << "the game did not exit by itself\n" << log;
        EXPECT_EQ(WEXITSTATUS(status), 128 + sig) << log;
        EXPECT_NE(log.find("quit"), std::string::npos) << log;

        const std::string pending = storetest::ReadBytes(dir / "pending.tsv");
        ASSERT_NE(pending.find("TotalScore\tint\t0"), std::string::npos) << "nothing was pending:\n" << pending;
        auto store = engine::SqliteStore::Open(engine::DataDir::StorePath(dir / "data"), {}, nullptr);
        ASSERT_TRUE(store);
        EXPECT_EQ(engine::DumpStore(*store), pending);
    }
}
