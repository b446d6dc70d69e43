#pragma once
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace engine {

// The game's own log: warnings and faults, one line each; information costs
// nothing. Lines go to standard error (tools, tests and scripted runs) or, in
// a player's game, to a file in the data folder. The file is kept small: when
// a line would take it past kFileLimit it becomes FILE.1 (replacing the one
// before) and a fresh file starts, so the log never holds more than twice the
// limit. What goes in is the caller's to keep clean: never a token, a
// password, a transfer code or a store dump.
struct Log {
    static constexpr std::uintmax_t kFileLimit = 1u << 20;

    static void Info(std::string_view) {}
    static void Warning(std::string_view line) { Write("warning", line); }
    static void Error(std::string_view line) { Write("error", line); }
    static void Fault(std::string_view line) { Write("fault", line); }

    // Sends the lines to this file from now on (a failure to open it sends
    // them to standard error).
    static void ToFile(const std::filesystem::path& file);
    static void ToStandardError();

private:
    static void Write(const char* level, std::string_view line);
};

}  // namespace engine
