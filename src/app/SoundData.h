#pragma once
#include <memory>

#include "common/SingletonManager.h"

namespace engine {
class AudioClip;
}

namespace zanbel {

// The two effect clips every screen shares: the tap and the cancel sound.
class SoundData : public SingletonManager<SoundData> {
public:
    struct PersistentAudioClips {
        std::shared_ptr<engine::AudioClip> tap;
        std::shared_ptr<engine::AudioClip> cancel;
    };

    // Resource paths of the shared clips, loaded when the manager is set up.
    static constexpr const char* TapClipPath = "Sounds/SE/Tap";
    static constexpr const char* CancelClipPath = "Sounds/SE/Cancel";

    PersistentAudioClips persistentSes;
    const PersistentAudioClips& PersistentSes() const { return persistentSes; }

    // Fills persistentSes from the application's clip cache; clips that
    // cannot be loaded stay none.
    void LoadClips(engine::Application& app);
};

}  // namespace zanbel
