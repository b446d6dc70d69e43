#pragma once
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/SingletonManager.h"
#include "engine/core/Flow.h"
#include "home/CloudBackupText.h"
#include "home/CloudChoices.h"

namespace engine {
class PersistentStore;
namespace platform {
struct OpenAnswer;
}
}  // namespace engine

namespace zanbel {

// The cloud backup of the whole store in the platform's one saved-game slot,
// and its restore. Each request is a flow that ends with its result; the
// home screen's flows run one request at a time.
class CloudDataManager : public SingletonManager<CloudDataManager> {
public:
    static constexpr const char* saveFileName = "ZivirirudaSaveFile";

    enum class CLOUD_SAVE_STATUS {
        DEFAULT = 0,
        SUCCESS = 1,
        CLEAR_CHECK = 2,
        ERROR_TIMEOUT = 3,
        ERROR_NO_INTERNET = 4,
        ERROT_NOT_AUTHED = 5,
        START_SAVE = 6,
        START_LOAD = 7,
        SERVICE_CONNECT = 8,
        REQUEST_STATUS_SET = 9,
        OPEN_SAVE = 10,
        BULDER_CREATE = 11,
        DATE_CONFIRM = 12,
        BUILD_BACKUP_DATA = 13,
        SAVE_GAME = 14,
    };

    // The short summary of the cloud copy the windows show, and how its read went.
    using PreviewData = CloudPreview;
    // How a restore ended.
    enum class LoadResult { Restored, NoCopy, Failed };

    // The last preview read (what the windows show until the next one).
    const PreviewData& previewData = preview_;

    // Keeps the one instance and asks the platform's player to sign in,
    // ignoring the answer.
    void Start() override;

    // Reads the cloud copy's preview; ends with it (read false when offline,
    // signed out or the read failed).
    engine::Flow<PreviewData> existCloudSaveData();
    // Backs the store up; ends with SUCCESS or why not.
    engine::Flow<CLOUD_SAVE_STATUS> SaveToCloud();
    // Restores the cloud copy into the store.
    engine::Flow<LoadResult> LoadFromCloud();

    // The backup text of the store as it is now.
    std::string BuildBackupData() const;
    // The text as a backup made now commits it: the new backup time and
    // version are in the text, not yet in the store.
    std::string BuildBackupData(std::string_view savedDate, std::string_view savedVersion) const;
    static std::string ToBytes(std::string_view text) { return std::string(text); }
    static std::string FromBytes(std::string_view bytes) { return std::string(bytes); }

    // Fills the preview from a backup text; false (the preview untouched) when
    // the text is refused.
    bool CloudDataPreview(std::string_view text);
    // Restores a backup text into the store and saves it once; false, with
    // the store as it was, when the text is refused or the save fails.
    bool LocalDataOverwrite(std::string_view text);

    CLOUD_SAVE_STATUS chkBeforeCloud() const;
    bool hasInternetConnection() const;
    bool isAuthed() const;

    // The restore shared with the command-line tool: checks the whole text
    // and every value against its key's rule, applies it (with the rank
    // brought back within the shipped ranks and the gallery reset on a rank
    // change), sets "CloudLoadedDate" and "LoadedVersion" when given, and
    // saves once as a save that replaces data. On any failure the store is
    // as it was and `why` says what went wrong.
    struct Loaded {
        std::string date, version;
    };
    static bool Restore(engine::PersistentStore& store, std::string_view text, const std::optional<Loaded>& loaded,
                        std::string* why,
                        const CloudBackupText::ShippedRanks& ranks = CloudBackupText::ShippedRanks::Default());

private:
    using StatusCallback = std::function<void(CLOUD_SAVE_STATUS)>;
    void OnOpenForSave(const engine::platform::OpenAnswer& answer, StatusCallback done);
    // Opens the slot and reads it; `onText` gets the slot's text (empty: no
    // copy), `onFailure` runs when either step failed.
    void ReadSlotText(std::function<void(const std::string& text)> onText, std::function<void()> onFailure);
    // Starts a preview read; `done` runs once the preview is settled.
    void GetCloudDataPreview(std::function<void(bool)> done);

    PreviewData preview_;
    // Why the last text read from the slot, or the last backup's own text,
    // was refused (empty when it was not).
    std::string lastRefusal_;
};

const char* StatusName(CloudDataManager::CLOUD_SAVE_STATUS status);

}  // namespace zanbel
