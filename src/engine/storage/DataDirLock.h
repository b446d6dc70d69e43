#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The exclusive hold of one run on a data folder: a separate lock file in the
// folder (never the store itself, whose own file locks SQLite uses), locked
// with flock() for as long as this object lives. The descriptor is opened
// close-on-exec, so a program the game starts (a browser) never inherits the
// hold. Two copies of the game on one folder would each keep their own copy
// of the progress and the later save would silently undo the earlier one.
class DataDirLock {
public:
    static constexpr std::string_view FileName = "zanbel.lock";

    enum class State {
        Held,         // this run holds the folder
        Busy,         // another run holds it
        Unavailable,  // no lock can be taken here (a read-only folder): go on without one
    };

    // Takes the lock without waiting. The folder must exist.
    static DataDirLock Acquire(const std::filesystem::path& dir);

    DataDirLock(DataDirLock&& other) noexcept;
    DataDirLock& operator=(DataDirLock&& other) noexcept;
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;
    ~DataDirLock();

    State GetState() const { return state_; }
    // Why the lock is Unavailable; empty otherwise.
    const std::string& Reason() const { return reason_; }
    static std::filesystem::path PathIn(const std::filesystem::path& dir) { return dir / FileName; }

private:
    DataDirLock(int fd, State state, std::string reason) : fd_(fd), state_(state), reason_(std::move(reason)) {}
    int fd_ = -1;
    State state_ = State::Unavailable;
    std::string reason_;
};

}  // namespace engine
