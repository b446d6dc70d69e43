#pragma once
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/SingletonManager.h"
#include "engine/core/Flow.h"
#include "home/CloudBackupText.h"

namespace engine {
class PersistentStore;
namespace platform {
struct OpenAnswer;
}
}  // namespace engine

namespace zanbel {

// The cloud backup of the whole store in the platform's one saved-game slot,
// and its restore. Every request reports through mCloudSaveResult and
// isComplete, which the home screen's flows poll once per frame; they run one
// request at a time.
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

    // The short summary of the cloud copy the windows show.
    struct PreviewData {
        bool existData = false;
        std::int32_t clearCount = 0;
        std::int32_t correctAnswerCount = 0;
        std::int32_t totalScore = 0;
        std::int32_t titleNumber = 0;
        std::string titleText;
        std::string savedDate;
    };

    PreviewData previewData;
    CLOUD_SAVE_STATUS mCloudSaveResult = CLOUD_SAVE_STATUS::DEFAULT;
    bool isComplete = true;
    // The last preview read reached the slot: it was read and accepted, or
    // found empty. A failed read leaves previewData as it was, so callers that
    // decide on its numbers look here first.
    bool previewSucceeded = false;
    // The last preview read the slot's text and refused it: the slot holds a
    // copy that no install can restore (lastRefusal says why). A backup may
    // replace it once the player has confirmed; a restore cannot use it.
    bool previewRefused = false;
    // The last load found the slot empty: nothing was restored.
    bool loadFoundNoData = false;
    // Why the last text read from the slot, or the last backup's own text,
    // was refused (empty when it was not).
    std::string lastRefusal;

    // Keeps the one instance and asks the platform's player to sign in,
    // ignoring the answer.
    void Start() override;

    // The preview of the cloud copy; ends with previewData.
    engine::Flow<PreviewData> existCloudSaveData();
    engine::Flow<> SaveToCloud();
    engine::Flow<> LoadFromCloud();
    void GetCloudDataPreview();

    // The backup text of the store as it is now.
    std::string BuildBackupData() const;
    // The text as a backup made now commits it: the new backup time and
    // version are in the text, not yet in the store.
    std::string BuildBackupData(std::string_view savedDate, std::string_view savedVersion) const;
    static std::string ToBytes(std::string_view text) { return std::string(text); }
    static std::string FromBytes(std::string_view bytes) { return std::string(bytes); }

    // Fills previewData from a backup text; false (previewData untouched) when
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
    // Runs chkBeforeCloud into the status; false (and the request complete) when it did not pass.
    bool PassesPreCheck();
    void OnOpenForSave(const engine::platform::OpenAnswer& answer);
    // Opens the slot and reads it; a failure at either step finishes as a
    // timeout, otherwise `onText` gets the slot's text (empty: no copy).
    void ReadSlotText(std::function<void(const std::string& text)> onText);
    void Finish(CLOUD_SAVE_STATUS status);
};

const char* StatusName(CloudDataManager::CLOUD_SAVE_STATUS status);

}  // namespace zanbel
