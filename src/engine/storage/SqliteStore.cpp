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
#include <ctime>
#include <limits>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/core/PrintableText.h"
#include "engine/storage/DataDir.h"
#include "engine/storage/RowChecksum.h"

namespace engine {
namespace {

// 1: entries(key, type, value); 2: with the row checksum in column sum.
constexpr int FormatVersion = 2;
constexpr int FirstFormatWithChecksums = 2;
constexpr const char* GoodCopySuffix = ".last-good";

// The files SQLite may keep next to the database; they belong to it and move with it.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Key texts in reports: quoted, with a quote or backslash escaped and
// made printable as every message built from outside text is.
std::string Quoted(const std::string& text) {
    std::string quotedOnly;
    for (char c : text) {
        if (c == '"' || c == '\\') quotedOnly += '\\';
        quotedOnly += c;
    }
    return "\"" + PrintableText(quotedOnly) + "\"";
}

// The store's files hold the player's progress: readable by the player only.
constexpr mode_t PrivateMode = 0600;

// Creates path with the private mode when it does not exist yet, so SQLite
// (which would make it 0644 less the umask, and its -wal and -shm alike)
// finds it made; an existing file of ours is made private.
void MakePrivate(const std::string& path) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, PrivateMode);
    if (fd >= 0) {
        ::close(fd);
        return;
    }
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0)
        ::chmod(path.c_str(), st.st_mode & 0700);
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
        // What is kept aside holds progress too (a store of an older version
        // may have been made readable by others).
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
            struct stat st {};
            if (::lstat((to + suffix).c_str(), &st) == 0 && S_ISREG(st.st_mode))
                ::chmod((to + suffix).c_str(), st.st_mode & 0700);
        }
        *movedTo = to;
        return true;
    }
    *error = "no free name next to " + from;
    return false;
}


std::uint32_t BigEndian(const unsigned char* p, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

off_t SizeOf(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_size : 0;
}

// What SQLite itself does not check: that the file is made of whole pages and,
// unless a journal or log still holds part of the database, exactly as many as
// its header counts. A file cut short inside its last page would otherwise read
// as if the missing bytes were zeros. None when the size is right (or the file
// is new or unreadable, which SQLite reports itself).
std::optional<std::string> SizeProblem(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    unsigned char head[100];
    struct stat st {};
    const bool statted = ::fstat(fd, &st) == 0;
    const ssize_t got = ::pread(fd, head, sizeof head, 0);
    ::close(fd);
    if (!statted || got < 0 || st.st_size == 0) return std::nullopt;
    const auto size = static_cast<std::uint64_t>(st.st_size);
    if (got < static_cast<ssize_t>(sizeof head))
        return "the file is shorter than a database header (" + std::to_string(size) + " bytes)";
    std::uint32_t pageSize = BigEndian(head + 16, 2);
    if (pageSize == 1) pageSize = 65536;
    if (pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1)) != 0)
        return "the header names no valid page size";
    if (size % pageSize != 0)
        return "its size, " + std::to_string(size) + " bytes, is not a whole number of " + std::to_string(pageSize) +
               "-byte pages";
    // A write-ahead log or a rollback journal with content may still hold
    // pages that the file is about to get back or lose.
    if (SizeOf(path + "-wal") > 0 || SizeOf(path + "-journal") > 0) return std::nullopt;
    const std::uint32_t pages = BigEndian(head + 28, 4);
    const bool countValid = BigEndian(head + 92, 4) == BigEndian(head + 24, 4);
    if (pages != 0 && countValid && size != static_cast<std::uint64_t>(pages) * pageSize)
        return "it holds " + std::to_string(size / pageSize) + " pages where its header counts " +
               std::to_string(pages);
    return std::nullopt;
}

// The checksum of one row as SQLite holds it: columns key, type and value of
// the statement, starting at column first.
std::int64_t ChecksumOfColumns(sqlite3_stmt* s, int first) {
    RowChecksum sum;
    for (int c = first; c < first + 3; ++c) {
        switch (sqlite3_column_type(s, c)) {
            case SQLITE_INTEGER: sum.AddInteger(sqlite3_column_int64(s, c)); break;
            case SQLITE_FLOAT: sum.AddFloat(sqlite3_column_double(s, c)); break;
            case SQLITE_TEXT: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, c));
                sum.AddText({p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, c))});
                break;
            }
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(s, c));
                sum.AddBlob({p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(s, c))});
                break;
            }
            default: sum.AddNull(); break;
        }
    }
    return sum.Result();
}

