#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where a program finds the game's assets when no folder is given: relative
// to the folder its own executable lies in, so that the build tree and an
// installed (or moved) copy each find their own. The candidates are tried in
// order; the first folder with files in it wins. When none has, the first
// candidate is returned, so the error names where the assets were expected.
std::filesystem::path AssetDirBesideExecutable(const std::vector<std::filesystem::path>& relativeCandidates,
                                               const char* argv0);

// The folder the running executable lies in (from /proc/self/exe, else from
// argv0); empty when neither tells.
std::filesystem::path ExecutableDir(const char* argv0);

}  // namespace engine
