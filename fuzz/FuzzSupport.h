#pragma once
// Shared by the fuzz targets: a check that stops the run with a message, a
// world with one application to place managers in, and a scratch folder for
// the readers that take their text from files.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/core/Clock.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PersistentStore.h"

// Unlike assert, stays in every build type; libFuzzer saves the input that
// made it fail.
#define FUZZ_CHECK(condition)                                                                         \
    do {                                                                                              \
        if (!(condition)) {                                                                           \
            std::fprintf(stderr, "fuzz check failed: %s at %s:%d\n", #condition, __FILE__, __LINE__); \
            std::abort();                                                                             \
        }                                                                                             \
    } while (0)

namespace zanbel::fuzz {

// An exception that nothing documents: the run stops so that the input is kept.
[[noreturn]] inline void UndocumentedException(const char* where, const char* what) {
    std::fprintf(stderr, "undocumented exception from %s: %s\n", where, what);
    std::abort();
}

// A folder of its own under the system's temporary folder, removed at a
// normal exit. Readers that load by resource path find their files here.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        if (!mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        root_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }

    void Write(const std::string& relative, std::string_view text) const {
        const auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    // A file or a whole folder.
    void Remove(const std::string& relative) const {
        std::error_code ec;
        std::filesystem::remove_all(root_ / relative, ec);
    }

private:
    std::filesystem::path root_;
};

// One application with a memory store and a fixed clock, kept for the whole
// run because building one per input would cost more than the input itself.
// Reset() before each input puts back everything a target can observe, so an
// input gives the same result whatever ran before it.
class FuzzWorld {
public:
    explicit FuzzWorld(const std::filesystem::path& assetRoot) : app_(MakeConfig(assetRoot, store_)) {}

    engine::Application& App() { return app_; }
    engine::MemoryStore& Store() { return *store_; }

    // A node holding a new T in a scene of its own, after its first frame.
    template <class T>
    T& Add(std::string nodeName) {
        T* added = nullptr;
        const std::string scene = "FuzzScene" + std::to_string(++scenes_);
        app_.Scenes().Register(scene, [&](engine::Scene& s) {
            added = &s.Root().AddChild(std::move(nodeName)).template AddComponent<T>();
        });
        app_.Scenes().LoadScene(scene, engine::SceneManager::LoadMode::Additive);
        app_.Step(1.0f / 60.0f);
        return *added;
    }

    void Reset(std::uint64_t seed) {
        store_->DeleteAll();
        store_->Save();
        app_.Rand().Seed(seed);
    }

private:
    static engine::AppConfig MakeConfig(const std::filesystem::path& assetRoot, engine::MemoryStore*& store) {
        engine::AppConfig config;
        config.assetRoot = assetRoot.string();
        config.seed = 1;
        auto s = std::make_unique<engine::MemoryStore>();
        store = s.get();
        config.store = std::move(s);
        config.clock = std::make_unique<engine::ManualClock>(engine::DateTime{2026, 1, 1, 9, 0, 0});
        return config;
    }

    engine::MemoryStore* store_ = nullptr;
    engine::Application app_;
    int scenes_ = 0;
};

// A 64-bit FNV-1a hash: settings that a target draws from its whole input,
// so that the seed files stay plain text.
inline std::uint64_t HashOf(std::string_view text) {
    std::uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace zanbel::fuzz
