/*
 * Finds assets by relative path below a root folder and loads them as text or textures. Both
 * loaders go through Resolve, but text set in memory is looked up before the disk. Textures are
 * cached and shared, while text files are read again at each call.
 */
#include "engine/assets/Resources.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace fs = std::filesystem;

Resources::Resources(fs::path root) { SetRoot(std::move(root)); }

void Resources::SetRoot(fs::path root) {
    root_ = std::move(root);
    std::error_code ec;
    // The weak form also accepts a root that does not exist yet.
    canonicalRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) canonicalRoot_ = root_;
    // Cached textures are keyed by relative path, which may mean another file under the new root.
    textures_.clear();
}

bool Resources::IsSafeRelative(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return false;
    fs::path p{std::string(path)};
    if (p.is_absolute() || p.has_root_name()) return false;
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

std::optional<fs::path> Resources::Resolve(std::string_view path, std::initializer_list<const char*> extensions) const {
    if (!IsSafeRelative(path)) return std::nullopt;
    auto inside = [&](const fs::path& file) -> bool {
        std::error_code ec;
        if (!fs::is_regular_file(file, ec)) return false;
        fs::path real = fs::canonical(file, ec);
        if (ec) return false;
        // A link may not lead out of the asset folder.
        auto rel = real.lexically_relative(canonicalRoot_);
        // With the root /a, the file /a/x.png gives "x.png" and is accepted; /b/x.png gives
        // "../b/x.png" and is refused.
        return !rel.empty() && *rel.begin() != "..";
    };
    fs::path base = root_ / fs::path(std::string(path));
    if (inside(base)) return base;
    for (const char* ext : extensions) {
        fs::path withExt = base;
        // Appends instead of replacing, so "quiz.v1" becomes "quiz.v1.tsv".
        withExt += ext;
        if (inside(withExt)) return withExt;
    }
    return std::nullopt;
}

void Resources::SetMemoryText(std::string path, std::string text) {
    memoryTexts_.insert_or_assign(std::move(path), std::move(text));
}

std::optional<TextAsset> Resources::LoadText(std::string_view path) const {
    if (!memoryTexts_.empty()) {
        if (!IsSafeRelative(path)) return std::nullopt;
        for (const char* ext : {"", ".tsv", ".txt"}) {
            auto it = memoryTexts_.find(std::string(path) + ext);
            if (it != memoryTexts_.end()) return TextAsset(std::string(path), it->second);
        }
    }
    auto file = Resolve(path, {".tsv", ".txt"});
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return TextAsset(std::string(path), ss.str());
}

std::shared_ptr<Texture> Resources::LoadTexture(std::string_view path) {
    if (auto it = textures_.find(path); it != textures_.end()) return it->second;
    auto file = Resolve(path, {".png"});
    if (!file) return nullptr;
    auto tex = Texture::LoadFile(file->string(), std::string(path));
    // Failures are not cached, so a later call tries the file again.
    if (tex) textures_.emplace(std::string(path), tex);
    return tex;
}

void Resources::UnloadUnusedAssets() {
    // A count of 1 means that only the cache still holds the texture.
    std::erase_if(textures_, [](const auto& kv) { return kv.second.use_count() == 1; });
}

}  // namespace engine
