#pragma once
#include <cstdint>
#include <string>

namespace engine {
class PersistentStore;
}

namespace zanbel {

// The short summary of the cloud copy that a preview read found, and how
// the read went. A failed read keeps the numbers of the copy seen before
// (the windows still show them) but says it failed, so no choice rests on them.
struct CloudPreview {
    bool existData = false;
    std::int32_t clearCount = 0;
    std::int32_t correctAnswerCount = 0;
    std::int32_t totalScore = 0;
    std::int32_t titleNumber = 0;
    std::string titleText;
    std::string savedDate;
    // The read reached the slot: the copy was read and accepted, or the slot was empty.
    bool read = false;
    // The slot holds a copy that no install can restore. A backup may
    // replace it once the player has confirmed; a restore cannot use it.
    bool refused = false;
};

// The local progress the cloud windows compare with a copy.
struct LocalProgress {
    std::int32_t clearCount = -1;
    std::int32_t correctAnswerCount = -1;
    std::int32_t totalScore = -1;
    static LocalProgress Of(const engine::PersistentStore& store);
};

// What the home screen's cloud windows decide, apart from how they show it.
namespace CloudChoices {

// The copy is ahead of the local progress in one of the three numbers.
bool CloudAhead(const LocalProgress& local, const CloudPreview& cloud);
// The local progress is ahead of the copy in one of the three numbers.
bool LocalAhead(const LocalProgress& local, const CloudPreview& cloud);

// The backup button's next step once the preview is in.
enum class BackupStep {
    ServerFailure,  // no fresh preview: a comparison would rest on old numbers
    Compare,        // a copy (or an unreadable one) is there: the window asks first
    Commit,         // no copy: the backup goes ahead
};
BackupStep AfterBackupPreview(const CloudPreview& preview);

// The backup window's confirm: asked when the copy cannot be read or is ahead.
bool BackupAsksFirst(const CloudPreview& preview, const LocalProgress& local);

// The restore button's next step once the preview is in.
enum class RestoreStep {
    ServerFailure,  // the read failed (or the copy cannot be read)
    Compare,        // a copy is there: the window shows both
    NotFound,       // the slot is empty
};
RestoreStep AfterRestorePreview(const CloudPreview& preview);

// The first start's offer of a copy: a signed-in player without local
// progress, never offered before, never backed up, and a copy read that
// holds a backup date.
struct FirstStartFacts {
    bool signedIn = false;
    bool offeredBefore = false;  // "Init" is stored
    bool backedUpBefore = false; // "CloudSavedDate" is stored
    std::int32_t totalClear = 0;
};
bool OffersFirstStartCopy(const FirstStartFacts& facts, const CloudPreview& preview);
FirstStartFacts FirstStartFactsOf(const engine::PersistentStore& store, bool signedIn);

}  // namespace CloudChoices
}  // namespace zanbel
