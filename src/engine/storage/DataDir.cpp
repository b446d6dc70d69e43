/*
 * Chooses the folder for the player's data and makes it on disk. The one-argument Resolve gathers
 * the environment and, if needed, the password entry, then passes them to the three-argument form,
 * which reads only its parameters. Create is a separate step, as resolving a path makes nothing.
 */
#include "engine/storage/DataDir.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

bool IsSet(const char* text) { return text != nullptr && *text != '\0'; }

}  // namespace

std::optional<std::filesystem::path> DataDir::Resolve(std::string_view overrideDir, const char* xdgDataHome,
                                                      const char* home) {
    if (!overrideDir.empty()) return std::filesystem::path(overrideDir);
    // A relative value is invalid by the base-directory convention and ignored.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/') return std::filesystem::path(xdgDataHome) / FolderName;
    if (IsSet(home)) return std::filesystem::path(home) / ".local" / "share" / FolderName;
    return std::nullopt;
}

std::optional<std::filesystem::path> DataDir::Resolve(std::string_view overrideDir) {
    const char* home = std::getenv("HOME");
    if (!IsSet(home)) {
        // With no password entry home stays unset, and the override or XDG value can still decide.
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    }
    return Resolve(overrideDir, std::getenv("XDG_DATA_HOME"), home);
}

bool DataDir::Create(const std::filesystem::path& dir, std::string* error) {
    auto fail = [&](const std::filesystem::path& at, int err) {
        if (error) *error = "cannot create the data folder " + at.string() + ": " + std::strerror(err);
        return false;
    };
    if (dir.empty()) return fail(dir, ENOENT);
    // Walk down from the root so every missing parent gets the same private mode.
    std::filesystem::path at;
    for (const auto& part : dir) {
        at /= part;
        // These parts name nothing to make, but at still needs them appended.
        if (part.empty() || part == "/" || part == "." || part == "..") continue;
        // Trying mkdir first leaves no gap between a check and the creation. EEXIST only says that
        // something is there, so stat, which follows symbolic links, decides whether it is a
        // folder.
        if (::mkdir(at.c_str(), 0700) == 0) continue;
        if (errno != EEXIST) return fail(at, errno);
        struct stat st {};
        if (::stat(at.c_str(), &st) != 0) return fail(at, errno);
        if (!S_ISDIR(st.st_mode)) return fail(at, ENOTDIR);
    }
    return true;
}

}  // namespace engine
