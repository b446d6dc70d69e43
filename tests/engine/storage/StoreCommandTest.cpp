// zanbel-tool store, run as the program it is.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "StoreTestSupport.h"
#include "engine/storage/DataDirLock.h"

namespace {

// Runs zanbel-tool and the game as child processes and judges them from outside: by exit status,
// by the two output streams and by the files left on disk. Program forks, wires up the pipes,
// executes the binary and packs the result into a ToolRun; Tool puts the word store in front of
// the arguments and hands over to it. The fixture gives a test its own temporary folder and a data
// path inside it that does not exist until something creates it. The tests build their state with
// set or a game run, then read it back through get, dump or the raw bytes of store.db. Statuses
// matter throughout: 0 for success, 1 for a refused or failed action, 2 for bad usage or a second
// game.
struct ToolRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Reads until the end of the pipe, which comes once no process holds its write end open. A read
// error gives -1 and ends the loop too. The descriptor is closed here, so a caller must not use it
// again.
std::string Drain(int fd) {
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fd, buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(fd);
    return text;
}

const std::string kTool = std::string(ZANBEL_BINARY_DIR) + "/zanbel-tool";

// uid: run the program as this user (the tests may run as root, who can write anywhere);
// input: a file for its standard input. program: a path, or a name in the build folder.
ToolRun Program(const std::string& name, std::vector<std::string> args, int uid = -1, const std::string& input = {}) {
    // execv does not search PATH, so a bare name such as zanbel is turned into a full path. A name
    // with a slash is taken as it stands.
    const std::string program = name.find('/') != std::string::npos ? name : std::string(ZANBEL_BINARY_DIR) + "/" + name;
    args.insert(args.begin(), program);
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must not change between here and execv.
    // The list ends with a null pointer, as execv requires.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2], err[2];
    // A failed pipe returns the default ToolRun, whose status -1 matches no status a test expects.
    if (::pipe(out) != 0 || ::pipe(err) != 0) return {};
    const pid_t pid = ::fork();
    // The child leaves through _exit when a step fails, so it does not flush or tear down what it
    // inherited from the test process. The codes 125, 126 and 127 tell a failed input, a failed
    // user change and a failed start apart.
    if (pid == 0) {
        // The user changes before the input is opened and the program started, so both happen with
        // that user's rights. ReadsWorkInAReadOnlyFolder looks for 126 to skip itself.
        if (uid >= 0 && ::setuid(static_cast<uid_t>(uid)) != 0) ::_exit(126);
        if (!input.empty()) {
            const int in = ::open(input.c_str(), O_RDONLY);
            if (in < 0) ::_exit(125);
            ::dup2(in, 0);
        }
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        ::close(out[0]);
        ::close(err[0]);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // The parent has just closed its copies of the write ends. With one still open here, Drain
    // would wait forever for an end of file.
    ToolRun run;
    // Outputs are small; stderr after stdout cannot fill its pipe first.
    run.out = Drain(out[0]);
    run.err = Drain(err[0]);
    // Waiting comes after both drains: a child blocked on a full pipe would not exit, and waiting
    // for it first would hang.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child ended by a signal has no exit status; it is reported as -1, so a crash cannot pass
    // for one of the expected codes.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The default program holds a slash, so Program uses it unchanged; a test may pass the path of a
// copy instead.
ToolRun Tool(std::vector<std::string> args, int uid = -1, const std::string& program = kTool) {
    args.insert(args.begin(), "store");
    return Program(program, std::move(args), uid);
}

class StoreCommand : public ::testing::Test {
protected:
    storetest::TempDir dir;
    // Built from dir, so it must stay declared after it: members are initialized in the order of
    // their declaration.
    std::string data = (dir / "data").string();
};

TEST_F(StoreCommand, SetThenGetAndDumpSortedByKey) {
    // -2147483648 is the smallest 32-bit int; a parser that reads the digits first and negates
    // afterwards would overflow on it.
    EXPECT_EQ(Tool({"--data-dir", data, "set", "TotalScore", "int", "-2147483648"}).exitCode, 0);
    EXPECT_EQ(Tool({"--data-dir", data, "set", "Ratio", "float", "0.1"}).exitCode, 0);
    // Uses the other spelling of the option, with an equals sign, and a value holding a real tab
    // and a real backslash.
    EXPECT_EQ(Tool({"--data-dir=" + data, "set", "Title", "text", "見習い\tA\\B"}).exitCode, 0);
    // Ratio was a float a moment ago. Setting it as text must replace the row, type included, and
    // not add a second one.
    EXPECT_EQ(Tool({"--data-dir", data, "set", "Ratio", "text", "now text"}).exitCode, 0);

    ToolRun dump = Tool({"--data-dir", data, "dump"});
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    // dump writes the tab in the value as \t and doubles the backslash, so an entry stays on one
    // line with tabs only between its three fields. Title sorts before TotalScore because i comes
    // before o.
    EXPECT_EQ(dump.out,
              "Ratio\ttext\tnow text\n"
              "Title\ttext\t見習い\\tA\\\\B\n"
              "TotalScore\tint\t-2147483648\n");

    ToolRun get = Tool({"--data-dir", data, "get", "Title"});
    EXPECT_EQ(get.exitCode, 0);
    // get prints the value with its real tab and single backslash, unlike dump, and adds one
    // newline.
    EXPECT_EQ(get.out, "見習い\tA\\B\n");
    EXPECT_EQ(Tool({"--data-dir", data, "set", "F", "float", "0.1"}).exitCode, 0);
    // 0.1 has no exact float form, so printing too many digits would give something like
    // 0.100000001.
    EXPECT_EQ(Tool({"--data-dir", data, "get", "F"}).out, "0.1\n");

    ToolRun missing = Tool({"--data-dir", data, "get", "Nope"});
    // A missing key is status 1 with nothing on standard output, which a script can tell from an
    // empty value, printed as a bare newline, and from wrong usage, status 2.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.out, "");
}

TEST_F(StoreCommand, BadArgumentsGiveUsageAndTouchNothing) {
    // The values sit just outside what is accepted: 2147483648 is one more than the largest int,
    // 1e39 is beyond the largest float of about 3.4e38, and 12x has a valid start but a tail. The
    // not-a-number and infinite spellings parse as floats in the C library, so they need a refusal
    // of their own.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"--data-dir"},
        {"--data-dir", data},
        {"--data-dir", data, "frobnicate"},
        {"--data-dir", data, "--verbose", "dump"},
        {"--data-dir", data, "dump", "extra"},
        {"--data-dir", data, "get"},
        {"--data-dir", data, "set", "K", "int"},
        {"--data-dir", data, "set", "K", "int", "12x"},
        {"--data-dir", data, "set", "K", "int", "2147483648"},
        {"--data-dir", data, "set", "K", "float", "fast"},
        {"--data-dir", data, "set", "K", "float", "nan"},
        {"--data-dir", data, "set", "K", "float", "-nan"},
        {"--data-dir", data, "set", "K", "float", "inf"},
        {"--data-dir", data, "set", "K", "float", "-infinity"},
        {"--data-dir", data, "set", "K", "float", "1e39"},
        {"--data-dir", data, "set", "K", "float", ""},
        {"--data-dir", data, "set", "K", "bool", "1"},
    };
    for (const auto& args : cases) {
        std::string shown;
        for (const auto& a : args) shown += a + " ";
        SCOPED_TRACE(shown);
        ToolRun run = Tool(args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find("usage: zanbel-tool store"), std::string::npos) << run.err;
        // The set cases have a valid folder and key, so this shows that the value is checked
        // before the data folder is created.
        EXPECT_FALSE(std::filesystem::exists(data));
    }
}

TEST_F(StoreCommand, ReadsNeverCreateOrRecoverAStore) {
    // With no folder at all, dump treats the store as empty and succeeds, while get reports its
    // key as missing.
    ToolRun dump = Tool({"--data-dir", data, "dump"});
    EXPECT_EQ(dump.exitCode, 0);
    EXPECT_EQ(dump.out, "");
    EXPECT_EQ(Tool({"--data-dir", data, "get", "K"}).exitCode, 1);
    EXPECT_FALSE(std::filesystem::exists(data));

    std::filesystem::create_directories(data);
    storetest::WriteBytes(dir / "data" / "store.db", "garbage garbage garbage");
    for (const char* action : {"dump", "set"}) {
        SCOPED_TRACE(action);
        // Comparing with a std::string compares the characters; two char pointers would compare
        // addresses.
        ToolRun run = action == std::string("dump") ? Tool({"--data-dir", data, "dump"})
                                                : Tool({"--data-dir", data, "set", "K", "int", "1"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("store.db"), std::string::npos) << run.err;
        // The bytes are compared after dump and again after set, so neither may repair, replace or
        // move the damaged file.
        EXPECT_EQ(storetest::ReadBytes(dir / "data" / "store.db"), "garbage garbage garbage");
        // Nothing beside the store but the write's lock on the folder.
        for (const auto& entry : std::filesystem::directory_iterator(data))
            EXPECT_TRUE(entry.path().filename() == "store.db" || entry.path().filename() == "zanbel.lock")
                << entry.path();
    }
}

// dump and get work where nothing can be written.
TEST_F(StoreCommand, ReadsWorkInAReadOnlyFolder) {
    ASSERT_EQ(Tool({"--data-dir", data, "set", "Title", "text", "見習い"}).exitCode, 0);
    // Root ignores permission bits, so a root run hands the work to the unprivileged user 65534.
    // Otherwise -1 tells Program to keep the current user.
    const int uid = ::geteuid() == 0 ? 65534 : -1;
    // The store is private to its owner: the user who reads it owns it.
    if (uid >= 0) {
        // The files change owner but the folder does not, so the new user can read them and still
        // cannot create anything beside them.
        for (const auto& entry : std::filesystem::directory_iterator(data))
            ASSERT_EQ(::chown(entry.path().c_str(), static_cast<uid_t>(uid), static_cast<gid_t>(-1)), 0);
    }
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    // The build folder may lie where that user cannot enter (a checkout in
    // root's home folder): it runs a copy of the tool beside the data.
    const auto bin = dir / "bin";
    std::filesystem::create_directory(bin);
    std::filesystem::copy_file(kTool, bin / "zanbel-tool");
    ASSERT_EQ(::chmod(bin.c_str(), 0755), 0);
    ASSERT_EQ(::chmod((bin / "zanbel-tool").c_str(), 0755), 0);
    // The full path contains a slash, so Program does not look in the build folder.
    const std::string program = (bin / "zanbel-tool").string();
    const ToolRun dump = Tool({"--data-dir", data, "dump"}, uid, program);
    const ToolRun get = Tool({"--data-dir", data, "get", "Title"}, uid, program);
    const ToolRun set = Tool({"--data-dir", data, "set", "Title", "text", "x"}, uid, program);
    ::chmod(data.c_str(), 0700);
    // Checked after the folder is writable again, because the skip returns at once and the
    // temporary folder still has to be removed.
    if (dump.exitCode == 126) GTEST_SKIP() << "running as root without the right to drop it";
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_EQ(dump.out, "Title\ttext\t見習い\n");
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "見習い\n");
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find("read-only"), std::string::npos) << set.err;
    // Read once more as the original user, to show that the refused set left the old value in
    // place.
    EXPECT_EQ(Tool({"--data-dir", data, "get", "Title"}).out, "見習い\n");
}

// A game running on the folder holds its lock (here the test holds it): a
// second game says so and stops with status 2 without touching the folder,
// the tool's reads still work and its writes are refused.
TEST_F(StoreCommand, ASecondCopyOnAHeldFolderIsRefusedAndOnlyReadsWork) {
    // A started game writes every first-start key, so the store makes a whole backup.
    storetest::WriteBytes(dir / "wait.zs", "wait 0.2\n");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(Program("zanbel", {"--headless", "--script", (dir / "wait.zs").string(), "--assets", ZANBEL_ASSET_DIR,
                                 "--data-dir", data})
                  .exitCode,
              0);
    ASSERT_EQ(Tool({"--data-dir", data, "set", "TotalScore", "int", "102"}).exitCode, 0);
    const std::string dumped = Tool({"--data-dir", data, "dump"}).out;
    const auto lockFile = engine::DataDirLock::PathIn(data);
    // There is no O_CREAT, so the earlier runs must have left the lock file behind. O_CLOEXEC
    // keeps the started programs from inheriting this descriptor; an flock lasts while any copy of
    // it is open.
    const int held = ::open(lockFile.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // LOCK_NB makes the test fail at once, not hang, if one of the finished programs still held
    // the lock.
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    const std::string before = storetest::ReadBytes(dir / "data" / "store.db");
    auto Listing = [&] {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(data)) names.insert(entry.path().filename());
        return names;
    };
    // Taken once the lock is held, as the state that the refused game, set and restore must leave
    // alone.
    const auto listed = Listing();
    const ToolRun game = Program("zanbel", {"--headless", "--script", (dir / "wait.zs").string(), "--assets",
                                            ZANBEL_ASSET_DIR, "--data-dir", data});
    EXPECT_EQ(game.exitCode, 2) << game.err;
    EXPECT_NE(game.err.find("already running on the data folder " + data), std::string::npos) << game.err;
    const ToolRun set = Tool({"--data-dir", data, "set", "TotalScore", "int", "0"});
    EXPECT_EQ(set.exitCode, 1);
    EXPECT_NE(set.err.find("the game is running on " + data), std::string::npos) << set.err;
    // Building a backup only reads, so it works under the lock. Its output is saved in dir,
    // outside the data folder, and so does not disturb the listing.
    const ToolRun backup = Program("zanbel-tool", {"backup", "--data-dir", data, "build"});
    ASSERT_EQ(backup.exitCode, 0) << backup.err;
    storetest::WriteBytes(dir / "backup.txt", backup.out);
    // restore reads the backup from standard input. The backup is a genuine one, so the lock is
    // what refuses it.
    const ToolRun restore =
        Program("zanbel-tool", {"backup", "--data-dir", data, "restore"}, -1, (dir / "backup.txt").string());
    EXPECT_EQ(restore.exitCode, 1);
    EXPECT_NE(restore.err.find("the game is running on " + data), std::string::npos) << restore.err;
    const ToolRun get = Tool({"--data-dir", data, "get", "TotalScore"});
    EXPECT_EQ(get.exitCode, 0) << get.err;
    EXPECT_EQ(get.out, "102\n");
    EXPECT_EQ(Tool({"--data-dir", data, "dump"}).out, dumped);
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
    EXPECT_TRUE(storetest::ReadBytes(dir / "data" / "store.db") == before);
    EXPECT_EQ(Listing(), listed) << "the second copy made, moved or removed nothing";

    ::close(held);
    // Closing the only descriptor releases the lock. The same set now succeeds and so does the
    // game, which shows the lock was the cause of the refusals.
    EXPECT_EQ(Tool({"--data-dir", data, "set", "TotalScore", "int", "0"}).exitCode, 0);
    EXPECT_EQ(Program("zanbel", {"--headless", "--script", (dir / "wait.zs").string(), "--assets", ZANBEL_ASSET_DIR,
                                 "--data-dir", data})
                  .exitCode,
              0);
}

// SQLite names a damaged table of a crafted store in its messages; neither
// the tool nor the game passes the name's terminal escapes on.
TEST_F(StoreCommand, OutsideTextReachesTheTerminalOnlyAsPrintableText) {
    // Holds raw escape and bell bytes but no quote of either kind, so it can be pasted into the
    // SQL below as it is.
    const std::string name = "\x1b]0;X\x07\x1b[31m";
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the gap, the b after \xae and the 1 after \x9b would become part of the escape.
    ASSERT_EQ(Tool({"--data-dir", data, "set", "a\xe2\x80\xae" "b\x1b[2J", "text", "\xc2\x9b" "1m\\"}).exitCode, 0);
    EXPECT_EQ(Tool({"--data-dir", data, "dump"}).out, "a\\u202eb\\x1b[2J\ttext\t\\u009b1m\\\\\n");
    const ToolRun missing = Tool({"--data-dir", data, "get", "k\x1b[31m"});
    EXPECT_EQ(missing.err.find('\x1b'), std::string::npos) << missing.err;

    // writable_schema lets the UPDATE alter the schema table. Page 9999 lies far beyond the end of
    // this small file, so SQLite finds the table damaged and names it in its message.
    storetest::RawExec(dir / "data" / "store.db", "CREATE TABLE \"" + name + "\" (a); PRAGMA writable_schema=ON; " +
                                                      "UPDATE sqlite_schema SET rootpage=9999 WHERE name='" + name + "';");
    storetest::WriteBytes(dir / "wait.zs", "wait 0.1\n");
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The list is evaluated in order, and the three runs meet the same crafted table: a read, a
    // write and a game start.
    const ToolRun runs[] = {
        Tool({"--data-dir", data, "dump"}),
        Tool({"--data-dir", data, "set", "K", "int", "1"}),
        Program("zanbel", {"--headless", "--script", (dir / "wait.zs").string(), "--assets", ZANBEL_ASSET_DIR,
                           "--data-dir", data}),
    };
    for (const ToolRun& run : runs) {
        // The escaped form must be present, or the next check would also pass for a message that
        // left the name out.
        EXPECT_NE(run.err.find("\\x1b]0;X\\x07\\x1b[31m"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find_first_of("\x1b\x07"), std::string::npos) << run.err;
    }
}

}  // namespace
