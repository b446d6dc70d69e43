#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/TextAsset.h"
#include "engine/assets/Texture.h"

namespace engine {

// Assets by relative path under one root folder. A missing resource gives
// none, never a crash; a path that would leave the root (absolute, "..", or a
// link pointing outside) is refused the same way.
class Resources {
public:
    explicit Resources(std::filesystem::path root = ".");

    const std::filesystem::path& Root() const { return root_; }
    void SetRoot(std::filesystem::path root);

    // The file for a relative path, or none when it is refused or missing.
    // Without an extension, each of the given extensions is tried in order.
    std::optional<std::filesystem::path> Resolve(std::string_view path,
                                                 std::initializer_list<const char*> extensions = {}) const;

    std::optional<TextAsset> LoadText(std::string_view path) const;
    // A text that LoadText() gives for `path` in place of the file, so that
    // a tool or a fuzz target feeds the readers from memory. The same path
    // rules and extension fallback apply as for files.
    void SetMemoryText(std::string path, std::string text);
    void ClearMemoryTexts() { memoryTexts_.clear(); }
    std::size_t MemoryTextCount() const { return memoryTexts_.size(); }
    // Textures are cached by path until UnloadUnusedAssets() finds nobody holds them.
    std::shared_ptr<Texture> LoadTexture(std::string_view path);
    void UnloadUnusedAssets();
    std::size_t CachedTextureCount() const { return textures_.size(); }

    // True when the relative path stays inside the root by its text alone.
    static bool IsSafeRelative(std::string_view path);

private:
    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures_;
    std::map<std::string, std::string, std::less<>> memoryTexts_;
};

}  // namespace engine
