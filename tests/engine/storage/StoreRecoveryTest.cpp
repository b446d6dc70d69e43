// Damage SQLite does not notice by itself (a file cut short, a changed value
// byte), the last good copy that replaces a damaged store, and a store in a
// folder that cannot be written.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "../../KilledChild.h"
#include "StoreTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/storage/SqliteStore.h"

using engine::PersistentStore;
using engine::SqliteStore;
using storetest::RawExec;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;

namespace {

// Damages closed store files in ways that leave them looking usable, then checks that the next
// open notices, keeps the damaged file and brings back the last good copy. SaveAndKeep writes
// values and opens the store again so that the copy holds them; a test then cuts the file or flips
// a byte and opens it with a report to read. OpenClean is the opposite check, an open that must
// have nothing to report. The last tests turn to folders and opens that may not write, comparing
// listings and bytes before and after.
const engine::ManualClock kClock({2026, 5, 6, 7, 8, 9});
// The name a damaged store.db gets when it is set aside at the time of kClock, 2026-05-06
// 07:08:09.
const char* const kAside = "store.db.damaged-20260506-070809";

SqliteStore::Options WithClock() {
    SqliteStore::Options options;
    options.clock = &kClock;
    return options;
}

// An empty report is part of the check: a recovery or a warning during the open fails the test
// even though a store comes back.
std::unique_ptr<SqliteStore> OpenClean(const std::filesystem::path& file) {
    std::string report;
    auto store = SqliteStore::Open(file, WithClock(), &report);
    EXPECT_TRUE(store) << report;
    EXPECT_EQ(report, "");
    return store;
}

// Saves the values, then opens the store once more, so the last good copy
// holds them.
void SaveAndKeep(const std::filesystem::path& file, const std::vector<std::pair<std::string, std::string>>& texts) {
    {
        // This store must be closed before the second open, which is the one that refreshes the
        // copy.
        auto store = OpenClean(file);
        ASSERT_TRUE(store);
        for (const auto& [key, text] : texts) store->SetString(key, text);
        ASSERT_TRUE(store->Save());
    }
    ASSERT_TRUE(OpenClean(file));
}

// A set makes two listings comparable whatever order the folder is read in.
std::set<std::string> Listing(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

// The counter keeps the pieces different, so a lost or swapped stretch shows up in the comparison.
// The first piece, with 0, is 8 bytes: two characters of 3 bytes, a digit and a semicolon.
std::string Long() {
    std::string text;
    for (int i = 0; text.size() < 60000; ++i) text += "問題" + std::to_string(i) + ";";
    return text;
}

TEST(StoreRecovery, ACutShortStoreIsDamagedAndTheLastGoodCopyComesBack) {
    const std::string text = Long();
    // Each cut starts from a fresh store. One byte is the least that can be missing.
    for (const std::uintmax_t cut : {1u, 1000u, 2391u}) {
        SCOPED_TRACE("cut by " + std::to_string(cut));
        TempDir dir;
        const auto file = dir / "store.db";
        SaveAndKeep(file, {{"Long", text}, {"Title", "見習い"}});
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - cut);
        // Read before the open, which moves the damaged file to its new name.
        const std::string cutBytes = ReadBytes(file);

        std::string report;
        auto store = SqliteStore::Open(file, WithClock(), &report);
        ASSERT_TRUE(store) << report;
        // The report must give the size as the reason, which shows that the cut was noticed as
        // such and not by a later read error.
        EXPECT_NE(report.find("was damaged (its size"), std::string::npos) << report;
        EXPECT_NE(report.find("the last good copy"), std::string::npos) << report;
        EXPECT_NE(report.find(kAside), std::string::npos) << report;
        EXPECT_TRUE(store->RestoredGoodCopy());
        EXPECT_TRUE(store->GetString("Long") == text);
        EXPECT_EQ(store->GetString("Title"), "見習い");
        EXPECT_TRUE(ReadBytes(dir / kAside) == cutBytes) << "the damaged file was not kept as it was";
        store.reset();
        // Opened again without a word in the report, so the restored file is itself whole.
        EXPECT_TRUE(OpenClean(file)->GetString("Long") == text);
    }
}

// Flips one byte of a stored value, choosing, among the places the value's
// bytes occur in the file, the one SQLite reads (an older copy of a cell may
// linger in free space).
void FlipValueByte(const std::filesystem::path& file, const std::string& value) {
    const std::string bytes = ReadBytes(file);
    const auto probe = file.string() + ".probe";
    // Tries the places one by one. Each round starts from the unchanged bytes, so the probe
    // differs from the store in a single byte.
    for (std::size_t at = bytes.find(value); at != std::string::npos; at = bytes.find(value, at + 1)) {
        std::string flipped = bytes;
        // F is 0x46, and 0x46 ^ 0x20 is 0x66, which is f. The value needs at least six characters
        // for the offset to fall inside it.
        flipped[at + 5] = static_cast<char>(flipped[at + 5] ^ 0x20);  // 'F' -> 'f': still valid text
        WriteBytes(probe, flipped);
        std::string seen;
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        // Reads through plain SQLite, because SqliteStore would notice the wrong checksum and
        // recover.
        if (sqlite3_open_v2(probe.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = 'Prize'", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            seen = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        // The statement goes first, as sqlite3_close refuses a connection with open statements.
        // Both calls accept null, so a failed open or prepare needs no branch.
        sqlite3_finalize(s);
        sqlite3_close(db);
        std::filesystem::remove(probe);
        // A changed answer means the flipped byte is in the place SQLite reads, so this version
        // becomes the store. Otherwise the hit was a leftover and the search moves on.
        if (seen != value) {
            WriteBytes(file, flipped);
            return;
        }
    }
    FAIL() << "no byte of the value as SQLite reads it was found";
}

TEST(StoreRecovery, AFlippedValueByteIsCaught) {
    const std::string value = "ABCDEFGHIJKLMNOP";
    struct Case {
        const char* name;
        bool firstFormat;  // written before the checksums existed
    };
    for (const Case c : {Case{"current store", false}, Case{"store of the first format", true}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "store.db";
        if (c.firstFormat) {
            // Builds by hand a version 1 store with a text entry and no checksums.
            RawExec(file,
                    "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
                    "PRAGMA user_version=1; INSERT INTO entries VALUES ('Prize', 2, '" + value + "');");
            // This one open must add the checksums and also make the last good copy, since the
            // recovery below depends on both.
            ASSERT_EQ(OpenClean(file)->GetString("Prize"), value);  // gains its checksums
        } else {
            SaveAndKeep(file, {{"Prize", value}});
        }
        FlipValueByte(file, value);

        std::string report;
        auto store = SqliteStore::Open(file, WithClock(), &report);
        ASSERT_TRUE(store) << report;
        // The flip changes neither the size nor the structure of the file, so the checksum is what
        // gives it away.
        EXPECT_NE(report.find("\"Prize\" does not match its checksum"), std::string::npos) << report;
        EXPECT_TRUE(store->RestoredGoodCopy());
        EXPECT_EQ(store->GetString("Prize"), value);
    }
}

// Progress deleted or replaced on purpose must not come back from the copy.
TEST(StoreRecovery, ASaveThatReplacesDataRefreshesTheCopy) {
    struct Case {
        const char* name;
        void (*change)(PersistentStore&);
    };
    const Case cases[] = {
        {"a delete saved as replacing data",
         [](PersistentStore& s) {
             // Deleting a key is an ordinary change by itself; the kind passed to Save is what
             // asks for a new copy.
             s.DeleteKey("Old");
             ASSERT_TRUE(s.Save(PersistentStore::SaveKind::ReplacesData));
         }},
        {"delete all",
         [](PersistentStore& s) {
             // Here Save gets no special kind, so the DeleteAll before it must be what causes the
             // refresh.
             s.DeleteAll();
             s.SetString("Kept", "k");
             ASSERT_TRUE(s.Save());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "store.db";
        SaveAndKeep(file, {{"Old", "o"}, {"Kept", "k"}});
        // The temporary store lives to the end of this statement and is closed before the file is
        // cut.
        c.change(*OpenClean(file));
        std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);

        std::string report;
        auto store = SqliteStore::Open(file, WithClock(), &report);
        ASSERT_TRUE(store) << report;
        EXPECT_TRUE(store->RestoredGoodCopy()) << report;
        // Old would be in this list if the recovery had used the copy made before the change.
        EXPECT_EQ(store->Keys(), std::vector<std::string>{"Kept"});
    }
}

// What a read-only open sees and reports, written to a pipe by a child
// process that may not write into the folder.
std::string OpenAsUnprivileged(const std::filesystem::path& dir, bool dropPrivileges) {
    // The user is changed in a child because a process that gives up root this way cannot take it
    // back, and the test still needs it.
    return testsupport::ChildText([&] {
        if (dropPrivileges && ::setuid(65534) != 0) return std::string("setuid failed");
        std::string report;
        auto store = engine::OpenStoreOrFallback(dir, WithClock(), &report);
        // Gives null when the fallback is some other kind of store; the text then says writable
        // and the test fails.
        auto* sqlite = dynamic_cast<SqliteStore*>(store.get());
        std::string out = "report: " + report;
        out += sqlite && sqlite->ReadOnly() ? "read-only\n" : "writable\n";
        out += "Prize=" + store->GetString("Prize") + "\n";
        store->SetString("Prize", "changed");
        out += store->Save() ? "saved\n" : "not saved\n";
        return out;
    });
}

TEST(StoreRecovery, AReadOnlyFolderOpensReadOnlyAndSaysSo) {
    TempDir dir;
    const auto data = dir / "data";
    std::filesystem::create_directories(data);
    SaveAndKeep(data / "store.db", {{"Prize", "won"}});
    // The listing and the bytes are taken before the unprivileged open, to compare with what it
    // leaves behind.
    const auto before = Listing(data);
    const std::string bytes = ReadBytes(data / "store.db");
    // Root may write anywhere: the open is then made by an unprivileged child,
    // who owns the (private) files it reads.
    const bool root = ::geteuid() == 0;
    if (root) {
        for (const auto& entry : std::filesystem::directory_iterator(data))
            ASSERT_EQ(::chown(entry.path().c_str(), 65534, static_cast<gid_t>(-1)), 0);
    }
    // 0555 allows listing and reading but no new files, while 0755 on the parent lets the other
    // user reach the folder.
    ASSERT_EQ(::chmod(data.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
    const std::string seen = OpenAsUnprivileged(data, root);
    ::chmod(data.c_str(), 0700);
    // The folder is made writable again above, before this early return, so it can be cleaned up.
    if (seen == "setuid failed") GTEST_SKIP() << "running as root without the right to drop it";

    EXPECT_NE(seen.find("the data folder " + data.string() + " is read-only"), std::string::npos) << seen;
    EXPECT_NE(seen.find("nothing this run changes will be kept"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("integrity"), std::string::npos) << seen;
    // One run of text checks three things in order: the mode, a value that can still be read, and
    // a save that is refused.
    EXPECT_NE(seen.find("read-only\nPrize=won\nnot saved\n"), std::string::npos) << seen;
    EXPECT_EQ(Listing(data), before);
    EXPECT_TRUE(ReadBytes(data / "store.db") == bytes);
}

// The tools' reads change nothing, not even a store that would gain checksums.
TEST(StoreRecovery, AReadOnlyOpenChangesNothing) {
    TempDir dir;
    const auto file = dir / "store.db";
    // A version 1 store is the hard case here, because a writable open would add checksums and so
    // change the file.
    RawExec(file,
            "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
            "PRAGMA user_version=1; INSERT INTO entries VALUES ('Prize', 2, 'won');");
    const auto before = Listing(dir.path);
    const std::string bytes = ReadBytes(file);
    SqliteStore::Options options = WithClock();
    options.readOnly = true;
    std::string report;
    {
        auto store = SqliteStore::Open(file, options, &report);
        ASSERT_TRUE(store) << report;
        EXPECT_EQ(report, "");
        EXPECT_TRUE(store->ReadOnly());
        // Tells the two reasons apart: this store is read-only because the options asked for it,
        // not because the folder forced it.
        EXPECT_FALSE(store->ReadOnlyFolder());
        EXPECT_EQ(store->GetString("Prize"), "won");
        store->SetInt("New", 1);
        // A pending change must make the save fail and not be dropped in silence.
        EXPECT_FALSE(store->Save());
    }
    // Compared after the store has closed, so that a log or copy left behind by the open or the
    // close would show.
    EXPECT_EQ(Listing(dir.path), before);
    EXPECT_TRUE(ReadBytes(file) == bytes);
}

}  // namespace
