// The game's command line: a mistaken option is a usage error (status 2)
// with a message naming it, before anything is read or written.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/storage/StoreTestSupport.h"

namespace {

// The exit code stays -1 when the program didn't exit by itself, for instance when a signal ended
// it. The text holds both standard output and standard error.
struct GameRun {
    int exitCode = -1;
    std::string err;
};

// The game in `dir`, with HOME and XDG_DATA_HOME there too, so that a default
// folder would show up inside it.
GameRun Game(const storetest::TempDir& dir, std::vector<std::string> args) {
    const std::string program = std::string(ZANBEL_BINARY_DIR) + "/zanbel";
    // By convention the first argument is the program itself.
    args.insert(args.begin(), program);
    // These pointers lead into the strings of args, so args must not change between here and
    // execv. The null pointer marks the end of the list.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Worked out before the fork from the test's folder, so the child and the parent use the same
    // path whatever the child's working directory is.
    const std::string log = (dir / "run.log").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Relative names in the arguments, such as "empty" or "script.zs", are then looked up in
        // the test's folder. The codes 126 and 127 mark a failed set-up or start, and can't be
        // mistaken for the 0 or 2 the tests expect.
        if (::chdir(dir.path.c_str()) != 0) ::_exit(126);
        ::setenv("HOME", (dir / "home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (dir / "home" / "xdg").c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // Standard output starts the log afresh, and standard error is then opened for appending
        // to the same file, so the messages can be read from one place.
        if (!::freopen(log.c_str(), "w", stdout) || !::freopen(log.c_str(), "a", stderr)) ::_exit(126);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    GameRun run;
    // The status from waitpid is packed; WEXITSTATUS is meaningful only when WIFEXITED holds.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.err = storetest::ReadBytes(dir / "run.log");
    return run;
}

// The folder cases cover a missing folder, an empty one, a plain file and an empty name. The seed
// cases cover a sign, a leading space and numbers too large: 18446744073709551616 is 2^64, one
// more than 64 unsigned bits can hold.
TEST(MainOptions, MistakenOptionsAreUsageErrorsThatTouchNothing) {
    struct Case {
        std::vector<std::string> args;
        const char* names;  // in the message
    } cases[] = {
        {{"--assets", "no-such-folder"}, "--assets"},
        {{"--assets", "empty"}, "--assets"},
        {{"--assets", "script.zs"}, "--assets"},
        {{"--assets", ""}, "--assets"},
        {{"--data-dir", ""}, "--data-dir"},
        {{"--headless", "--script", "empty"}, "--script"},
        {{"--headless", "--script", "no-such.zs"}, "--script"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "18446744073709551616"}, "--seed"},
        {{"--seed", "99999999999999999999999"}, "--seed"},
        {{"--seed", "+5"}, "--seed"},
        {{"--seed", " 5"}, "--seed"},
    };
    for (const auto& c : cases) {
        // The quotes make an empty argument or the space in " 5" visible in a failure's trace.
        std::string shown;
        for (const auto& a : c.args) shown += "'" + a + "' ";
        SCOPED_TRACE(shown);
        // A new folder for each case, so that files left by one run can't affect the existence
        // checks of the next.
        storetest::TempDir dir;
        std::filesystem::create_directory(dir / "empty");
        storetest::WriteBytes(dir / "script.zs", "wait 0.1\n");
        std::vector<std::string> args = c.args;
        // Everything else right, so that only the case's option can be at fault.
        if (c.names != std::string("--data-dir")) args.insert(args.end(), {"--data-dir", (dir / "data").string()});
        // The script cases bring their own --headless and --script, so the working pair is added
        // only to the others.
        if (c.names != std::string("--script")) args.insert(args.end(), {"--headless", "--script", "script.zs"});
        const GameRun run = Game(dir, args);
        EXPECT_EQ(run.exitCode, 2) << run.err;
        // The message must name the mistaken option after the program's name, as in "zanbel:
        // --seed", so that failing for some other reason doesn't pass.
        EXPECT_NE(run.err.find(std::string("zanbel: ") + c.names), std::string::npos) << run.err;
        // Neither the given data folder nor the redirected home may exist afterwards, which shows
        // that the run stopped before creating either.
        EXPECT_FALSE(std::filesystem::exists(dir / "data"));
        EXPECT_FALSE(std::filesystem::exists(dir / "home")) << "the default data folder was used";
    }
}

// The accepted side of the limit: 18446744073709551615 is 2^64 - 1, one below the value refused
// above. The run is otherwise complete, with real assets and a short script, so it can end with
// status 0.
TEST(MainOptions, TheLargestSeedIsTaken) {
    storetest::TempDir dir;
    storetest::WriteBytes(dir / "script.zs", "wait 0.1\n");
    const GameRun run = Game(dir, {"--seed", "18446744073709551615", "--headless", "--script", "script.zs", "--data-dir",
                               (dir / "data").string(), "--assets", ZANBEL_ASSET_DIR});
    EXPECT_EQ(run.exitCode, 0) << run.err;
}

}  // namespace
