/*
 * Resets parts of the saved progress and brings the running game in line with the result. Run is
 * the entry for a live game: it lets Apply change the store, makes the managers read it again,
 * calls the screen's refresh and then saves. Apply works on a store alone and needs no scene. The
 * share files are removed last, and only after a full reset that was saved.
 */
#include "home/DataDeletion.h"

#include <filesystem>
#include <string_view>
#include <system_error>

#include "app/SNSShare.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "engine/platform/ShareFacility.h"
#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "home/SaveDataInitialize.h"
#include "items/ItemData.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/TitleName.h"

namespace zanbel::DataDeletion {
namespace {

// The size test must come first: for a shorter string the unsigned subtraction would wrap round
// and substr would throw.
bool EndsWith(std::string_view s, std::string_view tail) {
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

void InitialiseAchievements(engine::PersistentStore& store, float maxGaugeValue) {
    AchievementSaveDataInitialize init(store, maxGaugeValue);
    init.SaveDataInitialize();
    init.AchievementValueInitialize();
    init.AchievementIllustrationValueInitialize();
}

}  // namespace

bool IsAchievementKey(const std::string& key) {
    for (std::string_view k : AchievementSaveDataKey::All)
        if (k == key) return true;
    for (std::string_view k : AchievementValueSaveData::All)
        if (k == key) return true;
    // Every illustration state, also those of ranks a later version adds.
    return EndsWith(key, "_illust");
}

// In each case the old keys go before the initialisers run, so these work on a store without them.
void Apply(engine::PersistentStore& store, Kind kind, const std::string& versionText, float maxGaugeValue) {
    switch (kind) {
        case Kind::None: return;
        case Kind::Achievements:
            for (const std::string& key : store.Keys())
                if (IsAchievementKey(key)) store.DeleteKey(key);
            InitialiseAchievements(store, maxGaugeValue);
            return;
        case Kind::PointsAndCorrectCount:
            for (std::string_view key : {SaveDataKey::TotalScore, SaveDataKey::TotalCorrectAnswer, SaveDataKey::TotalClear})
                store.DeleteKey(key);
            SaveDataInitialize::SaveDataInitialized(store, versionText);
            return;
        case Kind::All:
            store.DeleteAll();
            InitialiseAchievements(store, maxGaugeValue);
            SaveDataInitialize::SaveDataInitialized(store, versionText);
            return;
    }
}

// Returns false without saving or calling afterReset when nothing was chosen. A false after that
// means the save failed; the store and the managers have been reset by then and are not rolled
// back.
bool Run(engine::Application& app, Kind kind, const std::function<void()>& afterReset) {
    if (kind == Kind::None) return false;
    AchievementDataManager* achievements = AchievementDataManager::Instance(app);
    Apply(app.Store(), kind, app.VersionText(), achievements ? achievements->maxGaugeValue : 583.0f);
    // The managers keep copies of what they read: read them again.
    if (achievements) {
        // The list is emptied before it is filled from the store, where a missing count reads as
        // 1.
        achievements->ResetList();
        achievements->SetAchievementData(app.Store().GetInt(AchievementSaveDataKey::AchievementMaxNumber, 1));
    }
    if (kind == Kind::All) {
        if (TitleName* names = TitleName::Instance(app)) {
            if (names->datas.empty()) names->StartDataRead();
            names->CheckTitleDatas();
        }
    }
    if (ItemData* items = ItemData::Instance(app)) items->Load();
    // Runs before the save and whatever its outcome, so the screen shows the reset state even when
    // false is returned.
    if (afterReset) afterReset();
    const bool saved = SaveAt(app, SavePoint::DataDeleted);
    // The shares and the screenshot show the title and the pictures of the
    // progress just deleted; they go once the deletion is on storage.
    if (saved && kind == Kind::All) DeleteShareFiles(app);
    return saved;
}

void DeleteShareFiles(engine::Application& app) {
    auto* facility = app.TryService<engine::platform::ShareFacility>();
    // Without the facility the game knows of no folder it wrote into.
    if (!facility) return;
    facility->DeleteShares();
    std::error_code ec;
    // With the error code overload a failure does not throw, and a file that does not exist is no
    // error.
    std::filesystem::remove(SNSShare::CapturePathIn(app), ec);
}

}  // namespace zanbel::DataDeletion
