/*
 * Registers the sound services, adding the mixer and clip cache only when absent. The device is
 * registered under its base type, which is how AudioSource looks it up.
 */
#include "engine/audio/AudioServices.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/Mixer.h"

namespace engine {

AudioDevice& InstallAudio(Application& app, std::unique_ptr<AudioDevice> device) {
    if (!app.TryService<Mixer>()) app.ProvideService(std::make_unique<Mixer>());
    if (!app.TryService<ClipCache>()) app.ProvideService(std::make_unique<ClipCache>(app));
    return app.ProvideService<AudioDevice>(std::move(device));
}

}  // namespace engine
