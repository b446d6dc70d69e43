#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder that holds the player's data (the store and anything else a run
// keeps between starts).
//
// Chosen in this order: an explicit folder (the --data-dir option), then
// $XDG_DATA_HOME/quiz-zanbel when that variable holds an absolute path, then
// ~/.local/share/quiz-zanbel.
class DataDir {
public:
    static constexpr std::string_view FolderName = "quiz-zanbel";
    static constexpr std::string_view StoreFileName = "store.db";

    // Pure form of the rule above, for tests: null or empty texts count as
    // unset. None when no folder can be chosen (no override and no home).
    static std::optional<std::filesystem::path> Resolve(std::string_view overrideDir, const char* xdgDataHome,
                                                        const char* home);
    // The same with the process's environment (and the password database when
    // $HOME is unset).
    static std::optional<std::filesystem::path> Resolve(std::string_view overrideDir = {});

    // Creates dir and any missing parents with mode 0700. An existing folder
    // is left as it is. False with a reason in *error when it cannot be made or
    // the path is not a folder.
    static bool Create(const std::filesystem::path& dir, std::string* error);

    static std::filesystem::path StorePath(const std::filesystem::path& dir) { return dir / StoreFileName; }
};

}  // namespace engine
