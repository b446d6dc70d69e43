/*
 * Runs the command named by the first argument. Registration objects add their commands to one
 * shared registry as they are constructed; main looks the name up there, passes on the remaining
 * arguments and returns the command's result as the exit code. A missing or unknown name prints
 * the usage lines and returns 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"
#include "engine/core/PrintableText.h"

namespace {
struct Entry {
    const char* name;
    const char* usage;
    CommandFn fn;
};
std::vector<Entry>& Registry() {
    // Created on the first call, so registrations made by static objects in other files work in
    // whatever order they are initialized.
    static std::vector<Entry> r;
    return r;
}

int Usage() {
    std::fprintf(stderr, "usage: zanbel-tool COMMAND [ARGS]\n\ncommands:\n");
    for (const auto& e : Registry()) std::fprintf(stderr, "  %s\n", e.usage);
    return 2;
}
}  // namespace

CommandRegistration::CommandRegistration(const char* name, const char* usage, CommandFn fn) {
    Registry().push_back({name, usage, fn});
}

std::optional<engine::DataDirLock> HoldDataDirForWrite(const std::filesystem::path& dataDir, const char* command) {
    engine::DataDirLock lock = engine::DataDirLock::Acquire(dataDir);
    if (lock.GetState() == engine::DataDirLock::State::Busy) {
        std::fprintf(stderr, "zanbel-tool %s: the game is running on %s; quit it, then try again\n", command,
                     engine::PrintableText(dataDir.string()).c_str());
        return std::nullopt;
    }
    return lock;
}

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string cmd = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& e : Registry())
        if (cmd == e.name) return e.fn(args);
    std::fprintf(stderr, "zanbel-tool: unknown command '%s'\n", cmd.c_str());
    return Usage();
}