// Writes bytes to a new file and makes them durable.
bool WriteDurably(const std::string& path, const std::string& bytes, std::string* error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        *error = "cannot create " + path + ": " + std::strerror(errno);
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == bytes.size() && ::fsync(fd) == 0;
    if (!ok) *error = "cannot write " + path + ": " + std::strerror(errno);
    ::close(fd);
    return ok;
}

bool ReadWhole(const std::string& path, std::string* bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes->append(buf, n);
    const bool ok = std::ferror(f) == 0;
    std::fclose(f);
    return ok;
}

void SyncFolderOf(const std::filesystem::path& file) {
    const int fd = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

bool Writable(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    if (::access(folder.c_str(), W_OK) != 0) return false;
    return ::access(file.c_str(), W_OK) == 0 || errno == ENOENT;
}

std::string LocalTimeOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return "an unknown time";
    std::tm tm {};
    const std::time_t t = st.st_mtime;
    if (!::localtime_r(&t, &tm)) return "an unknown time";
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    return buf;
}

}  // namespace

SqliteStore::~SqliteStore() {
    for (sqlite3_stmt* s : {begin_, commit_, rollback_, clear_, upsert_, erase_}) sqlite3_finalize(s);
    sqlite3_close_v2(db_);
}

std::filesystem::path SqliteStore::GoodCopyPath(const std::filesystem::path& file) {
    return file.string() + GoodCopySuffix;
}

SqliteStore::Attempt SqliteStore::Problem(int rc, const std::string& what) const {
    std::string reason = what + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
    return {IsDamage(rc) ? Outcome::Damaged : Outcome::Failed, std::move(reason)};
}

