#pragma once
#include <cstdio>
#include <string_view>

namespace engine {

// The game's log: warnings and errors go to the terminal's error stream, one
// line each; information costs nothing.
struct Log {
    static void Info(std::string_view) {}
    static void Warning(std::string_view line) { Write("warning", line); }
    static void Error(std::string_view line) { Write("error", line); }

private:
    static void Write(const char* level, std::string_view line) {
        std::fprintf(stderr, "zanbel: %s: %.*s\n", level, static_cast<int>(line.size()), line.data());
    }
};

}  // namespace engine
