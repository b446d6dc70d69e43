// Reads saved inputs of one fuzz target once each, through the target's own
// checks, in the ordinary build: the regression inputs and the seeds are
// replayed by `make test`.
//
//   zanbel_fuzz_replay TARGET PATH...
//
// Each PATH is a file or a folder of files; a folder that does not exist has
// none. A failed check aborts with its message after the name of the input.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "ReplayTargets.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: zanbel_fuzz_replay TARGET PATH...\n");
        return 2;
    }
    const zanbel::fuzz::ReplayTarget* target = nullptr;
    for (const auto& t : zanbel::fuzz::kReplayTargets)
        if (std::strcmp(t.name, argv[1]) == 0) target = &t;
    if (!target) {
        std::fprintf(stderr, "zanbel_fuzz_replay: no fuzz target named %s\n", argv[1]);
        return 2;
    }

    std::vector<fs::path> inputs;
    for (int i = 2; i < argc; ++i) {
        const fs::path path = argv[i];
        std::error_code ec;
        if (fs::is_directory(path, ec)) {
            std::vector<fs::path> files;
            for (const auto& entry : fs::directory_iterator(path, ec))
                if (entry.is_regular_file(ec) && entry.path().filename().string().front() != '.')
                    files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            inputs.insert(inputs.end(), files.begin(), files.end());
        } else if (fs::exists(path, ec)) {
            inputs.push_back(path);
        }
    }

    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "zanbel_fuzz_replay: cannot read %s\n", input.c_str());
            return 1;
        }
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::printf("%s: %s\n", target->name, input.c_str());
        std::fflush(stdout);
        target->run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("%s: %zu inputs replayed\n", target->name, inputs.size());
    return 0;
}
