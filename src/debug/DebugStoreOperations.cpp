// The developer menu's edits of the store: counters, dates, items, titles,
// the deletions and the cloud copy.
#include <algorithm>
#include <string>
#include <string_view>

#include "app/SoundManager.h"
#include "common/NumberText.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "debug/DebugController.h"
#include "common/DebugData.h"
#include "debug/RankJump.h"
#include "engine/platform/GameService.h"
#include "engine/scene/Application.h"
#include "home/SaveDataInitialize.h"
#include "items/ItemData.h"
#include "quiz/QuizData.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataInitialize.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/IllustrationSaveData.h"
#include "result/TitleName.h"

namespace zanbel {

namespace {

using Key = AchievementSaveDataKey;
using engine::PersistentStore;

// Stands in for the full gauge when there is no AchievementDataManager to ask, so initial values
// can still be written.
constexpr float kDefaultMaxGauge = 583.0f;

// The manager's value wins when one exists, so a changed maxGaugeValue reaches both the initial
// values and the edit of achievement 9.
float MaxGauge(engine::Application& app) {
    const AchievementDataManager* a = AchievementDataManager::Instance(app);
    return a ? a->maxGaugeValue : kDefaultMaxGauge;
}

// Writes three groups of initial values through one object, so they share the same store and
// gauge. It does not save: callers do that afterwards, directly or through AfterDeletion.
void InitializeAchievements(engine::Application& app) {
    AchievementSaveDataInitialize init(app.Store(), MaxGauge(app));
    init.SaveDataInitialize();
    init.AchievementValueInitialize();
    init.AchievementIllustrationValueInitialize();
}

// Achievement state is spread over two key tables. Clearing just one would leave the progress
// values contradicting the rest.
void DeleteAchievementKeys(PersistentStore& store) {
    for (std::string_view key : Key::All) store.DeleteKey(key);
    for (std::string_view key : AchievementValueSaveData::All) store.DeleteKey(key);
}

// ClearSaveData lists these three keys too, so a new total has to be added in both places.
void DeleteTotals(PersistentStore& store) {
    store.DeleteKey(SaveDataKey::TotalScore);
    store.DeleteKey(SaveDataKey::TotalCorrectAnswer);
    store.DeleteKey(SaveDataKey::TotalClear);
}

void DeleteIllustrations(PersistentStore& store) {
    // All eighteen: a gallery state left behind would show a piece of the
    // picture uncovered after the reset.
    for (std::string_view key : IllustrationSaveData::All) store.DeleteKey(key);
}

}  // namespace

// A manager that is not present is skipped. Call this only after the deletion and after the
// initial values are written, because the managers read them from the store here.
void DebugController::ReloadManagers() {
    engine::Application& app = App();
    // The managers keep stored values in memory and write them back at their
    // next save; after a deletion they must hold what the store holds now.
    if (ItemData* items = ItemData::Instance(app)) {
        // An inventory already set up only rereads the store; one that is not goes through its
        // first set-up instead.
        if (items->isInitialized) items->Load();
        else items->Initialize();
    }
    if (QuizData* bank = QuizData::Instance(app)) {
        // Deleting comes before loading; the other way round, the list just read would be thrown
        // away.
        bank->SeenQuizzes().DeleteSeenQuizList();
        bank->SeenQuizzes().LoadSeenQuizList();
    }
    if (TitleName* titles = TitleName::Instance(app)) {
        // The title table is read only while it is empty, and before the check and the names,
        // which run in either case.
        if (titles->datas.empty()) titles->StartDataRead();
        titles->CheckTitleDatas();
        titles->SetTitleNames();
    }
    if (AchievementDataManager* achievements = AchievementDataManager::Instance(app)) {
        // At least 1, because std::clamp needs its upper bound not to be below the lower one; zero
        // ranks would give the bounds 1 and 0.
        const int ranks = std::max(1, achievements->RankCount());
        achievements->ResetList();
        // The stored rank is forced into the existing range: with 10 ranks, a stored 12 loads rank
        // 10 and a stored 0 loads rank 1.
        achievements->SetAchievementData(std::clamp(app.Store().GetInt(Key::AchievementMaxNumber), 1, ranks));
    }
}

// The common end of the six local deletions. Callers delete keys and rewrite initial values first;
// then the managers reload, the store is saved, and the counts are shown from the saved state.
void DebugController::AfterDeletion() {
    ReloadManagers();
    // Progress was deleted: the last good copy must not bring it back.
    if (!SaveAt(App(), SavePoint::DataDeleted)) Say("保存できませんでした。");
    ShowItemCounts();
}

// A missing field and text that does not parse both end as nullopt, so the store stays untouched.
// A parsed number is stored as it is, without the clamping SetMaxVolume does.
void DebugController::SetPoint() {
    const auto value = view.pointInputField ? NumberText::ParseInt(view.pointInputField->GetText()) : std::nullopt;
    if (!value) {
        Say("累計スコアには整数を入力してください。");
        return;
    }
    App().Store().SetInt(SaveDataKey::TotalScore, *value);
    SaveAt(App(), SavePoint::DebugEdit);
    Say("累計スコアを " + std::to_string(*value) + " にしました。");
}

// Acts on the running SoundManager and, unlike the store edits around it, makes no SaveAt call.
void DebugController::SetMaxVolume() {
    const auto value = view.maxVolumeInputField ? NumberText::ParseInt(view.maxVolumeInputField->GetText()) : std::nullopt;
    if (!value) {
        Say("最大音量には整数 (dB) を入力してください。");
        return;
    }
    // The mixer's range: -80 dB is silence, 0 dB the full level.
    const int level = std::clamp(*value, static_cast<int>(SoundManager::SilenceVolume), 0);
    SoundManager* sound = SoundManager::Instance(App());
    if (!sound) {
        Say("サウンドがありません。");
        return;
    }
    // The new limit must be in place before the master volume is raised to it.
    sound->maxMasterVolume = static_cast<float>(level);
    sound->SetMasterVolumeToMax();
    // The message tells when the input was clamped: 5 becomes 0 dB with the extra note, while -20
    // stays -20 without it.
    Say("最大音量を " + std::to_string(level) + " dB にしました" +
        (level != *value ? "（-80〜0 に収めました）。" : "。"));
}

void DebugController::SetTitle() {
    App().Store().SetString(SaveDataKey::MonsterTitle, DebugTitle);
    SaveAt(App(), SavePoint::DebugEdit);
    // The title manager holds names in memory, so it has to set them again once the store has the
    // new title.
    if (TitleName* titles = TitleName::Instance(App())) titles->SetTitleNames();
    Say(std::string("称号を「") + DebugTitle + "」にしました。");
}

// Unlike ClearSaveData, this deletes no key first and reloads no manager.
void DebugController::InitializeSaveData() {
    SaveDataInitialize::SaveDataInitialized(App());
    SaveAt(App(), SavePoint::DebugEdit);
    Say("保存データの初期値を書きました。");
}

void DebugController::InitializeAchievementData() {
    InitializeAchievements(App());
    SaveAt(App(), SavePoint::DebugEdit);
    Say("実績データの初期値を書きました。");
}

// Deletes by name, so achievements, illustrations and the item dates are not touched. A newly
// introduced key survives this operation until it is added to the list.
void DebugController::ClearSaveData() {
    PersistentStore& store = App().Store();
    for (std::string_view key :
         {SaveDataKey::Version, SaveDataKey::TotalScore, SaveDataKey::TotalCorrectAnswer, SaveDataKey::TotalClear,
          SaveDataKey::BGMFlg, SaveDataKey::SEFlg, SaveDataKey::HumanTitle, SaveDataKey::WomanTitle,
          SaveDataKey::MonsterTitle, SaveDataKey::MonkTitle, SaveDataKey::TitleNameValue, SaveDataKey::SeenQuizJson})
        store.DeleteKey(key);
    // Initial values go in before AfterDeletion, so that the managers load them and the save
    // contains them.
    SaveDataInitialize::SaveDataInitialized(App());
    AfterDeletion();
    Say("セーブデータを削除しました。");
}

// Since no key is left, both groups of initial values have to be written again, not only the save
// data.
void DebugController::OnClickDeleteAllDataButton() {
    App().Store().DeleteAll();
    SaveDataInitialize::SaveDataInitialized(App());
    InitializeAchievements(App());
    AfterDeletion();
    Say("すべてのデータを削除しました。");
}

// The totals get their initial values from SaveDataInitialized, the achievements and illustrations
// from InitializeAchievements, hence both calls.
void DebugController::OnClickClearAchievementButton() {
    PersistentStore& store = App().Store();
    DeleteAchievementKeys(store);
    DeleteTotals(store);
    DeleteIllustrations(store);
    SaveDataInitialize::SaveDataInitialized(App());
    InitializeAchievements(App());
    AfterDeletion();
    Say("実績・累計・イラストを削除しました。");
}

// Totals and illustration keys are not deleted here, so only the achievement initializer has to
// follow.
void DebugController::ClearAchievementSaveData() {
    DeleteAchievementKeys(App().Store());
    InitializeAchievements(App());
    AfterDeletion();
    Say("実績データを削除しました。");
}

// Removes the totals alone; the achievement counters, flags and progress values are not deleted
// with them.
void DebugController::ClearSaveDataRelatedToAchievemet() {
    DeleteTotals(App().Store());
    SaveDataInitialize::SaveDataInitialized(App());
    AfterDeletion();
    Say("累計スコア・正解数・クリア数を削除しました。");
}

// The illustrations' initial values are part of InitializeAchievements, so all of it runs although
// only the picture keys were deleted.
void DebugController::ClearIllustrationData() {
    DeleteIllustrations(App().Store());
    InitializeAchievements(App());
    AfterDeletion();
    Say("イラストを削除しました。");
}

// Counts back from the engine's clock: on 10 March the stored day is 8 March.
void DebugController::SetLastPlayDate2DaysAgo() {
    const std::string day = App().GetClock().Now().AddDays(-2).DayText();
    App().Store().SetString(Key::AchievementDate, day);
    SaveAt(App(), SavePoint::DebugEdit);
    Say("最終プレイ日を " + day + " にしました。");
}

// Each way of getting items keeps its own date key; all three are moved to the same day so that
// they stay in step.
void DebugController::SetItemGetDay1DayAgo() {
    const std::string day = App().GetClock().Now().AddDays(-1).DayText();
    PersistentStore& store = App().Store();
    store.SetString(SaveDataKey::ItemGetDateByMovieButton, day);
    store.SetString(SaveDataKey::ItemGetDateBySNSShare, day);
    store.SetString(SaveDataKey::ItemGetDateByPremium, day);
    SaveAt(App(), SavePoint::DebugEdit);
    Say("アイテム取得日を " + day + " にしました。");
}

// Fills the progress value only; the counter and the flag of the achievement are left as they are.
void DebugController::SetAhievementNomber9ToMaxValue() {
    App().Store().SetFloat(AchievementValueSaveData::No9, MaxGauge(App()));
    SaveAt(App(), SavePoint::DebugEdit);
    Say("実績9を最大にしました。");
}

// Adds to the stored count, so 4 becomes 5 and repeated taps add up. The last play date is not
// moved with it.
void DebugController::IncrementContinuousPlayCount() {
    PersistentStore& store = App().Store();
    const int count = store.GetInt(Key::ContinuousPlayCount) + 1;
    store.SetInt(Key::ContinuousPlayCount, count);
    SaveAt(App(), SavePoint::DebugEdit);
    Say("連続プレイ日数を " + std::to_string(count) + " にしました。");
}

void DebugController::OnClickAddAll10Items() {
    ItemData* items = ItemData::Instance(App());
    if (!items) return;
    // The menu can be opened before the inventory has read the store, so it is set up before its
    // counts are changed.
    items->Initialize();
    // The cast relies on the item types being numbered from 0 to ItemTypeCount - 1 without gaps.
    for (int id = 0; id < ItemData::ItemTypeCount; ++id)
        items->IncreasePocessingItem(static_cast<ItemData::ItemType>(id), 10);
    SaveAt(App(), SavePoint::DebugEdit);
    ShowItemCounts();
    Say("全アイテムを10個ずつ増やしました。");
}

void DebugController::OnClickClearAllItems() {
    ItemData* items = ItemData::Instance(App());
    if (!items) return;
    items->Initialize();
    // Clears the plays left as well as the owned number; otherwise an item already in use would
    // keep its remaining plays.
    for (auto& [type, item] : items->itemDictionary) {
        item.SetPocessingNumber(0);
        item.SetRemainingPlayNumber(0);
    }
    // Moves the zeros from memory to the store. This has to precede both SaveAt and
    // ShowItemCounts, which reads the store and not the inventory.
    items->Save();
    SaveAt(App(), SavePoint::DebugEdit);
    ShowItemCounts();
    Say("全アイテムを0にしました。");
}

void DebugController::ShowItemCounts() {
    if (!view.itemCounts || !HasApp()) return;
    // As stored: the inventory may not have read the store yet.
    const PersistentStore& store = App().Store();
    std::string text = "所持数";
    // The first count follows a space and later ones a slash: stored counts 3, 0 and 5 read "所持数 3
    // / 0 / 5". The id completes the key, as in "PocessingNumberOfItem0".
    for (int id = 0; id < ItemData::ItemTypeCount; ++id)
        text += (id ? " / " : " ") + std::to_string(store.GetInt("PocessingNumberOfItem" + std::to_string(id)));
    view.itemCounts->text = text;
}

void DebugController::OnClickOldReviewFlagtrueButton() {
    // This flag is kept as text, so the string "true" is written and not a number.
    App().Store().SetString(Key::ReviewClosed, "true");
    SaveAt(App(), SavePoint::DebugEdit);
    Say("ReviewClosed を true にしました。");
}

// Works in two asynchronous steps, open and then delete, and returns before either has answered.
// Each step reports its own failure and ends the chain; the local store is not changed.
void DebugController::DeleteCloud() {
    using namespace engine::platform;
    auto* service = App().TryService<GameService>();
    if (!service) {
        Say("ゲームサービスがありません。");
        return;
    }
    Say("クラウドのデータを開いています…");
    // The policy settles a conflict between copies by playtime, so the developer is not asked to
    // choose one.
    service->OpenSave(*this, SaveFileName, ConflictPolicy::UseLongestPlaytime, [this, service](OpenAnswer open) {
        if (open.status != RequestStatus::Success) {
            Say(std::string("クラウドのデータを開けませんでした（") + engine::platform::StatusText(open.status) + "）。");
            return;
        }
        // Deletion needs the metadata from the successful open, so it can only start inside this
        // callback.
        service->DeleteSave(*this, open.meta, [this](RequestStatus status) {
            if (status != RequestStatus::Success) {
                Say(std::string("クラウドのデータを削除できませんでした（") + engine::platform::StatusText(status) + "）。");
                return;
            }
            // The preview of the copy that is gone must not be shown any more.
            if (DebugData* d = Data()) d->NotifyCloudDeleted();
            Say("クラウドのデータを削除しました。");
        });
    });
}

// Apply raises the counters and fills the gauges of the rank; with aboutTo, one play is then taken
// back, so that the next play restores the count.
void DebugController::JumpToRank(int rank, bool aboutTo) {
    AchievementDataManager* achievements = AchievementDataManager::Instance(App());
    if (!achievements) return;
    PersistentStore& store = App().Store();
    // Zero means the rank has no data and Apply left the store alone, so returning without a save
    // is enough.
    const int count = RankJump::Apply(store, *achievements, rank);
    if (count == 0) {
        Say("ランク " + std::to_string(rank) + " のデータがありません。");
        return;
    }
    // Must follow Apply, which may raise this counter: if it leaves 30, 29 is stored. Apply itself
    // does not save, so both changes go into the one save below.
    if (aboutTo) store.SetInt(Key::TotalPlayCount, store.GetInt(Key::TotalPlayCount) - 1);
    SaveAt(App(), SavePoint::DebugEdit);
    Say("ランク " + std::to_string(rank) + (aboutTo ? " の達成直前" : " をすべて達成") + "の状態にしました。");
}

}  // namespace zanbel
