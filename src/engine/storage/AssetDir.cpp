/*
 * Locates the asset folder from the running executable's own location; when that location is
 * unknown the base is empty, so relative candidates resolve against the working directory.
 */
#include "engine/storage/AssetDir.h"

#include <system_error>

namespace engine {

namespace fs = std::filesystem;

fs::path ExecutableDir(const char* argv0) {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        if (!argv0 || !*argv0) return {};
        exe = fs::weakly_canonical(fs::absolute(argv0, ec), ec);
        if (ec) return {};
    }
    return exe.parent_path();
}

fs::path AssetDirBesideExecutable(const std::vector<fs::path>& relativeCandidates, const char* argv0) {
    const fs::path base = ExecutableDir(argv0);
    fs::path first;
    for (const auto& rel : relativeCandidates) {
        const fs::path dir = (base / rel).lexically_normal();
        if (first.empty()) first = dir;
        std::error_code ec;
        // Any entry counts, even a subfolder; a folder that cannot be read yields the end iterator
        // and is passed over like an empty one.
        if (fs::is_directory(dir, ec) && fs::directory_iterator(dir, ec) != fs::directory_iterator() && !ec)
            return dir;
    }
    return first;
}

}  // namespace engine
