#pragma once
#include <string_view>

#include "engine/scene/Ref.h"

namespace engine {
class Application;
}

namespace zanbel {

class AchievementDataManager;
class CloudDataManager;
class DebugData;
class FadeManagement;
class ItemData;
class NumberImages;
class SocialAPIManager;
class SoundData;
class SoundManager;
class TitleName;
class UpdateChecker;

// The long-lived managers the home screen's controllers work with, named
// once when a controller is set up. Each lives in the persistent scene for
// the whole run; one that is missing there is a fault, reported at once with
// the name of the class that needed it.
struct HomeManagers {
    engine::Ref<SoundManager> sound;
    engine::Ref<SoundData> soundData;
    engine::Ref<FadeManagement> fade;
    engine::Ref<AchievementDataManager> achievements;
    engine::Ref<ItemData> items;
    engine::Ref<TitleName> titles;
    engine::Ref<NumberImages> digits;
    engine::Ref<CloudDataManager> cloud;
    engine::Ref<SocialAPIManager> social;
    engine::Ref<DebugData> debug;
    engine::Ref<UpdateChecker> updates;

    static HomeManagers Of(engine::Application& app, std::string_view who);

    // The persistent tap and cancel effects.
    void PlayTap() const;
    void PlayCancel() const;
};

}  // namespace zanbel
