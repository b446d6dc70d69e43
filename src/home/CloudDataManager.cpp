/*
 * Moves the store's backup text between the device and one saved-game slot. A backup builds the
 * text, checks it with the parser a restore uses, commits it, and writes the new date and version
 * to the store only once the commit has succeeded. Preview and restore both fetch the text through
 * ReadSlotText; the preview keeps a summary in preview_, while the restore applies the text and
 * saves, or puts the store back. Platform callbacks become flows through engine::Answer. The
 * requests share preview_ and lastRefusal_, so two of them must not overlap.
 */
#include "home/CloudDataManager.h"

#include "common/DateText.h"
#include "common/KeyRule.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "engine/core/Answer.h"
#include "engine/core/Log.h"
#include "engine/platform/GameService.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "engine/storage/PersistentStore.h"
#include "home/CloudBackupText.h"
#include "result/AchievementDataManager.h"

namespace zanbel {

using Status = CloudDataManager::CLOUD_SAVE_STATUS;
using engine::platform::GameService;
using engine::platform::RequestStatus;

const char* StatusName(Status status) {
    switch (status) {
        case Status::DEFAULT: return "DEFAULT";
        case Status::SUCCESS: return "SUCCESS";
        case Status::CLEAR_CHECK: return "CLEAR_CHECK";
        case Status::ERROR_TIMEOUT: return "ERROR_TIMEOUT";
        case Status::ERROR_NO_INTERNET: return "ERROR_NO_INTERNET";
        case Status::ERROT_NOT_AUTHED: return "ERROT_NOT_AUTHED";
        case Status::START_SAVE: return "START_SAVE";
        case Status::START_LOAD: return "START_LOAD";
        case Status::SERVICE_CONNECT: return "SERVICE_CONNECT";
        case Status::REQUEST_STATUS_SET: return "REQUEST_STATUS_SET";
        case Status::OPEN_SAVE: return "OPEN_SAVE";
        case Status::BULDER_CREATE: return "BULDER_CREATE";
        case Status::DATE_CONFIRM: return "DATE_CONFIRM";
        case Status::BUILD_BACKUP_DATA: return "BUILD_BACKUP_DATA";
        case Status::SAVE_GAME: return "SAVE_GAME";
    }
    // Reached only by a number outside the enum. The switch has no default, so a compiler that
    // checks enum switches can point out a status added without a name.
    return "?";
}

void CloudDataManager::Start() {
    if (!KeepAsInstance()) return;
    if (auto* service = App().TryService<GameService>()) service->SignIn(*this, [](bool) {});
}

bool CloudDataManager::hasInternetConnection() const {
    auto* reachability = App().TryService<engine::platform::Reachability>();
    return reachability && reachability->IsReachable();
}

bool CloudDataManager::isAuthed() const {
    auto* service = App().TryService<GameService>();
    return service && service->IsSignedIn();
}

// The connection is tested first, so a device that is both offline and signed out reports
// ERROR_NO_INTERNET. CLEAR_CHECK is the one answer that lets a request go on.
Status CloudDataManager::chkBeforeCloud() const {
    if (!hasInternetConnection()) return Status::ERROR_NO_INTERNET;
    return isAuthed() ? Status::CLEAR_CHECK : Status::ERROT_NOT_AUTHED;
}

std::string CloudDataManager::BuildBackupData() const { return CloudBackupText::Build(App().Store()); }

std::string CloudDataManager::BuildBackupData(std::string_view savedDate, std::string_view savedVersion) const {
    const CloudBackupText::Replacement replace[] = {{SaveDataKey::CloudSavedDate, savedDate},
                                                    {SaveDataKey::SavedVersion, savedVersion}};
    return CloudBackupText::Build(App().Store(), replace);
}

engine::Flow<Status> CloudDataManager::SaveToCloud() {
    const Status precheck = chkBeforeCloud();
    if (precheck != Status::CLEAR_CHECK) {
        // The early exit also passes through one frame, so its result does not arrive in the frame
        // that asked for the backup.
        co_await engine::Wait::NextFrame();
        co_return precheck;
    }
    // The flow goes on when `done` is called, so each path through OnOpenForSave and its commit
    // callback has to call it exactly once; a path that dropped it would leave the caller waiting.
    auto saved = engine::Answer<Status>([this](engine::AnswerCallback<Status> done) {
        App().GetService<GameService>().OpenSave(
            *this, saveFileName, engine::platform::ConflictPolicy::UseOriginal,
            [this, done = std::move(done)](engine::platform::OpenAnswer a) { OnOpenForSave(a, done); });
    });
    co_return co_await saved;
}

void CloudDataManager::OnOpenForSave(const engine::platform::OpenAnswer& answer, StatusCallback done) {
    if (answer.status != RequestStatus::Success) return done(Status::ERROR_TIMEOUT);
    // Read once, so the slot's description, the text and the stored "CloudSavedDate" all carry the
    // same time.
    const std::string now = DateText::Now(App().GetClock());
    const std::string description = "Saved game at " + now;
    // The new time and version go into the text only: the store takes them
    // once the slot holds the text, so a failed backup changes nothing here
    // (and does not pass for a device that has backed up before).
    const std::string version = App().VersionText();
    const std::string text = BuildBackupData(now, version);
    // A text this install's own reader would refuse is never committed: the
    // slot keeps the copy it holds and the backup fails.
    lastRefusal_.clear();
    if (!CloudBackupText::Parse(text, &lastRefusal_)) {
        engine::Log::Warning("cloud backup not made: its text would be refused: " + lastRefusal_);
        return done(Status::ERROR_TIMEOUT);
    }
    // The callback holds copies of `now`, `version` and `done`, because the locals and the
    // parameter are gone when the commit's answer arrives.
    App().GetService<GameService>().CommitSave(
        *this, answer.meta, description, ToBytes(text), [this, now, version, done](RequestStatus status) {
            if (status != RequestStatus::Success) return done(Status::ERROR_TIMEOUT);
            engine::PersistentStore& store = App().Store();
            store.SetString(SaveDataKey::CloudSavedDate, now);
            store.SetString(SaveDataKey::SavedVersion, version);
            // A refused save keeps both pending for the next one; the slot holds the copy.
            SaveAt(App(), SavePoint::CloudBackupMade);
            done(Status::SUCCESS);
        });
}

// Offline or signed out ends as Failed, not NoCopy: NoCopy is kept for a slot that was opened,
// read and found empty.
engine::Flow<CloudDataManager::LoadResult> CloudDataManager::LoadFromCloud() {
    lastRefusal_.clear();
    if (chkBeforeCloud() != Status::CLEAR_CHECK) {
        co_await engine::Wait::NextFrame();
        co_return LoadResult::Failed;
    }
    auto loaded = engine::Answer<LoadResult>([this](engine::AnswerCallback<LoadResult> done) {
        ReadSlotText(
            [this, done](const std::string& text) {
                // Tested before the restore, because the parser would refuse an empty text and the
                // player would be told of a failure instead of an empty slot.
                if (text.empty()) return done(LoadResult::NoCopy);
                if (LocalDataOverwrite(text)) return done(LoadResult::Restored);
                // The reason can also be a store that could not be saved, since Restore reports
                // that through the same string.
                engine::Log::Warning("cloud copy not restored: " + lastRefusal_);
                done(LoadResult::Failed);
            },
            [done] { done(LoadResult::Failed); });
    });
    co_return co_await loaded;
}

// Without a connection or a sign-in the earlier numbers stay in the preview, but its three flags
// are cleared, so no choice can rest on them.
engine::Flow<CloudDataManager::PreviewData> CloudDataManager::existCloudSaveData() {
    if (!hasInternetConnection() || !isAuthed()) {
        preview_.read = false;
        preview_.refused = false;
        preview_.existData = false;
        co_return preview_;
    }
    auto settled = engine::Answer<bool>([this](engine::AnswerCallback<bool> done) { GetCloudDataPreview(done); });
    co_await settled;
    // After a failed read the summary of an earlier copy is still here, and its date sets
    // existData again. Callers therefore have to look at `read` before existData.
    if (!preview_.savedDate.empty()) preview_.existData = true;
    co_return preview_;
}

void CloudDataManager::GetCloudDataPreview(std::function<void(bool)> done) {
    preview_.read = false;
    preview_.refused = false;
    lastRefusal_.clear();
    ReadSlotText(
        [this, done](const std::string& text) {
            if (text.empty()) {
                preview_ = PreviewData{};  // an empty slot: no copy to offer
                preview_.read = true;
                return done(true);
            }
            const bool read = CloudDataPreview(text);
            // CloudDataPreview carries the old flags over, so the outcome is set after it returns.
            // A refused text leaves the earlier numbers in place with read false and refused true.
            preview_.read = read;
            if (!read) {
                preview_.refused = true;
                engine::Log::Warning("cloud copy cannot be read: " + lastRefusal_);
            }
            done(read);
        },
        [done] { done(false); });
}

// Chains open and read so that exactly one of the two callbacks runs, once. The inner callback
// takes copies of both, as the outer one may be gone by the time the bytes arrive; the service is
// held by reference and has to outlive the open request.
void CloudDataManager::ReadSlotText(std::function<void(const std::string& text)> onText,
                                    std::function<void()> onFailure) {
    GameService& service = App().GetService<GameService>();
    service.OpenSave(*this, saveFileName, engine::platform::ConflictPolicy::UseOriginal,
                     [this, &service, onText = std::move(onText),
                      onFailure = std::move(onFailure)](engine::platform::OpenAnswer open) {
                         if (open.status != RequestStatus::Success) return onFailure();
                         service.ReadSave(*this, open.meta, [onText, onFailure](engine::platform::ReadAnswer read) {
                             if (read.status != RequestStatus::Success) return onFailure();
                             onText(FromBytes(read.bytes));
                         });
                     });
}

// Checks the whole text although it needs only six values, so that a copy Restore's parser would
// refuse is not shown as usable. The values gather in a local preview, which replaces preview_
// only when all of them were read.
bool CloudDataManager::CloudDataPreview(std::string_view text) {
    auto staged = CloudBackupText::Parse(text, &lastRefusal_);
    if (!staged) return false;
    PreviewData preview;
    auto number = [&](std::string_view key, std::int32_t& field) {
        const std::string* value = staged->General(key);
        // A key the text lacks is no error and leaves the field at 0: a copy without a total score
        // shows a score of 0.
        if (!value) return true;
        auto parsed = KeyRule::ParseInt(*value);
        if (!parsed) {
            lastRefusal_ = std::string(key) + " is not a whole number";
            return false;
        }
        field = *parsed;
        return true;
    };
    if (!number(SaveDataKey::TotalClear, preview.clearCount) ||
        !number(SaveDataKey::TotalCorrectAnswer, preview.correctAnswerCount) ||
        !number(SaveDataKey::TotalScore, preview.totalScore) ||
        !number(SaveDataKey::TitleNameValue, preview.titleNumber))
        return false;
    if (const std::string* title = staged->General(SaveDataKey::TitleText)) preview.titleText = *title;
    if (const std::string* date = staged->General(SaveDataKey::CloudSavedDate)) preview.savedDate = *date;
    preview.existData = true;
    // These two describe the slot read, which the caller judges; without the copy the fresh local
    // would reset them to false.
    preview.read = preview_.read;
    preview.refused = preview_.refused;
    preview_ = std::move(preview);
    return true;
}

// Passes no load date or version: the window's restore flow writes those two keys itself after the
// data set-up.
bool CloudDataManager::LocalDataOverwrite(std::string_view text) {
    lastRefusal_.clear();
    return Restore(App().Store(), text, std::nullopt, &lastRefusal_,
                   CloudBackupText::ShippedRanks::Of(AchievementDataManager::Instance(App())));
}

// Works in a fixed order: check the text, save what was pending, apply, stamp, save. Nothing in
// the store changes before the text has passed as a whole. `why` may be null and is tested before
// each write here.
bool CloudDataManager::Restore(engine::PersistentStore& store, std::string_view text,
                               const std::optional<Loaded>& loaded, std::string* why,
                               const CloudBackupText::ShippedRanks& ranks) {
    auto staged = CloudBackupText::Parse(text, why);
    if (!staged) return false;
    // Changes made before the restore are made durable first, so that undoing
    // a failed restore in memory leaves nothing of it for a later save.
    if (store.PendingChanges() > 0 && !store.Save()) {
        if (why) *why = "the store could not be saved before the restore";
        return false;
    }
    CloudBackupText::Undo undo = CloudBackupText::Apply(*staged, store, ranks);
    if (loaded) {
        // Each old value is remembered before it is overwritten, or the undo list would hold the
        // new one. Should Apply have changed the same key already, from A to B, the list holds A
        // and then B, and Revert brings back A because the first entry wins.
        for (auto [key, value] : {std::pair{SaveDataKey::CloudLoadedDate, std::string_view(loaded->date)},
                                  std::pair{SaveDataKey::LoadedVersion, std::string_view(loaded->version)}}) {
            CloudBackupText::Remember(undo, store, key);
            store.SetString(key, value);
        }
    }
    if (store.Save(engine::PersistentStore::SaveKind::ReplacesData)) return true;
    // Works in memory only; the list covers both what Apply changed and the two stamps.
    CloudBackupText::Revert(undo, store);
    if (why) *why = "the store could not be saved";
    return false;
}

}  // namespace zanbel
