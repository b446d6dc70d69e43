#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/storage/PersistentStore.h"
#include "../ExpectedFaults.h"

namespace zanbel::testing {

// A fresh application for one test: a memory store, a manual clock, a fixed
// seed and the built assets as resource root. Managers and other components
// are placed in scenes the way the game places them, so Instance(world.App()) finds them.
//
//   GameTestWorld world;
//   auto& bank = world.Add<QuizData>();
//   world.Store().SetString("SeenQuizJson", "{}");
class GameTestWorld {
public:
    struct Options {
        std::uint64_t seed = 1;
        std::string assetRoot = ZANBEL_ASSET_DIR;
        std::string versionText = "1.0.0";
        engine::DateTime now = {2026, 1, 1, 9, 0, 0};
    };

    GameTestWorld() : GameTestWorld(Options{}) {}
    explicit GameTestWorld(Options options) : app_(MakeConfig(options, store_, clock_)) {}
    ~GameTestWorld() { faults_.Check(app_); }

    // A fault this test causes on purpose (any fault whose text holds part).
    void ExpectFault(std::string part) { faults_.Expect(std::move(part)); }

    engine::Application& App() { return app_; }
    engine::MemoryStore& Store() { return *store_; }
    engine::ManualClock& Clock() { return *clock_; }

    // Loads a scene (additively, so earlier ones stay) whose root the builder
    // fills, and runs one frame so every component has started.
    engine::Scene& Load(engine::SceneManager::Builder builder) {
        const std::string name = "TestScene" + std::to_string(++scenes_);
        app_.Scenes().Register(name, std::move(builder));
        app_.Scenes().LoadScene(name, engine::SceneManager::LoadMode::Additive);
        Step();
        return *app_.Scenes().GetScene(name);
    }

    // A node named nodeName holding a new T,
    // in a scene of its own. Returns the component after its first frame.
    template <class T>
    T& Add(std::string nodeName = "Manager") {
        T* added = nullptr;
        Load([&](engine::Scene& s) { added = &s.Root().AddChild(std::move(nodeName)).AddComponent<T>(); });
        return *added;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) app_.Step(1.0f / 60.0f);
    }

private:
    static engine::AppConfig MakeConfig(const Options& o, engine::MemoryStore*& store, engine::ManualClock*& clock) {
        engine::AppConfig config;
        config.assetRoot = o.assetRoot;
        config.seed = o.seed;
        config.versionText = o.versionText;
        auto s = std::make_unique<engine::MemoryStore>();
        store = s.get();
        config.store = std::move(s);
        auto c = std::make_unique<engine::ManualClock>(o.now);
        clock = c.get();
        config.clock = std::move(c);
        return config;
    }

    engine::MemoryStore* store_ = nullptr;
    engine::ManualClock* clock_ = nullptr;
    engine::Application app_;
    int scenes_ = 0;
    testing_support::ExpectedFaults faults_;
};

}  // namespace zanbel::testing