bool SqliteStore::LoadRows(bool checked, std::string* report, int* error, std::string* mismatch) {
    sqlite3_stmt* select = nullptr;
    const char* sql = checked ? "SELECT key, type, value, sum FROM entries" : "SELECT key, type, value FROM entries";
    int rc = sqlite3_prepare_v2(db_, sql, -1, &select, nullptr);
    if (rc != SQLITE_OK) {
        *error = rc;
        return false;
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        if (checked && (sqlite3_column_type(select, 3) != SQLITE_INTEGER ||
                        sqlite3_column_int64(select, 3) != ChecksumOfColumns(select, 0))) {
            // The key may be the damaged part: shown only as far as it is text.
            const auto* k = sqlite3_column_text(select, 0);
            *mismatch = "the row of key " +
                        Quoted(k ? std::string(reinterpret_cast<const char*>(k),
                                               static_cast<std::size_t>(sqlite3_column_bytes(select, 0)))
                                 : std::string()) +
                        " does not match its checksum";
            sqlite3_finalize(select);
            *error = SQLITE_OK;
            return false;
        }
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

// Inside the caller's transaction: every row gets the checksum of what it
// holds now, the skipped rows included, so they stay as they were found.
int SqliteStore::AddChecksums() {
    int rc = sqlite3_exec(db_, "ALTER TABLE entries ADD COLUMN sum INTEGER", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return rc;
    sqlite3_stmt* select = nullptr;
    sqlite3_stmt* update = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, type, value, rowid FROM entries", -1, &select, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_prepare_v2(db_, "UPDATE entries SET sum = ?1 WHERE rowid = ?2", -1, &update, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(select)) == SQLITE_ROW) {
        sqlite3_bind_int64(update, 1, ChecksumOfColumns(select, 0));
        sqlite3_bind_int64(update, 2, sqlite3_column_int64(select, 3));
        rc = sqlite3_step(update);
        sqlite3_reset(update);
        rc = rc == SQLITE_DONE ? SQLITE_OK : rc;
    }
    sqlite3_finalize(select);
    sqlite3_finalize(update);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

SqliteStore::Attempt SqliteStore::Load(const Options& options, std::string* report) {
    const std::string path = file_.string();
    if (!options.create && !Exists(path)) return {Outcome::Failed, "no store file"};

    // A file that does not even start like a database is judged before SQLite
    // sees it: SQLite would delete a -wal it cannot use, and that file belongs
    // with the damaged one.
    if (!HasDatabaseHeader(path)) return {Outcome::Damaged, "not a database file"};
    if (auto problem = SizeProblem(path)) return {Outcome::Damaged, *problem};

    readOnly_ = options.readOnly;
    readOnlyFolder_ = false;
    keepGoodCopy_ = options.keepGoodCopy;
    options_ = options;
    const bool writable = !options.actAsReadOnlyFolder && Writable(file_);
    if (!writable && !options.readOnly) {
        if (!Exists(path)) return {Outcome::Failed, "the data folder is read-only, so no store can be made"};
        readOnly_ = readOnlyFolder_ = true;
    }
    if (writable && !readOnly_) {
        if (options.create || Exists(path)) MakePrivate(path);
        for (const char* suffix : CompanionSuffixes)
            if (Exists(path + suffix)) MakePrivate(path + suffix);
    }

    // A read-only connection is only used where nothing can be written: on a
    // writable folder a read-write one that writes nothing leaves no log files
    // behind when it closes. Where the folder is read-only and there is no
    // log, nobody can be writing, and SQLite is told so (it could not make
    // its shared-memory file there).
    std::string name = path;
    int flags = SQLITE_OPEN_NOMUTEX;
    if (!writable) {
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        std::string escaped;
        for (char c : path) {
            if (c == '?' || c == '#' || c == '%') {
                char buf[4];
                std::snprintf(buf, sizeof buf, "%%%02X", static_cast<unsigned char>(c));
                escaped += buf;
            } else {
                escaped += c;
            }
        }
        name = "file:" + escaped + (Exists(path + "-wal") ? "" : "?immutable=1");
    } else {
        flags |= SQLITE_OPEN_READWRITE;
        if (options.create) flags |= SQLITE_OPEN_CREATE;
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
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

    std::string versionText;
    if ((rc = query("PRAGMA user_version", &versionText)) != SQLITE_OK) return Problem(rc, "format version");
    const int version = std::atoi(versionText.c_str());
    if (version > FormatVersion)
        return {Outcome::Failed, "written by a newer version of the game (format " + versionText + ")"};
    const bool checked = version >= FirstFormatWithChecksums;

    // A table of another shape fails to prepare: not our file.
    if (ours != "0") {
        std::string mismatch;
        if (!LoadRows(checked, report, &rc, &mismatch)) {
            if (!mismatch.empty()) return {Outcome::Damaged, mismatch};
            Attempt a = Problem(rc, "read");
            if (rc == SQLITE_ERROR) a = {Outcome::Damaged, "not a store: " + a.reason};
            return a;
        }
    }
    if (readOnly_) return {Outcome::Ok, {}};

    std::string mode;
    if ((rc = query("PRAGMA journal_mode=WAL", &mode)) != SQLITE_OK) return Problem(rc, "journal mode");
    // A file system without shared memory keeps the rollback journal, which is
    // just as durable with synchronous=FULL.
    if ((rc = query("PRAGMA synchronous=FULL", nullptr)) != SQLITE_OK) return Problem(rc, "synchronous");
    if (ours == "0" || version < FormatVersion) {
        // The table, the checksums of an older store and the format number
        // change together or not at all.
        if ((rc = query("BEGIN IMMEDIATE", nullptr)) != SQLITE_OK) return Problem(rc, "upgrade");
        rc = query("CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, "
                   "sum INTEGER)",
                   nullptr);
        if (rc == SQLITE_OK && ours != "0" && !checked) rc = AddChecksums();
        const std::string set = "PRAGMA user_version=" + std::to_string(FormatVersion);
        if (rc == SQLITE_OK) rc = query(set.c_str(), nullptr);
        if (rc == SQLITE_OK) rc = query("COMMIT", nullptr);
        if (rc != SQLITE_OK) {
            Attempt a = Problem(rc, "upgrade");
            query("ROLLBACK", nullptr);
            return a;
        }
    }

    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const prepared[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&clear_, "DELETE FROM entries"},
        {&upsert_, "INSERT OR REPLACE INTO entries (key, type, value, sum) VALUES (?1, ?2, ?3, ?4)"},
        {&erase_, "DELETE FROM entries WHERE key = ?1"},
    };
    for (const auto& p : prepared) {
        rc = sqlite3_prepare_v3(db_, p.sql, -1, SQLITE_PREPARE_PERSISTENT, p.statement, nullptr);
        if (rc != SQLITE_OK) return Problem(rc, "prepare");
    }
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) {
        device_ = st.st_dev;
        inode_ = st.st_ino;
    }
    return {Outcome::Ok, {}};
}

bool SqliteStore::RefreshGoodCopy() {
    if (readOnly_ || !db_) {
        lastError_ = "the store is open read-only";
        return false;
    }
    // The copy is made whole under a temporary name and renamed over the old
    // one, so a kill at any point leaves either the old copy or the new.
    const std::string copy = GoodCopyPath(file_).string();
    const std::string temporary = copy + ".tmp";
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) ::unlink((temporary + suffix).c_str());
    MakePrivate(temporary);
    sqlite3* dest = nullptr;
    int rc = sqlite3_open_v2(temporary.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_exec(dest, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(dest, "main", db_, "main");
        if (backup) {
            rc = sqlite3_backup_step(backup, -1);
            const int finish = sqlite3_backup_finish(backup);
            rc = rc == SQLITE_DONE ? finish : (rc == SQLITE_OK ? SQLITE_ERROR : rc);
        } else {
            rc = sqlite3_errcode(dest);
        }
    }
    if (rc != SQLITE_OK) lastError_ = std::string("cannot copy the store: ") + (dest ? sqlite3_errmsg(dest) : sqlite3_errstr(rc));
    sqlite3_close_v2(dest);
    if (rc != SQLITE_OK) {
        ::unlink(temporary.c_str());
        return false;
    }
    // SQLite synced the copy when the backup committed.
    if (::rename(temporary.c_str(), copy.c_str()) != 0) {
        lastError_ = "cannot replace " + copy + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(file_);
    return true;
}

void SqliteStore::DataReplaced() {
    if (!keepGoodCopy_ || readOnly_) return;
    // The player asked for this data to replace what was there: from now on
    // the copy follows it, even when the store started empty.
    protectCopy_ = false;
    RefreshGoodCopy();
}

void SqliteStore::PlayEnded() {
    if (keepGoodCopy_ && !readOnly_ && !protectCopy_) RefreshGoodCopy();
}

SqliteStore::Attempt SqliteStore::RestoreGoodCopy(const Options& options, std::string* report) {
    const std::string copy = GoodCopyPath(file_).string();
    std::string bytes, error;
    if (!ReadWhole(copy, &bytes)) return {Outcome::Failed, "the last good copy cannot be read"};
    const std::string temporary = file_.string() + ".restoring";
    if (!WriteDurably(temporary, bytes, &error)) return {Outcome::Failed, error};
    if (RenameNoReplace(temporary, file_.string()) != 0) {
        ::unlink(temporary.c_str());
        return {Outcome::Failed, "cannot put the last good copy in place"};
    }
    SyncFolderOf(file_);
    Options restored = options;
    restored.create = false;
    return Load(restored, report);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, std::string* report) {
    return Open(file, Options{}, report);
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, const Options& options,
                                               std::string* report) {
    // Every line may carry outside text (a path, SQLite's message about a
    // crafted schema): each is made printable before it is reported.
    auto say = [&](const std::string& line) {
        if (report) *report += PrintableText(line) + "\n";
    };
    const std::string shownFile = file.string();
    const std::string copy = GoodCopyPath(file).string();
    SystemClock systemClock;
    const Clock& clock = options.clock ? *options.clock : systemClock;

    // A copy that cannot be used is kept aside under a name of its own, never
    // overwritten by the copy of a new empty store.
    auto keepCopyAside = [&] {
        std::filesystem::path to;
        std::string error;
        if (MoveAside(copy, clock, &to, &error))
            say("store: the last good copy could not be used; it was kept as " + to.string());
        else
            say("store: the last good copy could not be used and could not be moved aside: " + error);
    };
    auto opened = [&](std::unique_ptr<SqliteStore> store) {
        if (store->readOnlyFolder_) {
            say("store: the data folder " + file.parent_path().string() +
                " is read-only: the progress saved so far is shown, but nothing this run changes will be kept");
            store->AddNotice({StorageNotice::Kind::ReadOnlyFolder, {}});
        } else if (store->keepGoodCopy_ && !store->readOnly_) {
            // A store that starts empty beside a copy never replaces the copy
            // by itself: only a deletion the player asks for does.
            store->protectCopy_ = store->Keys().empty() && Exists(copy);
            if (!store->protectCopy_ && !store->RefreshGoodCopy())
                say("store: no good copy of the store could be kept (" + store->lastError_ + ")");
        }
        store->lastError_.clear();
        return store;
    };
    // Puts the last good copy in the place of the store; null when it cannot
    // be used (it is then kept aside).
    auto fromCopy = [&](StorageNotice::Kind kind, const std::string& happened) -> std::unique_ptr<SqliteStore> {
        const std::string when = LocalTimeOf(copy);
        std::unique_ptr<SqliteStore> store(new SqliteStore(file));
        std::string restoreReport;
        Attempt restored = store->RestoreGoodCopy(options, &restoreReport);
        if (restored.outcome == Outcome::Ok) {
            say(happened + ", and the last good copy, from " + when + ", was restored in its place (" +
                std::to_string(store->Keys().size()) + " keys); what was saved after that is lost");
            if (report) *report += restoreReport;
            store->restoredGoodCopy_ = true;
            store->AddNotice({kind, when});
            return store;
        }
        store.reset();
        for (const char* suffix : {"", "-wal", "-shm", "-journal"}) ::unlink((file.string() + suffix).c_str());
        say("store: the last good copy " + copy + " could not be used either (" + restored.reason + ")");
        keepCopyAside();
        return nullptr;
    };

    // A store that is gone (or was left empty, 0 bytes) beside a last good
    // copy: the copy comes back rather than a new empty store replacing it.
    const bool writable = !options.actAsReadOnlyFolder && Writable(file);
    if (options.create && options.keepGoodCopy && !options.readOnly && writable && Exists(copy) &&
        (!Exists(shownFile) || SizeOf(shownFile) == 0) && !Exists(shownFile + "-wal")) {
        ::unlink(shownFile.c_str());
        if (auto store = fromCopy(StorageNotice::Kind::RestoredMissing, "store: " + shownFile + " was missing"))
            return opened(std::move(store));
        std::unique_ptr<SqliteStore> store(new SqliteStore(file));
        Attempt fresh = store->Load(options, report);
        if (fresh.outcome != Outcome::Ok) {
            say("store: cannot start a new store at " + shownFile + " (" + fresh.reason + ")");
            return nullptr;
        }
        say("store: a new empty store was started");
        store->AddNotice({StorageNotice::Kind::StartedOver, {}});
        return opened(std::move(store));
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(file));
    Attempt first = store->Load(options, report);
    if (first.outcome == Outcome::Ok) return opened(std::move(store));
    const bool readOnlyFolder = store->readOnlyFolder_ || !writable;
    store.reset();  // close before the file is moved

    if (first.outcome == Outcome::Failed || !options.moveAsideDamaged || options.readOnly || readOnlyFolder) {
        std::string why = first.reason;
        if (first.outcome == Outcome::Damaged && readOnlyFolder && !options.readOnly)
            why += "; the data folder is read-only, so it cannot be recovered";
        say("store: cannot open " + shownFile + " (" + why + ")");
        return nullptr;
    }

    std::filesystem::path movedTo;
    std::string error;
    if (!MoveAside(file, clock, &movedTo, &error)) {
        say("store: " + shownFile + " is damaged (" + first.reason + ") and could not be moved aside: " + error);
        return nullptr;
    }
    const std::string happened =
        "store: " + shownFile + " was damaged (" + first.reason + "); it was kept as " + movedTo.string();

    if (options.keepGoodCopy && Exists(copy)) {
        if (auto restored = fromCopy(StorageNotice::Kind::RolledBack, happened)) {
            restored->movedAside_ = movedTo;
            return opened(std::move(restored));
        }
    }
    say(happened + " and a new empty store was started");

    store.reset(new SqliteStore(file));
    Options fresh = options;
    fresh.create = true;
    Attempt second = store->Load(fresh, report);
    if (second.outcome != Outcome::Ok) {
        say("store: cannot start a new store at " + shownFile + " (" + second.reason + ")");
        return nullptr;
    }
    store->movedAside_ = movedTo;
    store->AddNotice({StorageNotice::Kind::StartedOver, {}});
    return opened(std::move(store));
}

bool SqliteStore::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (rc == SQLITE_DONE || rc == SQLITE_ROW) return true;
    lastError_ = PrintableText(sqlite3_errmsg(db_));
    if (lastError_.empty()) lastError_ = sqlite3_errstr(rc);
    return false;
}

bool SqliteStore::StillInPlace() const {
    struct stat st {};
    return ::stat(file_.c_str(), &st) == 0 && st.st_dev == device_ && st.st_ino == inode_;
}

bool SqliteStore::WriteNewFile() {
    for (sqlite3_stmt** s : {&begin_, &commit_, &rollback_, &clear_, &upsert_, &erase_}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    sqlite3_close_v2(db_);
    db_ = nullptr;
    const std::string path = file_.string();
    // Another file in the store's place is not ours to overwrite: it is kept
    // aside as a damaged store would be.
    SystemClock systemClock;
    if (Exists(path)) {
        std::filesystem::path to;
        if (!MoveAside(file_, options_.clock ? *options_.clock : systemClock, &to, &lastError_)) return false;
    } else {
        // What is left beside a deleted file belonged to it.
        for (const char* suffix : CompanionSuffixes) ::unlink((path + suffix).c_str());
    }
    std::string error;
    if (!DataDir::Create(file_.parent_path().empty() ? "." : file_.parent_path(), &error)) {
        lastError_ = error;
        return false;
    }
    Options fresh = options_;
    fresh.create = true;
    // Nothing is read from the new file, so the values in memory stay as they are.
    const Attempt made = Load(fresh, nullptr);
    if (made.outcome != Outcome::Ok) {
        lastError_ = PrintableText(made.reason);
        return false;
    }
    return true;
}

bool SqliteStore::Commit(bool clearAll, const std::vector<Change>& changes) {
    std::vector<Change> wholeStore;
    if (readOnly_) {
        lastError_ = readOnlyFolder_ ? "the data folder is read-only" : "the store is open read-only";
        return false;
    }
    if (!clearAll && changes.empty()) return true;
    // The file was deleted (or replaced) while the store was open: a commit
    // into the open file would report success and keep nothing.
    if (!StillInPlace()) {
        if (!WriteNewFile()) return false;
        clearAll = true;
        wholeStore = Everything();
    }
    const std::vector<Change>& writes = wholeStore.empty() ? changes : wholeStore;
    if (!Run(begin_)) return false;
    bool ok = !clearAll || Run(clear_);
    for (const Change& change : writes) {
        if (!ok) break;
        const auto keySize = static_cast<int>(change.key.size());
        if (!change.value) {
            sqlite3_bind_text(erase_, 1, change.key.data(), keySize, SQLITE_STATIC);
            ok = Run(erase_);
            continue;
        }
        // The checksum covers the columns exactly as they are bound here,
        // which is how SQLite keeps them (the value column has no type of
        // its own to convert to).
        RowChecksum sum;
        sum.AddText(change.key);
        const auto type = static_cast<int>(change.value->index());
        sum.AddInteger(type);
        sqlite3_bind_text(upsert_, 1, change.key.data(), keySize, SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, type);
        if (const auto* i = std::get_if<std::int32_t>(&*change.value)) {
            sqlite3_bind_int(upsert_, 3, *i);
            sum.AddInteger(*i);
        } else if (const auto* f = std::get_if<float>(&*change.value)) {
            // A NaN would be bound as NULL anyway; the loader reads NULL back as NaN.
            if (std::isnan(*f)) {
                sqlite3_bind_null(upsert_, 3);
                sum.AddNull();
            } else {
                sqlite3_bind_double(upsert_, 3, static_cast<double>(*f));
                sum.AddFloat(static_cast<double>(*f));
            }
        } else {
            const auto& s = std::get<std::string>(*change.value);
            sqlite3_bind_text(upsert_, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            sum.AddText(s);
        }
        sqlite3_bind_int64(upsert_, 4, sum.Result());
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
        if (report) *report += PrintableText("store: " + error) + "\n";
    } else {
        struct stat st {};
        if (report && ::stat(dataDir.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
            char mode[8];
            std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
            *report += PrintableText("store: the data folder " + dataDir.string() +
                                     " can be read by other users (mode " + mode + "); chmod 700 makes it private") +
                       "\n";
        }
        store = SqliteStore::Open(DataDir::StorePath(dataDir), options, report);
    }
    if (store) return store;
    if (report) *report += "store: progress of this run will not be kept\n";
    auto memory = std::make_unique<MemoryStore>();
    memory->AddNotice({StorageNotice::Kind::MemoryOnly, {}});
    return memory;
}

}  // namespace engine
