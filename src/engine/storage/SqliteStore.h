#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/PersistentStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class Clock;

// The store kept in one SQLite file, table entries(key, type, value).
//
// Every row is loaded into memory on open; Save() writes the changed keys in
// one IMMEDIATE transaction, so a Save() that returned true survives a killed
// process or a power cut (WAL, synchronous=FULL), and one that was interrupted
// leaves the previous Save() intact. Keys and values only ever reach SQLite as
// bound parameters.
class SqliteStore final : public PersistentStore {
public:
    struct Options {
        bool create = true;            // make a new file when none exists
        bool moveAsideDamaged = true;  // otherwise a damaged file makes Open() fail
        int busyTimeoutMs = 1000;      // how long to wait for another writer
        const Clock* clock = nullptr;  // stamps the name of a moved-aside file; system clock when null
    };

    // Opens or creates the store at file. Everything worth telling the player
    // (rows that were skipped, a damaged file that was moved aside, why the
    // file could not be opened) is appended to *report as lines ending in a
    // line feed; it stays unchanged on a clean open. A damaged file is renamed
    // to "<file>.damaged-YYYYmmdd-HHMMSS" (its -wal and -shm alongside, never
    // over an existing file) and a fresh store is opened in its place. Null
    // when no store could be opened.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string* report);
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, const Options& options,
                                             std::string* report);

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;
    ~SqliteStore() override;

    const std::filesystem::path& File() const { return file_; }
    // Where a damaged file was moved during Open(); empty when none was.
    const std::filesystem::path& MovedAside() const { return movedAside_; }
    // SQLite's message for the last failed Save().
    const std::string& LastError() const { return lastError_; }

protected:
    bool Commit(bool clearAll, const std::vector<Change>& changes) override;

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
    bool LoadRows(std::string* report, int* error);
    Attempt Problem(int rc, const std::string& what) const;
    bool Run(sqlite3_stmt* statement);

    std::filesystem::path file_;
    std::filesystem::path movedAside_;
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
// 0700 when missing), recovered as SqliteStore::Open() describes; when even a
// fresh file cannot be opened, a MemoryStore, so the run still plays but keeps
// nothing. Never null. *report receives what the game prints on stderr.
std::unique_ptr<PersistentStore> OpenStoreOrFallback(const std::filesystem::path& dataDir, std::string* report);
std::unique_ptr<PersistentStore> OpenStoreOrFallback(const std::filesystem::path& dataDir,
                                                     const SqliteStore::Options& options, std::string* report);

}  // namespace engine
