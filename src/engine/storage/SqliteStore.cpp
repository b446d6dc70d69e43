#include "engine/storage/SqliteStore.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/core/Clock.h"
#include "engine/storage/DataDir.h"

namespace engine {
namespace {

constexpr int FormatVersion = 1;

// The files SQLite may keep next to the database; they belong to it and move with it.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Key texts in reports: quoted, with control characters made visible.
std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 || errno != ENOENT;
}

// rename() that never replaces an existing target.
int RenameNoReplace(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
    // File systems without the flag: a hard link fails on an existing target.
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) == 0) return 0;
        const int err = errno;
        ::unlink(to.c_str());
        return err;
    }
    if (errno == EEXIST) return EEXIST;
    if (Exists(to)) return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// True for a missing or empty file (a new store) and for one that starts with
// the SQLite magic; also when the file cannot be read, so that SQLite reports why.
bool HasDatabaseHeader(const std::string& path) {
    static constexpr char Magic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                       'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return true;
    char head[sizeof Magic];
    const std::size_t got = std::fread(head, 1, sizeof head, f);
    const bool readError = std::ferror(f) != 0;
    std::fclose(f);
    if (readError || got == 0) return true;
    return got == sizeof Magic && std::memcmp(head, Magic, sizeof Magic) == 0;
}

std::string Stamp(const Clock& clock) {
    const DateTime t = clock.Now();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return buf;
}

// Moves file and its companions to a free "<file>.damaged-STAMP[-N]" name and
// returns the new name of the main file. The companions go first: if the main
// file were moved alone, SQLite would delete the -wal left behind as stale, and
// a main file still in place is simply found damaged again on the next start.
bool MoveAside(const std::filesystem::path& file, const Clock& clock, std::filesystem::path* movedTo,
               std::string* error) {
    const std::string from = file.string();
    const std::string base = from + ".damaged-" + Stamp(clock);
    for (int n = 1; n <= 1000; ++n) {
        const std::string to = n == 1 ? base : base + "-" + std::to_string(n);
        bool taken = Exists(to);
        for (const char* suffix : CompanionSuffixes) taken = taken || Exists(to + suffix);
        if (taken) continue;
        for (const char* suffix : CompanionSuffixes) {
            if (!Exists(from + suffix)) continue;
            const int err = RenameNoReplace(from + suffix, to + suffix);
            if (err != 0) {
                *error = "cannot move " + from + suffix + " to " + to + suffix + ": " + std::strerror(err);
                return false;
            }
        }
        const int err = RenameNoReplace(from, to);
        if (err != 0) {
            *error = "cannot move " + from + " to " + to + ": " + std::strerror(err);
            return false;
        }
        *movedTo = to;
        return true;
    }
    *error = "no free name next to " + from;
    return false;
}

}  // namespace

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, clear_, upsert_, erase_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

SqliteStore::Attempt SqliteStore::Problem(int rc, const std::string& what) const {
    std::string reason = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, std::move(reason)};
}

bool SqliteStore::LoadRows(std::string* report, int* error) {
    sqlite3_stmt* select = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM entries", -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        *error = rc;
        return false;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (sqlite3_column_type(select, 0) != SQLITE_TEXT) {
            if (report) *report += "store: skipped a row whose key is not text\n";
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                        static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        const int valueType = sqlite3_column_type(select, 2);
        std::string problem;
        const sqlite3_int64 type =
            sqlite3_column_type(select, 1) == SQLITE_INTEGER ? sqlite3_column_int64(select, 1) : -1;
        if (type == static_cast<int>(Type::Int)) {
            const sqlite3_int64 v = sqlite3_column_int64(select, 2);
            if (valueType != SQLITE_INTEGER)
                problem = "integer entry without an integer value";
            else if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
                problem = "integer " + std::to_string(v) + " out of the 32-bit range";
            else
                LoadValue(std::move(key), Value{static_cast<std::int32_t>(v)});
        } else if (type == static_cast<int>(Type::Float)) {
            if (valueType == SQLITE_NULL) {
                // SQLite keeps a NaN as NULL.
                LoadValue(std::move(key), Value{std::numeric_limits<float>::quiet_NaN()});
            } else if (valueType != SQLITE_FLOAT) {
                problem = "float entry without a real value";
            } else {
                const double d = sqlite3_column_double(select, 2);
                if (std::isfinite(d) && std::fabs(d) > FLT_MAX)
                    problem = "real value out of the float range";
                else
                    LoadValue(std::move(key), Value{static_cast<float>(d)});
            }
        } else if (type == static_cast<int>(Type::Text)) {
            if (valueType != SQLITE_TEXT) {
                problem = "text entry without a text value";
            } else {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
                LoadValue(std::move(key),
                          Value{std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select, 2)))});
            }
        } else {
            problem = "unknown value type";
        }
        if (!problem.empty() && report)
            *report += "store: skipped key " + Quoted(key) + " (" + problem + ")\n";
    }
    sqlite3_finalize(select);
    *error = rc;
    return rc == SQLITE_DONE;
}

