#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// A storage problem the player is to be told about in the window (the home
// screen's dialog), not only on the terminal.
struct StorageNotice {
    enum class Kind {
        RolledBack,       // the store was damaged; the last good copy took its place
        StartedOver,      // the store was damaged and no usable copy was left: a new store
        RestoredMissing,  // the store was missing; the last good copy took its place
        ReadOnlyFolder,   // nothing this run changes can be written
        SaveFailed,       // a save failed; its changes stay for the next save
        MemoryOnly,       // no store could be opened: the run keeps nothing
    };
    Kind kind;
    // When the copy that was put in place was made ("yyyy/MM/dd HH:mm:ss",
    // local time); empty for the other kinds.
    std::string copyTime;
};

// The typed key-value store that holds all of a player's progress.
//
// Every value remembers its type (int32, float or text). A getter returns the
// value only when the key exists with that getter's type, otherwise the
// getter's default or the one the caller passes. Setting replaces value and
// type. Changes live in memory until Save(), which makes all of them durable
// at once (or none of them, when it fails).
class PersistentStore {
public:
    enum class Type { Int = 0, Float = 1, Text = 2 };
    using Value = std::variant<std::int32_t, float, std::string>;

    virtual ~PersistentStore() = default;

    bool HasKey(std::string_view key) const;
    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The stored type of a key, none when absent.
    std::optional<Type> TypeOf(std::string_view key) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // What a save means for the copy of the store kept for recovery.
    enum class SaveKind {
        Ordinary,
        // The save that ends a play: the kept copy is refreshed after it, so
        // a later recovery loses at most the play in progress.
        EndsPlay,
        // The save deletes progress or puts other progress in its place (a
        // reset, a restored backup): the kept copy is refreshed after it, so a
        // later recovery never brings the old progress back. A save that
        // follows DeleteAll() is always of this kind.
        ReplacesData,
    };

    // Makes every change so far durable. Returns false when the backing storage
    // refused the commit; the changes then stay pending and a later Save() tries
    // again, and a SaveFailed notice waits for the player (withdrawn when a
    // later save succeeds, since nothing is then left unsaved).
    bool Save(SaveKind kind = SaveKind::Ordinary);

    // The storage problems not yet shown to the player, oldest first; taking
    // them clears the list.
    std::vector<StorageNotice> TakeNotices();
    bool HasNotices() const { return !notices_.empty(); }
    void AddNotice(StorageNotice notice);

    // Every key in key order, for dumps and tools.
    std::vector<std::string> Keys() const;
    // Number of keys changed (set or deleted) since the last successful Save().
    std::size_t PendingChanges() const { return dirty_.size() + (clearAll_ ? 1 : 0); }
    // Called after every successful Save() with the number of changed keys;
    // the scripted runs use it for their transcript.
    void SetSaveObserver(std::function<void(std::size_t)> observer);

protected:
    struct Change {
        std::string key;
        std::optional<Value> value;  // none: the key was deleted
    };
    // Writes the changes to the backing storage as one atomic unit.
    // clearAll: every key was deleted first (before the listed changes).
    virtual bool Commit(bool clearAll, const std::vector<Change>& changes) = 0;
    // Called after a successful commit of a save of the kind ReplacesData.
    virtual void DataReplaced() {}
    // Called after a successful commit of a save of the kind EndsPlay.
    virtual void PlayEnded() {}
    // Whether a failed commit is news to the player (not when it was told
    // already that nothing can be written).
    virtual bool FailureIsNews() const { return true; }
    // Every key with its value, as a list of changes that writes the whole
    // store (for a backend that must write a new file).
    std::vector<Change> Everything() const;
    // For backends that load existing data on open.
    void LoadValue(std::string key, Value value);

private:
    void Touch(std::string_view key);
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
    bool clearAll_ = false;
    std::vector<StorageNotice> notices_;
    std::function<void(std::size_t)> saveObserver_;
};

// A store that lives in memory only; for tests and for a run whose storage
// could not be opened.
class MemoryStore final : public PersistentStore {
public:
    int commits = 0;
    bool failCommits = false;  // tests: make Save() fail

protected:
    bool Commit(bool, const std::vector<Change>&) override {
        if (failCommits) return false;
        ++commits;
        return true;
    }
};

}  // namespace engine
