/*
 * Puts a file in place whole or not at all: the bytes go to a synced temporary file in the
 * target's folder, which then takes the final name. Writing replaces an existing target by rename;
 * creating uses a hard link, which fails when the name is taken.
 */
#include "engine/platform/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine::platform {
namespace fs = std::filesystem;

namespace {

std::atomic<unsigned> counter{0};

fs::path TempBeside(const fs::path& path) {
    // Same folder, as rename and link cannot cross file systems. The pid separates processes and
    // the counter separates calls: save.json becomes .save.json.tmp-1234-1.
    return path.parent_path() /
           ("." + path.filename().string() + ".tmp-" + std::to_string(getpid()) + "-" + std::to_string(++counter));
}

bool Fail(std::string* error, const std::string& what) {
    if (error) *error = what + ": " + std::strerror(errno);
    return false;
}

// Writes and syncs a new file; removes it on failure.
bool WriteSynced(const fs::path& tmp, const std::string& bytes, std::string* error) {
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return Fail(error, "cannot create " + tmp.string());
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal arrived before anything was written, so the same bytes are tried again.
            if (errno == EINTR) continue;
            // Reads errno first, as close and unlink may change it.
            Fail(error, "cannot write " + tmp.string());
            ::close(fd);
            ::unlink(tmp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        Fail(error, "cannot sync " + tmp.string());
        ::close(fd);
        ::unlink(tmp.c_str());
        return false;
    }
    ::close(fd);
    return true;
}

}  // namespace

void SyncFolder(const fs::path& dir) {
    // An empty parent means a bare file name, so the current folder is synced.
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteFileAtomically(const fs::path& path, const std::string& bytes, std::string* error) {
    const fs::path tmp = TempBeside(path);
    if (!WriteSynced(tmp, bytes, error)) return false;
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        Fail(error, "cannot rename over " + path.string());
        ::unlink(tmp.c_str());
        return false;
    }
    // Makes the new name itself durable, which syncing the file does not cover.
    SyncFolder(path.parent_path());
    return true;
}

bool CreateFileAtomically(const fs::path& path, const std::string& bytes, std::string* error) {
    const fs::path tmp = TempBeside(path);
    if (!WriteSynced(tmp, bytes, error)) return false;
    const bool linked = ::link(tmp.c_str(), path.c_str()) == 0;
    if (!linked) Fail(error, "cannot create " + path.string());
    ::unlink(tmp.c_str());
    if (linked) SyncFolder(path.parent_path());
    return linked;
}

std::optional<std::string> ReadWholeFile(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    if (!f) return std::nullopt;
    std::ostringstream s;
    // An empty file inserts nothing and sets only s's failbit, so the result is an empty string,
    // not nullopt.
    s << f.rdbuf();
    if (f.bad()) return std::nullopt;
    return s.str();
}

}  // namespace engine::platform
