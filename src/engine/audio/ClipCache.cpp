/*
 * Resolves resource paths to sound files and keeps one shared clip for each path, so loading a
 * path twice returns the same object. Load measures the length once, a WAV from its header and an
 * OGG through the audio device. UnloadUnused later drops the clips whose last owner is the map.
 */
#include "engine/audio/ClipCache.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavHeader.h"

namespace engine {

namespace {

bool HasExtension(const std::filesystem::path& file, std::string_view ext) {
    std::string e = file.extension().string();
    for (char& c : e)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return e == ext;
}

}  // namespace

std::shared_ptr<AudioClip> ClipCache::Load(std::string_view path) {
    if (auto it = clips_.find(path); it != clips_.end()) return it->second;
    auto file = app_.Res().Resolve(path, {".wav", ".ogg"});
    // A failed load is not cached, so the next call looks for the file again.
    if (!file) return nullptr;
    double seconds = 0.0;
    if (HasExtension(*file, ".wav")) {
        auto header = WavHeader::Read(*file);
        if (!header) return nullptr;
        seconds = header->DurationSeconds();
    } else if (HasExtension(*file, ".ogg")) {
        if (auto* device = app_.TryService<AudioDevice>()) seconds = device->MeasureDuration(*file);
    } else {
        // Asked for with its extension, but not a kind of sound we play.
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::string(path), *file, seconds);
    clips_.emplace(std::string(path), clip);
    return clip;
}

void ClipCache::UnloadUnused() {
    auto* device = app_.TryService<AudioDevice>();
    for (auto it = clips_.begin(); it != clips_.end();) {
        // A count of 1 is the map's own reference. The device is told before the erase, because
        // the file path it needs lives in the clip.
        if (it->second.use_count() == 1) {
            if (device) device->Release(it->second->File());
            it = clips_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
