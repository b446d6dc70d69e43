#pragma once
// Shared by the fuzz targets: a check that stops the run with a message, a
// world with one application to place managers in, made once per process and
// put back after each input, a scratch folder, and settings drawn from the
// last bytes of an input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include "engine/backend/headless/ScriptRunner.h"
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

// True when the fuzz target is built into the replay program of the tests
// (fuzz/Replay.cpp) rather than linked with libFuzzer.
#ifdef ZANBEL_FUZZ_REPLAY
inline constexpr bool kReplay = true;
#else
inline constexpr bool kReplay = false;
#endif

// Whether the input with hash `h` is one of the sample after which a target
// checks that its world, put back, equals a fresh one: about one input in 32
// under libFuzzer, every input in the replay of the tests.
inline bool Sampled(std::uint64_t h) { return kReplay || (h >> 59) == 0; }

// One application with a memory store and a fixed clock, made once per
// process because making one per input would cost more than the input
// itself. Readers that load by resource path are fed from memory
// (Resources::SetMemoryText); the asset folder is an empty scratch folder.
//
// Each input begins with Begin(seed) and ends with End(), which puts back
// everything the world holds: no input's state reaches the next, and the
// memory an input took is given back within its own run, so that libFuzzer's
// leak check has nothing to run again. Fingerprint() is the world's state as
// text, to hold against the one taken while the world was fresh.
class FuzzWorld {
public:
    FuzzWorld() : app_(MakeConfig(assets_.Root(), store_)) {}

    engine::Application& App() { return app_; }
    engine::MemoryStore& Store() { return *store_; }
    engine::Resources& Res() { return app_.Res(); }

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

    void Begin(std::uint64_t seed) { app_.Rand().Seed(seed); }

    void End() {
        store_->DeleteAll();
        store_->Save();
        store_->commits = 0;
        store_->failCommits = false;
        app_.Res().ClearMemoryTexts();
        app_.Res().UnloadUnusedAssets();
        app_.Rand().Seed(kSeed);
    }

    std::string Fingerprint() {
        std::string out = engine::DumpStore(*store_);
        out += "\npending " + std::to_string(store_->PendingChanges()) + " commits " +
               std::to_string(store_->commits) + (store_->failCommits ? " failing" : "");
        out += "\nmemory texts " + std::to_string(app_.Res().MemoryTextCount()) + " textures " +
               std::to_string(app_.Res().CachedTextureCount());
        out += app_.Rand().Generator() == std::mt19937_64(kSeed) ? "\nrandom fresh" : "\nrandom drawn";
        return out;
    }

private:
    static constexpr std::uint64_t kSeed = 1;

    static engine::AppConfig MakeConfig(const std::filesystem::path& assetRoot, engine::MemoryStore*& store) {
        engine::AppConfig config;
        config.assetRoot = assetRoot.string();
        config.seed = kSeed;
        auto s = std::make_unique<engine::MemoryStore>();
        store = s.get();
        config.store = std::move(s);
        config.clock = std::make_unique<engine::ManualClock>(engine::DateTime{2026, 1, 1, 9, 0, 0});
        return config;
    }

    ScratchFolder assets_{"zanbel-fuzz-assets"};  // stays empty: no picture or file is found
    engine::MemoryStore* store_ = nullptr;
    engine::Application app_;
    int scenes_ = 0;
};

// Checks after an input of the sample that the world, put back, is the fresh
// one. `fresh` is the fingerprint taken when the fixture was made.
inline void CheckPutBack(std::uint64_t h, const std::string& fresh, const std::string& now) {
    if (!Sampled(h)) return;
    if (now != fresh) {
        std::fprintf(stderr, "fuzz check failed: the world after an input is not the fresh one\n"
                             "--- fresh:\n%s\n--- after:\n%s\n", fresh.c_str(), now.c_str());
        std::abort();
    }
}

// Settings taken from the end of an input, so that the text at its start
// reads as the text of a seed file. Each read takes as few bytes as the range
// needs; past the start of the input every read gives its lowest value.
class TailBytes {
public:
    TailBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    template <class T>
    T IntInRange(T lo, T hi) {
        static_assert(std::is_integral_v<T>);
        const std::uint64_t range = static_cast<std::uint64_t>(hi) - static_cast<std::uint64_t>(lo);
        std::uint64_t drawn = 0;
        for (int bits = 0; bits < 64 && (range >> bits) != 0 && size_ > 0; bits += 8)
            drawn = (drawn << 8) | data_[--size_];
        if (range != std::numeric_limits<std::uint64_t>::max()) drawn %= range + 1;
        return static_cast<T>(static_cast<std::uint64_t>(lo) + drawn);
    }
    bool Bool() { return IntInRange<int>(0, 1) == 1; }
    template <class T, std::size_t N>
    T Pick(const T (&values)[N]) {
        return values[IntInRange<std::size_t>(0, N - 1)];
    }
    // The bytes not taken yet, from the start of the input.
    std::string Rest() {
        std::string rest(reinterpret_cast<const char*>(data_), size_);
        size_ = 0;
        return rest;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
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
