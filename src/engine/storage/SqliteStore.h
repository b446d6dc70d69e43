#pragma once
#include <sys/types.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/PersistentStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Clock;

// The store kept in one SQLite file, table entries(key, type, value, sum).
//
// Every row is loaded into memory on open; Save() writes the changed keys in
// one IMMEDIATE transaction, so a Save() that returned true survives a killed
// process or a power cut (WAL, synchronous=FULL), and one that was interrupted
// leaves the previous Save() intact. Keys and values only ever reach SQLite as
// bound parameters.
//
// SQLite notices damage to its own structures, not to the values it keeps, so
// the store checks two more things on open: the file holds exactly the pages
// its header counts (a file cut short inside its last page otherwise reads as
// zeros), and every row matches the checksum (RowChecksum) written beside it
// in the same transaction. A store written before the checksums existed gets
// them on the first open that passes the other checks.
//
// After every open that passes all checks, and after the save that ends a
// play, a copy of the store is kept beside it ("<file>.last-good", made with
// SQLite's backup API into a temporary file and renamed over the old copy). A
// damaged store is moved aside and this copy is put in its place; so is a
// store that is missing (or empty, 0 bytes) beside a copy. A copy that cannot
// be used is moved aside too, never overwritten. A store that starts empty
// beside a copy does not replace the copy until a save that replaces data.
//
// A save checks that the path still names the open file: a store deleted or
// replaced while the game runs is written anew, whole, at the path.
//
// Every file of the store (the database, its -wal and -shm, the copy and the
// moved-aside files) is readable by its owner only. What happened that the
// player should know is also kept as StorageNotices for the window.
class SqliteStore final : public PersistentStore {
public:
    struct Options {
        bool create = true;            // make a new file when none exists
        bool moveAsideDamaged = true;  // otherwise a damaged file makes Open() fail
        int busyTimeoutMs = 1000;      // how long to wait for another writer
        const Clock* clock = nullptr;  // stamps the name of a moved-aside file; system clock when null
        // Change nothing on disk: no checksums added, no copy kept, every
        // Save() refused (the tools' reads). A store whose folder or file
        // cannot be written is opened this way by itself.
        bool readOnly = false;
        bool keepGoodCopy = true;  // keep the last good copy, and recover from it
        // Tests: behave as if the folder could not be written (a test that
        // runs as root could write into any folder).
        bool actAsReadOnlyFolder = false;
    };

    // Opens or creates the store at file. Everything worth telling the player
    // (rows that were skipped, a damaged file that was moved aside, why the
    // file could not be opened) is appended to *report as lines ending in a
    // line feed; it stays unchanged on a clean open. A damaged file is renamed
    // to "<file>.damaged-YYYYmmdd-HHMMSS" (its -wal and -shm alongside, never
    // over an existing file); the last good copy, when there is one that
    // passes every check, takes its place, otherwise a fresh store is started.
    // A store that can be read but not written opens read-only, with a line
    // saying so. Null when no store could be opened.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string* report);
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, const Options& options,
                                             std::string* report);

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override;

    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved during Open(); empty when none was.
    const std::filesystem::path& MovedAside() const { return movedAside_; }
    // The last good copy took the damaged file's place during Open().
    bool RestoredGoodCopy() const { return restoredGoodCopy_; }
    // Nothing is written: asked for, or the folder or file is not writable.
    bool ReadOnly() const { return readOnly_; }
    // True when the read-only mode was chosen because the file or its folder
    // cannot be written, rather than asked for.
    bool ReadOnlyFolder() const { return readOnlyFolder_; }
    static std::filesystem::path GoodCopyPath(const std::filesystem::path& file);
    // Replaces the last good copy with the store as saved now. Done after
    // every clean open and after a save of the kind ReplacesData; false with
    // a reason in LastError() when the copy could not be made (the old copy
    // then stays).
    bool RefreshGoodCopy();
    // SQLite's message for the last failed Save().
    const std::string& LastError() const { return lastError_; }

protected:
    bool Commit(bool clearAll, const std::vector<Change>& changes) override;
    void DataReplaced() override;
    void PlayEnded() override;
    // A store that cannot be written has told the player so at open.
    bool FailureIsNews() const override { return !readOnly_; }

private:
    enum class Outcome { Ok, Damaged, Failed };
    struct Attempt {
        Outcome outcome;
        std::string reason;
    };

    explicit SqliteStore(std::filesystem::path file) : file_(std::move(file)) {}
    Attempt Load(const Options& options, std::string* report);
    // Reads every row of the entries table into memory. False with SQLite's
    // code in *error when the table cannot be read.
    bool LoadRows(bool checked, std::string* report, int* error, std::string* mismatch);
    // Adds the checksum column to a store of the first format and fills it.
    int AddChecksums();
    // Opens the copy at GoodCopyPath() in place of the moved-aside file.
    Attempt RestoreGoodCopy(const Options& options, std::string* report);
    Attempt Problem(int rc, const std::string& what) const;
    // The path still names the file that was opened.
    bool StillInPlace() const;
    // Closes the open file and starts a new one at the path, for a commit of
    // the whole store.
    bool WriteNewFile();
    bool Run(sqlite3_stmt* statement);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
    bool restoredGoodCopy_ = false;
    bool readOnly_ = false;
    bool readOnlyFolder_ = false;
    bool keepGoodCopy_ = true;
    // The store started empty beside a copy: the copy is not replaced until
    // a save that replaces data (a deletion the player asked for).
    bool protectCopy_ = false;
    Options options_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
    std::string lastError_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* clear_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
};

// The store a run of the game uses: store.db in dataDir (created with mode
// 0700 when missing; a folder that others can read is warned about in
// *report), recovered as SqliteStore::Open() describes; when even a fresh file
// cannot be opened, a MemoryStore with a MemoryOnly notice, so the run still
// plays but keeps nothing. Never null. *report receives what the game prints
// on stderr, every line made printable.
std::unique_ptr<PersistentStore> OpenStoreOrFallback(const std::filesystem::path& dataDir, std::string* report);
std::unique_ptr<PersistentStore> OpenStoreOrFallback(const std::filesystem::path& dataDir,
                                                     const SqliteStore::Options& options, std::string* report);

}  // namespace engine
