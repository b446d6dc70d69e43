#pragma once
// Work in a forked child, for what a test must not do in its own process
// (drop its rights, limit its file sizes, be killed):
// - RunThenKill: the child reports each finished step as an int on a pipe,
//   is killed with SIGKILL after a delay, and what it reported is collected
//   (the kill tests of the store and the saved games);
// - ChildText: the child's work returns a text, which the parent receives.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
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

// `work` runs in the child; its text comes back ("" when the fork failed).
inline std::string ChildText(const std::function<std::string()>& work) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    const pid_t child = ::fork();
    if (child < 0) return {};
    if (child == 0) {
        ::close(fds[0]);
        const std::string out = work();
        [[maybe_unused]] auto n = ::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string text;
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) > 0) text.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return text;
}

}  // namespace testsupport
