/*
 * Tests the SQLite-backed store against real files in temporary folders: exact round trips,
 * unsaved changes, a locked database, unreadable rows, damaged files and the fallback to memory.
 * The usual path is open, change, Save, close, then open again and compare, since a store that is
 * still open could answer from its memory. Raw SQLite calls and byte writes play the part of other
 * programs and of damage. The report string filled by an open is checked along with the store,
 * because it is how skipped rows and moved files are made known.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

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

// Opens a store that must have nothing to report; a warning fails the test even if the open
// succeeds. The checks here do not stop the caller, which can get null back and must test for it
// before going on where that matters.
std::unique_ptr<SqliteStore> OpenClean(const std::filesystem::path& file) {
    std::string report;
    auto store = SqliteStore::Open(file, &report);
    EXPECT_TRUE(store) << report;
    EXPECT_EQ(report, "");
    return store;
}

std::string Hex(const std::string& s) {
    std::string out;
    // unsigned char keeps bytes above 0x7f from being sign-extended: e3 would otherwise print as
    // ffffffe3 and be cut to "fff" by the four-byte buffer.
    for (unsigned char c : s) {
        char b[4];
        std::snprintf(b, sizeof b, "%02x", c);
        out += b;
    }
    return out;
}

TEST(SqliteStore, ReopenKeepsEveryValueAndTypeExactly) {
    using namespace std::string_literals;
    // The s suffix keeps the length of a literal, so text after a NUL is not lost. The two "nul"
    // keys differ only behind the NUL and "key" and "Key" only in case, so a lookup that stops
    // early or folds case would merge entries.
    const std::vector<std::pair<std::string, PersistentStore::Value>> entries = {
        {"IntMin", std::numeric_limits<std::int32_t>::min()},
        {"IntMax", std::numeric_limits<std::int32_t>::max()},
        {"IntMinusOne", -1},
        {"FloatTenth", 0.1f},
        {"FloatThird", 1.0f / 3.0f},
        {"FloatNegZero", -0.0f},
        {"FloatMin", FLT_MIN},
        {"FloatDenorm", std::numeric_limits<float>::denorm_min()},
        {"FloatMax", FLT_MAX},
        {"FloatLowest", -FLT_MAX},
        {"FloatInf", std::numeric_limits<float>::infinity()},
        {"FloatNegInf", -std::numeric_limits<float>::infinity()},
        {"FloatWhole", 16777216.0f},
        {"FloatNaN", std::numeric_limits<float>::quiet_NaN()},
        {"TextEmpty", ""s},
        {"TextJapanese", "ザンベル検定、第１問！「正解」は？🎌"s},
        {"TextNul", "a\0b"s},
        {"TextLong", std::string(100000, 'x')},
        {"it's", 1},
        {"\"double\"", 2},
        {"'); DROP TABLE entries; --", "still here"s},
        {"", "empty key"s},
        {"日本語キー", 3},
        {"tab\tand\nnewline\r", 4},
        {"nul\0key"s, 5},
        {"nul\0kez"s, 6},
        {"%s%n?1:a", 7},
        {"key", 8},
        {"Key", 9.5f},
    };
    TempDir dir;
    {
        auto store = OpenClean(dir / "store.db");
        ASSERT_TRUE(store);
        for (const auto& [key, value] : entries) {
            // Picks the setter from the alternative the variant holds, so an entry's stored type
            // follows from how its value is written in the table.
            std::visit(
                [&, &k = key](const auto& v) {
                    using V = std::decay_t<decltype(v)>;
                    if constexpr (std::is_same_v<V, std::int32_t>)
                        store->SetInt(k, v);
                    else if constexpr (std::is_same_v<V, float>)
                        store->SetFloat(k, v);
                    else
                        store->SetString(k, v);
                },
                value);
        }
        ASSERT_TRUE(store->Save());
    }
    auto store = OpenClean(dir / "store.db");
    ASSERT_TRUE(store);
    // An equal count rules out two keys having been merged into one, which the lookups below could
    // miss.
    EXPECT_EQ(store->Keys().size(), entries.size());
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE("key " + Hex(key));
        ASSERT_TRUE(store->HasKey(key));
        // Relies on PersistentStore::Type listing its values in the order of the variant's
        // alternatives; reordering either one breaks this cast. It also catches a whole float such
        // as 16777216.0f coming back as an integer.
        ASSERT_EQ(store->TypeOf(key), static_cast<PersistentStore::Type>(value.index()));
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            EXPECT_EQ(store->GetInt(key), *i);
        }
        if (const auto* s = std::get_if<std::string>(&value)) {
            EXPECT_EQ(Hex(store->GetString(key)), Hex(*s));
        }
        // Floats are compared by their bits, because -0.0f == 0.0f would hide a lost sign. NaN is
        // unequal to itself, so there it is enough that the value is still a NaN.
        if (const auto* f = std::get_if<float>(&value)) {
            if (std::isnan(*f))
                EXPECT_TRUE(std::isnan(store->GetFloat(key)));
            else
                EXPECT_EQ(std::bit_cast<std::uint32_t>(store->GetFloat(key)), std::bit_cast<std::uint32_t>(*f));
        }
    }
}

TEST(SqliteStore, ChangesNotSavedAreGoneAfterReopen) {
    TempDir dir;
    {
        auto store = OpenClean(dir / "store.db");
        store->SetInt("Kept", 1);
        store->SetString("Doomed", "x");
        ASSERT_TRUE(store->Save());
        store->SetInt("Kept", 2);
        store->SetInt("New", 3);
        store->DeleteKey("Doomed");
    }
    {
        auto store = OpenClean(dir / "store.db");
        // Both keys are back: the second value of Kept, the new key and the deletion were all
        // dropped when the store closed without Save(). The list is expected in key order, not in
        // the order of writing.
        EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Doomed", "Kept"}));
        EXPECT_EQ(store->GetInt("Kept"), 1);
        store->DeleteAll();
    }
    auto store = OpenClean(dir / "store.db");
    EXPECT_EQ(store->Keys().size(), 2u);
}

// Another program holds the write lock: Save() reports failure, keeps every
// change pending, and the next Save() after the lock is gone writes them all.
TEST(SqliteStore, SaveRefusedByALockKeepsChangesForTheNextSave) {
    TempDir dir;
    const auto file = dir / "store.db";
    SqliteStore::Options options;
    // No waiting for the lock, so the refused Save() returns at once.
    options.busyTimeoutMs = 0;
    std::string report;
    auto store = SqliteStore::Open(file, options, &report);
    ASSERT_TRUE(store) << report;
    store->SetInt("A", 1);
    ASSERT_TRUE(store->Save());

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock right away; a plain BEGIN would take none until its
    // first statement, and the Save() below would go through.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store->SetInt("A", 2);
    store->SetString("B", "b");
    // Makes the pending changes to A and B pointless, so they are dropped and one delete-all
    // stands in their place. With C set after it, two changes are pending, and the order matters:
    // C must survive the delete.
    store->DeleteAll();
    store->SetInt("C", 3);
    EXPECT_FALSE(store->Save());
    EXPECT_NE(store->LastError(), "");
    EXPECT_EQ(store->PendingChanges(), 2u);  // C, and the delete-all

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->Save());
    store.reset();
    store = OpenClean(file);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"C"}));
}

// Rows written by another program into a store of the first format (no
// checksums yet): the open gives every row its checksum and skips the ones it
// cannot read.
TEST(SqliteStore, RowsOfUnknownOrMismatchedTypeAreSkippedReportedAndKept) {
    TempDir dir;
    const auto file = dir / "store.db";
    // The value column has no declared type, so SQLite keeps each value in the form given and the
    // mismatches reach the reader unconverted. 4294967296 is 2^32, too big for 32 bits, and 1e300
    // is beyond a float. The last row has a blob for its key.
    RawExec(file,
            "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value);"
            "PRAGMA user_version=1;"
            "INSERT INTO entries VALUES ('Good', 0, 5);"
            "INSERT INTO entries VALUES ('UnknownType', 9, 1);"
            "INSERT INTO entries VALUES ('TypeNotInteger', 'int', 1);"
            "INSERT INTO entries VALUES ('IntHoldsText', 0, 'x');"
            "INSERT INTO entries VALUES ('IntTooBig', 0, 4294967296);"
            "INSERT INTO entries VALUES ('IntHoldsReal', 0, 1.5);"
            "INSERT INTO entries VALUES ('FloatHoldsText', 1, 'x');"
            "INSERT INTO entries VALUES ('FloatTooBig', 1, 1e300);"
            "INSERT INTO entries VALUES ('TextHoldsInt', 2, 7);"
            "INSERT INTO entries VALUES ('TextHoldsBlob', 2, X'00ff');"
            "INSERT INTO entries VALUES (X'6b6579', 0, 1);");
    std::string report;
    auto store = SqliteStore::Open(file, &report);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"Good"}));
    for (const char* key : {"UnknownType", "TypeNotInteger", "IntHoldsText", "IntTooBig", "IntHoldsReal",
                            "FloatHoldsText", "FloatTooBig", "TextHoldsInt", "TextHoldsBlob"})
        EXPECT_NE(report.find(std::string("\"") + key + "\""), std::string::npos) << key << " in\n" << report;
    // The row with a blob key has no name to quote, so it is looked for by its reason.
    EXPECT_NE(report.find("not text"), std::string::npos) << report;

    // Saving other keys leaves the skipped rows in the file for a later look.
    store->SetInt("Good", 6);
    ASSERT_TRUE(store->Save());
    store.reset();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // One good row, nine of the wrong type or range and one with a blob key make 11. Saving Good
    // replaced its row and added none.
    EXPECT_EQ(sqlite3_column_int(count, 0), 11);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// Ways a store file can be beyond use. Each writes store.db (and maybe its
// companions) into dir.
struct Damage {
    const char* name;
    // A plain function pointer, so the entries must be lambdas without captures. They return void
    // because the ASSERT macros inside them need that; a failed one leaves just the helper, not
    // the test.
    void (*make)(const std::filesystem::path& dir);
};

void ValidStoreWithRows(const std::filesystem::path& dir) {
    auto store = OpenClean(dir / "store.db");
    // 300 values of 100 bytes are about 30,000 bytes, enough to fill more than the three pages of
    // 4096 bytes that the overwriting case asks for. The store closes on return, so the file is
    // damaged while no connection holds it.
    for (int i = 0; i < 300; ++i) store->SetString("Key" + std::to_string(i), std::string(100, 'a' + i % 26));
    ASSERT_TRUE(store->Save());
}

const Damage kDamages[] = {
    {"garbage bytes with a stray wal",
     [](const std::filesystem::path& dir) {
         std::string junk;
         for (int i = 0; i < 8192; ++i) junk += static_cast<char>((i * 131 + 7) % 251);
         WriteBytes(dir / "store.db", junk);
         WriteBytes(dir / "store.db-wal", "old wal");
         WriteBytes(dir / "store.db-shm", "old shm");
     }},
    {"overwritten header",
     [](const std::filesystem::path& dir) {
         ValidStoreWithRows(dir);
         std::string bytes = ReadBytes(dir / "store.db");
         // Exactly 16 bytes, the length of SQLite's header string, so the rest of the file keeps
         // its place.
         bytes.replace(0, 16, "not a database!!");
         WriteBytes(dir / "store.db", bytes);
     }},
    {"pages after the first overwritten",
     [](const std::filesystem::path& dir) {
         ValidStoreWithRows(dir);
         std::string bytes = ReadBytes(dir / "store.db");
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Starts behind the first page and leaves the header intact, so the file still looks like
         // a database until its later pages are read.
         for (std::size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
         WriteBytes(dir / "store.db", bytes);
     }},
    {"a database of another layout",
     [](const std::filesystem::path& dir) { RawExec(dir / "store.db", "CREATE TABLE entries (a, b);"); }},
};

TEST(SqliteStore, DamagedFileIsMovedAsideUntouchedAndAFreshStoreOpens) {
    // A fixed time makes the name of the moved file known in advance: 2026-03-14 15:30:05 becomes
    // 20260314-153005.
    const engine::ManualClock clock({2026, 3, 14, 15, 30, 5});
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        TempDir dir;
        damage.make(dir.path);
        const auto file = dir / "store.db";
        const std::string before = ReadBytes(file);
        // Noted before the open, since the fresh store may create companions of its own under the
        // same names.
        const bool hadWal = std::filesystem::exists(dir / "store.db-wal");

        SqliteStore::Options options;
        options.clock = &clock;
        std::string report;
        auto store = SqliteStore::Open(file, options, &report);
        ASSERT_TRUE(store) << report;
        const auto aside = dir / "store.db.damaged-20260314-153005";
        EXPECT_EQ(store->MovedAside(), aside);
        EXPECT_NE(report.find("damaged"), std::string::npos) << report;
        EXPECT_NE(report.find(aside.string()), std::string::npos) << report;
        EXPECT_TRUE(ReadBytes(aside) == before) << "the moved file differs from the damaged one";
        if (hadWal) {
            // The suffix comes after the time stamp because SQLite looks for a companion under the
            // database's full name plus -wal or -shm; this way they stay a matching set.
            EXPECT_EQ(ReadBytes(dir / "store.db.damaged-20260314-153005-wal"), "old wal");
            EXPECT_EQ(ReadBytes(dir / "store.db.damaged-20260314-153005-shm"), "old shm");
        }
        EXPECT_TRUE(store->Keys().empty());

        store->SetInt("Fresh", 1);
        ASSERT_TRUE(store->Save());
        store.reset();
        // OpenClean also demands an empty report, so damage that was already dealt with is not
        // reported again.
        EXPECT_EQ(OpenClean(file)->GetInt("Fresh"), 1);
    }
}

TEST(SqliteStore, SecondDamageInTheSameSecondKeepsTheFirstCopy) {
    const engine::ManualClock clock({2026, 1, 2, 3, 4, 5});
    SqliteStore::Options options;
    options.clock = &clock;
    TempDir dir;
    const auto file = dir / "store.db";
    std::string report;
    WriteBytes(file, std::string(4096, 'A'));
    // The returned store is a temporary and closes at the end of this statement, before its file
    // is overwritten with the second damage.
    ASSERT_TRUE(SqliteStore::Open(file, options, &report));
    WriteBytes(file, std::string(4096, 'B'));
    auto store = SqliteStore::Open(file, options, &report);
    ASSERT_TRUE(store);
    // The clock stands still, so both moves want the same name; the second gets -2 instead of
    // replacing the first copy.
    EXPECT_EQ(store->MovedAside(), dir / "store.db.damaged-20260102-030405-2");
    EXPECT_TRUE(ReadBytes(dir / "store.db.damaged-20260102-030405") == std::string(4096, 'A'));
    EXPECT_TRUE(ReadBytes(dir / "store.db.damaged-20260102-030405-2") == std::string(4096, 'B'));
}

TEST(SqliteStore, WithoutMoveAsideADamagedFileFailsAndStaysPut) {
    TempDir dir;
    const auto file = dir / "store.db";
    WriteBytes(file, std::string(4096, 'Z'));
    SqliteStore::Options options;
    options.moveAsideDamaged = false;
    std::string report;
    EXPECT_FALSE(SqliteStore::Open(file, options, &report));
    EXPECT_NE(report, "");
    EXPECT_TRUE(ReadBytes(file) == std::string(4096, 'Z'));
    // One entry means that the failed open left neither a moved copy nor a companion file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST(OpenStoreOrFallback, OpensTheFileCreatingTheFolderOrFallsBackToMemory) {
    TempDir dir;
    {
        std::string report;
        auto store = engine::OpenStoreOrFallback(dir / "a" / "b", &report);
        EXPECT_EQ(report, "");
        // Both kinds of store come back through a common base, so the cast is what tells a file
        // store from the memory fallback.
        auto* sqlite = dynamic_cast<SqliteStore*>(store.get());
        ASSERT_NE(sqlite, nullptr);
        EXPECT_EQ(sqlite->File(), dir / "a" / "b" / "store.db");
    }
    {
        // A damaged file does not lead to the fallback: it is moved aside and a file store opens
        // in its place, with the damage in the report.
        WriteBytes(dir / "a" / "b" / "store.db", "garbage");
        std::string report;
        auto store = engine::OpenStoreOrFallback(dir / "a" / "b", &report);
        EXPECT_NE(dynamic_cast<SqliteStore*>(store.get()), nullptr);
        EXPECT_NE(report.find("damaged"), std::string::npos) << report;
    }
    {
        WriteBytes(dir / "plain-file", "x");
        std::string report;
        auto store = engine::OpenStoreOrFallback(dir / "plain-file" / "data", &report);
        ASSERT_NE(dynamic_cast<engine::MemoryStore*>(store.get()), nullptr);
        EXPECT_NE(report.find("not be kept"), std::string::npos) << report;
        store->SetInt("Still", 1);
        // Save() succeeds although nothing reaches the disk, so callers can go on as usual; the
        // report is what tells that the data will not be kept.
        EXPECT_TRUE(store->Save());
    }
    {
        // The store path is taken by a folder: not damage, nothing is moved.
        std::filesystem::create_directories(dir / "c" / "store.db");
        std::string report;
        auto store = engine::OpenStoreOrFallback(dir / "c", &report);
        EXPECT_NE(dynamic_cast<engine::MemoryStore*>(store.get()), nullptr);
        EXPECT_TRUE(std::filesystem::is_directory(dir / "c" / "store.db"));
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir / "c"), {}), 1);
    }
}

}  // namespace
