#pragma once
// Runs work in a forked child that reports each finished step as an int on a
// pipe, kills it with SIGKILL after a delay and collects what it reported: the
// kill tests of the store and the saved games share it.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace testsupport {

struct KilledChild {
    bool started = false;  // the pipe and the fork worked
    int status = 0;        // as waitpid gives it
    int reported = 0;      // the last number reported, or the caller's default when none
};

// `work` runs in the child with the pipe's writing end and must never return.
inline KilledChild RunThenKill(const std::function<void(int reportFd)>& work, std::chrono::microseconds delay,
                               int reportedBefore) {
    KilledChild result;
    result.reported = reportedBefore;
    int fds[2];
    if (::pipe(fds) != 0) return result;
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        ::close(fds[0]);
        work(fds[1]);
        ::_exit(6);
    }
    ::close(fds[1]);
    std::this_thread::sleep_for(delay);
    ::kill(child, SIGKILL);
    if (::waitpid(child, &result.status, 0) != child) return result;
    result.started = true;
    int n = 0;
    while (::read(fds[0], &n, sizeof n) == sizeof n) result.reported = n;
    ::close(fds[0]);
    return result;
}

}  // namespace testsupport
