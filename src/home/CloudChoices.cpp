/*
 * Turns the result of a preview read and the stored progress into the next step of a backup, a
 * restore or the first-start offer. Only LocalProgress::Of and FirstStartFactsOf read the store;
 * the other functions judge nothing but the values handed to them.
 */
#include "home/CloudChoices.h"

#include "common/SaveDataKey.h"
#include "engine/storage/PersistentStore.h"

namespace zanbel {

// A number the store does not hold becomes -1, so a copy with 0 clears already counts as ahead of
// it.
LocalProgress LocalProgress::Of(const engine::PersistentStore& store) {
    return {store.GetInt(SaveDataKey::TotalClear, -1), store.GetInt(SaveDataKey::TotalCorrectAnswer, -1),
            store.GetInt(SaveDataKey::TotalScore, -1)};
}

namespace CloudChoices {

bool CloudAhead(const LocalProgress& local, const CloudPreview& cloud) {
    return local.clearCount < cloud.clearCount || local.correctAnswerCount < cloud.correctAnswerCount ||
           local.totalScore < cloud.totalScore;
}

// Not the opposite of CloudAhead: local 10/50/300 against a copy of 8/60/300 makes both true,
// equal numbers make neither true.
bool LocalAhead(const LocalProgress& local, const CloudPreview& cloud) {
    return cloud.clearCount < local.clearCount || cloud.correctAnswerCount < local.correctAnswerCount ||
           cloud.totalScore < local.totalScore;
}

BackupStep AfterBackupPreview(const CloudPreview& preview) {
    if (!preview.read && !preview.refused) return BackupStep::ServerFailure;
    if (preview.refused || preview.existData) return BackupStep::Compare;
    return BackupStep::Commit;
}

bool BackupAsksFirst(const CloudPreview& preview, const LocalProgress& local) {
    return preview.refused || CloudAhead(local, preview);
}

// A refused copy comes with read false, so it ends here as ServerFailure, while AfterBackupPreview
// sends it to Compare.
RestoreStep AfterRestorePreview(const CloudPreview& preview) {
    if (!preview.read) return RestoreStep::ServerFailure;
    return preview.existData ? RestoreStep::Compare : RestoreStep::NotFound;
}

bool OffersFirstStartCopy(const FirstStartFacts& facts, const CloudPreview& preview) {
    return facts.signedIn && !facts.offeredBefore && !facts.backedUpBefore && preview.read && preview.existData &&
           !preview.savedDate.empty() && facts.totalClear <= 0;
}

FirstStartFacts FirstStartFactsOf(const engine::PersistentStore& store, bool signedIn) {
    return {signedIn, store.HasKey(SaveDataKey::Init), store.HasKey(SaveDataKey::CloudSavedDate),
            store.GetInt(SaveDataKey::TotalClear)};
}

}  // namespace CloudChoices
}  // namespace zanbel
