/*
 * Routes the command line to a subcommand: static registrations fill one table before main runs,
 * and main finds the first argument there and hands over the rest.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "Command.h"

namespace {
struct Entry {
    const char* name;
    const char* usage;
    CommandFn fn;
};
// A local static is built on first use, so registrations in other source files find it ready
// whatever order they are initialised in.
std::vector<Entry>& Registry() {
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

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    std::string cmd = argv[1];
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const auto& e : Registry())
        if (cmd == e.name) return e.fn(args);
    std::fprintf(stderr, "zanbel-tool: unknown command '%s'\n", cmd.c_str());
    return Usage();
}
