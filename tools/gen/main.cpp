/*
 * Runs the registered generators, or just those matching --only, and reports through the exit
 * code: 1 if one failed, 2 for bad arguments.
 */
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "Generator.h"

namespace {
// A static inside the function is built on first use, so registrations made before main, in
// whatever order, find a ready list.
std::vector<std::pair<const char*, GeneratorFn>>& Registry() {
    static std::vector<std::pair<const char*, GeneratorFn>> r;
    return r;
}
}  // namespace

GeneratorRegistration::GeneratorRegistration(const char* name, GeneratorFn fn) { Registry().emplace_back(name, fn); }

int main(int argc, char** argv) {
    GeneratorContext ctx;
    const char* only = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--source") && i + 1 < argc) ctx.source = argv[++i];
        else if (!std::strcmp(argv[i], "--out") && i + 1 < argc) ctx.out = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only = argv[++i];
        else {
            std::fprintf(stderr, "usage: zanbel-gen --source DIR --out DIR [--only NAME]\n");
            return 2;
        }
    }
    if (ctx.source.empty() || ctx.out.empty()) {
        std::fprintf(stderr, "usage: zanbel-gen --source DIR --out DIR [--only NAME]\n");
        return 2;
    }
    std::filesystem::create_directories(ctx.out);
    int failed = 0;
    for (auto& [name, fn] : Registry()) {
        if (only && std::strcmp(only, name) != 0) continue;
        // A failure is counted and the loop goes on, so one run names each generator that failed.
        if (fn(ctx) != 0) {
            std::fprintf(stderr, "zanbel-gen: generator '%s' failed\n", name);
            ++failed;
        }
    }
    return failed ? 1 : 0;
}
