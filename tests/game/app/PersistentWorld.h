#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/FadeManagement.h"
#include "scenes/Game.h"
#include "app/Persistent.h"
#include "scenes/PersistentScene.h"
#include "engine/audio/AudioServices.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/Mixer.h"
#include "engine/backend/headless/HeadlessHost.h"
#include "engine/backend/headless/RecordingAudioDevice.h"
#include "engine/core/Clock.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "app/SoundManager.h"
#include "../../ExpectedFaults.h"

namespace zanbel::testing {

// The game's persistent scene on the headless host with a recording audio
// device, plus plain screens "A", "B" and "Title" (each a Canvas node), so
// fades and sound can be driven without the real screens. The run starts in
// "A" the way the game starts: the start-up hook loads "Persistent" first.
// With Start::Game the whole game is installed instead and has run one frame
// (GameWithDebugMenu: with the developer menu, as --debug-menu runs it);
// with Start::Nothing the scenes are registered and nothing is loaded yet.
class PersistentWorld {
public:
    enum class Start { InA, Nothing, Game, GameWithDebugMenu };

    explicit PersistentWorld(Start start = Start::InA) : app_(Config()), host_(app_) {
        auto device = std::make_unique<engine::RecordingAudioDevice>(app_.GetTime());
        device_ = device.get();
        engine::InstallAudio(app_, std::move(device));
        auto& scenes = app_.Scenes();
        scenes.observer = [this](const std::string& name, const char* what) {
            events.push_back(std::string(what) + " " + name);
        };
        if (start == Start::Game || start == Start::GameWithDebugMenu) {
            InstallGame(app_, {start == Start::GameWithDebugMenu});
            host_.Frame();
            return;
        }
        scenes.Register("Persistent", BuildPersistentScene);
        for (const char* name : {"A", "B", "Title"})
            scenes.Register(name, [](engine::Scene& s) { s.Root().AddChild("Canvas").rect = {0, 0, 1080, 1920}; });
        scenes.AddStartupHook([this] { Persistent::LoadPersistentSceneAdditive(app_); });
        if (start == Start::InA) {
            scenes.LoadScene("A");
            host_.Frame();
        }
    }

    ~PersistentWorld() { faults_.Check(app_); }
    // A fault this test causes on purpose (any fault whose text holds part).
    void ExpectFault(std::string part) { faults_.Expect(std::move(part)); }

    engine::Application& App() { return app_; }
    engine::HeadlessHost& Host() { return host_; }
    engine::RecordingAudioDevice& Device() { return *device_; }
    engine::Mixer& Mixer() { return app_.GetService<engine::Mixer>(); }
    FadeManagement& Fade() { return *FadeManagement::Instance(app_); }
    SoundManager& Sound() { return *SoundManager::Instance(app_); }
    std::shared_ptr<engine::AudioClip> Clip(const std::string& path) {
        return app_.GetService<engine::ClipCache>().Load(path);
    }
    float Master() { return Sound().GetMasterVolume(); }
    std::string ActiveScene() {
        auto* s = app_.Scenes().GetActiveScene();
        return s ? s->Name() : std::string();
    }
    double Now() const { return app_.GetTime().time; }

    // Scene loads and unloads seen so far, as "load B", "unload A", "load-additive Persistent".
    std::vector<std::string> events;

private:
    static engine::AppConfig Config() {
        engine::AppConfig c;
        c.assetRoot = ZANBEL_ASSET_DIR;
        c.seed = 7;
        c.clock = std::make_unique<engine::ManualClock>(engine::DateTime{2026, 4, 1, 9, 0, 0});
        return c;
    }

    engine::Application app_;
    engine::HeadlessHost host_;
    testing_support::ExpectedFaults faults_;
    engine::RecordingAudioDevice* device_ = nullptr;
};

}  // namespace zanbel::testing
