/*
 * Loads the shared clips by path; without a clip cache the members keep what they held.
 */
#include "app/SoundData.h"

#include "engine/audio/ClipCache.h"

namespace zanbel {

void SoundData::LoadClips(engine::Application& app) {
    auto* clips = app.TryService<engine::ClipCache>();
    if (!clips) return;
    persistentSes.tap = clips->Load(TapClipPath);
    persistentSes.cancel = clips->Load(CancelClipPath);
}

}  // namespace zanbel
