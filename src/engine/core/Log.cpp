/*
 * Formats each log line and appends it to one process-wide sink, an open file or standard error.
 * The sink's mutex is held across switching, size check, roll and write, so lines from several
 * threads do not mix. A null stream selects standard error.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <string>
#include <system_error>

namespace engine {
namespace {

struct Sink {
    std::mutex mutex;
    std::filesystem::path file;  // empty: standard error
    std::FILE* out = nullptr;
    std::uintmax_t size = 0;

    void Close() {
        if (out) std::fclose(out);
        out = nullptr;
    }
    bool Open() {
        out = std::fopen(file.c_str(), "ab");
        if (!out) return false;
        std::error_code ec;
        // Append mode keeps earlier content, so the count starts from the file's present length.
        size = std::filesystem::file_size(file, ec);
        if (ec) size = 0;
        return true;
    }
    void Roll() {
        Close();
        std::error_code ec;
        std::filesystem::path old = file;
        old += ".1";
        std::filesystem::rename(file, old, ec);
        Open();
    }
};

Sink& TheSink() {
    static Sink sink;
    return sink;
}

}  // namespace

void Log::ToFile(const std::filesystem::path& file) {
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    s.Close();
    s.file = file;
    if (!s.Open()) s.file.clear();
}

void Log::ToStandardError() {
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    s.Close();
    s.file.clear();
}

void Log::Write(const char* level, std::string_view line) {
    std::string text = "zanbel: ";
    text += level;
    text += ": ";
    text += line;
    text += '\n';
    Sink& s = TheSink();
    std::lock_guard lock(s.mutex);
    if (!s.out) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        return;
    }
    // An empty file is not rolled, even for an oversized line. At size 1048500, a 100-byte line
    // would reach 1048600, past 1048576, so the roll comes first.
    if (s.size > 0 && s.size + text.size() > kFileLimit) s.Roll();
    // Roll may have failed to reopen the file, which leaves the stream null.
    if (!s.out) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        return;
    }
    // A line longer than the whole limit is cut: the file keeps its bound.
    const std::size_t n = std::min<std::size_t>(text.size(), kFileLimit);
    std::fwrite(text.data(), 1, n, s.out);
    std::fflush(s.out);
    s.size += n;
}

}  // namespace engine
