/*
 * Collects the persistent managers for a controller in one step and plays the two common sounds
 * through them. Of looks up each manager separately, so one that is missing is reported and the
 * search goes on with the next.
 */
#include "home/HomeManagers.h"

#include <string>

#include "app/FadeManagement.h"
#include "app/SocialAPIManager.h"
#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/DebugData.h"
#include "engine/scene/Application.h"
#include "home/CloudDataManager.h"
#include "home/UpdateChecker.h"
#include "items/ItemData.h"
#include "result/AchievementDataManager.h"
#include "app/NumberImages.h"
#include "result/TitleName.h"

namespace zanbel {
namespace {

// Returns null after reporting the fault, so the caller gets an empty reference and has to cope
// with it.
template <class T>
T* Need(engine::Application& app, std::string_view who, const char* what) {
    T* found = T::Instance(app);
    if (!found) app.ReportFault(std::string(who) + " needs the " + what + ", which the persistent scene lacks");
    return found;
}

}  // namespace

HomeManagers HomeManagers::Of(engine::Application& app, std::string_view who) {
    HomeManagers m;
    m.sound = Need<SoundManager>(app, who, "SoundManager");
    m.soundData = Need<SoundData>(app, who, "SoundData");
    m.fade = Need<FadeManagement>(app, who, "FadeManagement");
    m.achievements = Need<AchievementDataManager>(app, who, "AchievementDataManager");
    m.items = Need<ItemData>(app, who, "ItemData");
    m.titles = Need<TitleName>(app, who, "TitleName");
    m.digits = Need<NumberImages>(app, who, "NumberImages");
    m.cloud = Need<CloudDataManager>(app, who, "CloudDataManager");
    m.social = Need<SocialAPIManager>(app, who, "SocialAPIManager");
    m.debug = Need<DebugData>(app, who, "DebugData");
    m.updates = Need<UpdateChecker>(app, who, "UpdateChecker");
    return m;
}

// Needs both sound and soundData to have been found by Of, as neither is tested here; the same
// holds for PlayCancel.
void HomeManagers::PlayTap() const { sound->PlaySESound(soundData->PersistentSes().tap); }

void HomeManagers::PlayCancel() const { sound->PlaySESound(soundData->PersistentSes().cancel); }

}  // namespace zanbel
