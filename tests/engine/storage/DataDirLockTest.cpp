// The hold of one run on its data folder.
#include <gtest/gtest.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StoreTestSupport.h"
#include "engine/storage/DataDirLock.h"

using engine::DataDirLock;

namespace {

// The close-on-exec flag of this process's descriptor open on path; -1 when none is.
int CloseOnExecOf(const std::filesystem::path& path) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec) != path) continue;
        const int fd = std::stoi(entry.path().filename().string());
        return (::fcntl(fd, F_GETFD) & FD_CLOEXEC) != 0 ? 1 : 0;
    }
    return -1;
}

TEST(DataDirLock, OneHolderAtATimeInAFileOfItsOwnNotInheritedByPrograms) {
    storetest::TempDir dir;
    const auto file = DataDirLock::PathIn(dir.path);
    EXPECT_NE(file.filename(), "store.db");
    {
        DataDirLock first = DataDirLock::Acquire(dir.path);
        ASSERT_EQ(first.GetState(), DataDirLock::State::Held) << first.Reason();
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 077, 0u);
        EXPECT_EQ(CloseOnExecOf(file), 1);
        EXPECT_EQ(DataDirLock::Acquire(dir.path).GetState(), DataDirLock::State::Busy);
    }
    EXPECT_EQ(CloseOnExecOf(file), -1) << "released with its owner";

    // Another program's hold, as a running game's would be.
    const int held = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(DataDirLock::Acquire(dir.path).GetState(), DataDirLock::State::Busy);
    ::close(held);
    EXPECT_EQ(DataDirLock::Acquire(dir.path).GetState(), DataDirLock::State::Held);
}

// Where no lock file can be made or opened (a folder that cannot be written,
// one that is gone) the run is not refused: the lock is only unavailable.
TEST(DataDirLock, AFolderThatCannotBeWrittenIsNotRefused) {
    storetest::TempDir dir;
    EXPECT_EQ(DataDirLock::Acquire(dir / "missing").GetState(), DataDirLock::State::Unavailable);

    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        char state = 's';  // root could write anywhere: the child drops to nobody
        if (::geteuid() != 0 || ::setuid(65534) == 0)
            state = static_cast<char>('0' + static_cast<int>(DataDirLock::Acquire(data).GetState()));
        [[maybe_unused]] auto n = ::write(fds[1], &state, 1);
        ::_exit(0);
    }
    ::close(fds[1]);
    char state = 0;
    [[maybe_unused]] auto n = ::read(fds[0], &state, 1);
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    ::chmod(data.c_str(), 0700);
    if (state == 's') GTEST_SKIP() << "running as root without the right to drop it";
    EXPECT_EQ(state, '0' + static_cast<int>(DataDirLock::State::Unavailable));
    EXPECT_FALSE(std::filesystem::exists(DataDirLock::PathIn(data)));
}

}  // namespace
