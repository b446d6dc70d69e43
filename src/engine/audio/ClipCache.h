#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Application.h"

namespace engine {

// Audio clips by resource path ("Sounds/SE/Tap"), found under the
// application's asset root as .wav or .ogg. A missing, refused or unreadable
// file gives none, never a crash. Clips stay cached until UnloadUnused() finds
// that nobody else holds them.
class ClipCache : public Service {
public:
    explicit ClipCache(Application& app) : app_(app) {}

    std::shared_ptr<AudioClip> Load(std::string_view path);
    // Forgets the clips only the cache holds, and lets the device free their sound.
    void UnloadUnused();
    std::size_t CachedCount() const { return clips_.size(); }

private:
    Application& app_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
};

}  // namespace engine