SqliteStore::Attempt SqliteStore::Load(const Options& options, std::string* report) {
    const std::string path = file_.string();
    if (!options.create && !Exists(path)) return {Outcome::Failed, "no store file"};

    // A file that does not even start like a database is judged before SQLite
    // sees it: SQLite would delete a -wal it cannot use, and that file belongs
    // with the damaged one.
    if (!HasDatabaseHeader(path)) return {Outcome::Damaged, "not a database file"};

    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX;
    if (options.create) flags |= SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(path.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return Problem(rc, "open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, options.busyTimeoutMs);

    // Runs one statement to its end; the first column of the first row goes to *first.
    auto query = [&](const char* sql, std::string* first) -> int {
        sqlite3_stmt* s = nullptr;
        int r = sqlite3_prepare_v2(db_, sql, -1, &s, nullptr);
        if (r != SQLITE_OK) return r;
        bool gotFirst = false;
        while ((r = sqlite3_step(s)) == SQLITE_ROW) {
            if (first && !gotFirst) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
                *first = text ? text : "";
                gotFirst = true;
            }
        }
        sqlite3_finalize(s);
        return r == SQLITE_DONE ? SQLITE_OK : r;
    };

    // Everything up to the layout check only reads, so a file that turns out
    // not to be a store is moved aside exactly as it was found. The first read
    // is of the header: a file that is not a database fails here.
    std::string verdict;
    if ((rc = query("PRAGMA integrity_check", &verdict)) != SQLITE_OK) return Problem(rc, "integrity check");
    if (verdict != "ok") return {Outcome::Damaged, "integrity check: " + verdict};

    std::string tables, ours;
    if ((rc = query("SELECT count(*) FROM sqlite_schema", &tables)) != SQLITE_OK) return Problem(rc, "layout");
    if ((rc = query("SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", &ours)) !=
        SQLITE_OK)
        return Problem(rc, "layout");
    if (ours == "0" && tables != "0") return {Outcome::Damaged, "not a store: it holds other tables"};

    std::string version;
    if ((rc = query("PRAGMA user_version", &version)) != SQLITE_OK) return Problem(rc, "format version");
    if (std::atoi(version.c_str()) > FormatVersion)
        return {Outcome::Failed, "written by a newer version of the game (format " + version + ")"};

    // A table of another shape fails to prepare: not our file.
    if (ours != "0") {
        if (!LoadRows(report, &rc)) {
            Attempt a = Problem(rc, "read");
            if (rc == SQLITE_ERROR) a = {Outcome::Damaged, "not a store: " + a.reason};
            return a;
        }
    }

    std::string mode;
    if ((rc = query("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Problem(rc, "journal mode");
    // A file system without shared memory keeps the rollback journal, which is
    // just as durable with synchronous=FULL.
    if ((rc = query("PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return Problem(rc, "synchronous");
    rc = query("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
               nullptr);
    if (rc != SQLITE_OK) return Problem(rc, "create table");
    if (std::atoi(version.c_str()) < FormatVersion) {
        const std::string set = "PRAGMA user_version=" + std::to_string(FormatVersion);
        if ((rc = query(set.c_str(), nullptr)) != SQLITE_OK) return Problem(rc, "format version");
    }

    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const prepared[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&clear_, "DELETE FROM entries"},
        {&upsert_, "INSERT OR REPLACE INTO entries (key, type, value) VALUES (?1, ?2, ?3)"},
        {&erase_, "DELETE FROM entries WHERE key = ?1"},
    };
    for (const auto& p : prepared) {
        rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
        if (rc != SQLITE_OK) return Problem(rc, "prepare");
    }
    return {Outcome::Ok, {}};
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, std::string* report) {
    return Open(file, Options{}, report);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, const Options& options,
                                               std::string* report) {
    auto say = [&](const std::string& line) {
        if (report) *report += line + "\n";
    };
    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    Attempt first = store->Load(options, report);
    if (first.outcome == Outcome::Ok) return store;
    store.reset();  // close before the file is moved

    if (first.outcome == Outcome::Failed || !options.moveAsideDamaged) {
        say("store: cannot open " + file.string() + " (" + first.reason + ")");
        return nullptr;
    }

    SystemClock systemClock;
    std::filesystem::path movedTo;
    std::string error;
    if (!MoveAside(file, options.clock ? *options.clock : systemClock, &movedTo, &error)) {
        say("store: " + file.string() + " is damaged (" + first.reason + ") and could not be moved aside: " + error);
        return nullptr;
    }
    say("store: " + file.string() + " was damaged (" + first.reason + "); it was kept as " + movedTo.string() +
        " and a new empty store was started");

    store.reset(new SqliteStore(file));
    Options fresh = options;
    fresh.create = true;
    Attempt second = store->Load(fresh, report);
    if (second.outcome != Outcome::Ok) {
        say("store: cannot start a new store at " + file.string() + " (" + second.reason + ")");
        return nullptr;
    }
    store->movedAside_ = movedTo;
    return store;
}

bool SqliteStore::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    lastError_ = sqlite3_errmsg(db_);
    if (lastError_.empty()) lastError_ = sqlite3_errstr(rc);
    return false;
}

bool SqliteStore::Commit(bool clearAll, const std::vector<Change>& changes) {
    if (!clearAll && changes.empty()) return true;
    if (!Run(begin_)) return false;
    bool ok = !clearAll || Run(clear_);
    for (const Change& change : changes) {
        if (!ok) break;
        const auto keySize = static_cast<int>(change.key.size());
        if (!change.value) {
            sqlite3_bind_text(erase_, 1, change.key.data(), keySize, SQLITE_STATIC);
            ok = Run(erase_);
            continue;
        }
        sqlite3_bind_text(upsert_, 1, change.key.data(), keySize, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(change.value->index()));
        if (const auto* i = std::get_if<std::int32_t>(&*change.value)) {
            sqlite3_bind_int(upsert_, 3, *i);
        } else if (const auto* f = std::get_if<float>(&*change.value)) {
            // A NaN would be bound as NULL anyway; the loader reads NULL back as NaN.
            if (std::isnan(*f))
                sqlite3_bind_null(upsert_, 3);
            else
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
        } else {
            const auto& s = std::get<std::string>(*change.value);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        ok = Run(upsert_);
    }
    if (ok) ok = Run(commit_);
    if (!ok && !sqlite3_get_autocommit(db_)) {
        const std::string reason = lastError_;
        Run(rollback_);
        lastError_ = reason;
    }
    return ok;
}

std::unique_ptr<PersistentStore> OpenStoreOrFallback(const std::filesystem::path& dataDir, std::string* report) {
    return OpenStoreOrFallback(dataDir, SqliteStore::Options{}, report);
}

std::unique_ptr<PersistentStore> OpenStoreOrFallback(const std::filesystem::path& dataDir,
                                                     const SqliteStore::Options& options, std::string* report) {
    std::string error;
    std::unique_ptr<PersistentStore> store;
    if (!DataDir::Create(dataDir, &error)) {
        if (report) *report += "store: " + error + "\n";
    } else {
        store = SqliteStore::Open(DataDir::StorePath(dataDir), options, report);
    }
    if (store) return store;
    if (report) *report += "store: progress of this run will not be kept\n";
    return std::make_unique<MemoryStore>();
}

}  // namespace engine
