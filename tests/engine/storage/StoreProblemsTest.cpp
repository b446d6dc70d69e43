// What the store keeps when things go wrong around it: the last good copy
// after a play, a store that was deleted, a full disk, the modes of its
// files, and what of it the player is told.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../../KilledChild.h"
#include "StoreTestSupport.h"
#include "engine/core/Clock.h"
#include "engine/storage/SqliteStore.h"

using engine::PersistentStore;
using engine::SqliteStore;
using engine::StorageNotice;
using storetest::RawExec;
using storetest::ReadBytes;
using storetest::TempDir;
using storetest::WriteBytes;
using Kind = StorageNotice::Kind;

namespace {

// Drives SqliteStore through trouble from outside and checks what data survives and which notices
// wait for the player. Keep builds the usual starting point, a saved store with a last good copy
// beside it; a test then cuts, deletes, replaces or crafts files and opens the store again. Open
// supplies this fixed clock, which makes the names of files set aside predictable, and Kinds takes
// the waiting notices for comparison. Changes to the files are made mostly while no store is open,
// except where a test is about losing a file in mid-run.
const engine::ManualClock kClock({2026, 5, 6, 7, 8, 9});

// The options hold a pointer to the clock, not a copy, so the clock has to outlive the stores; at
// namespace scope it does.
SqliteStore::Options WithClock() {
    SqliteStore::Options options;
    options.clock = &kClock;
    return options;
}

// When the caller wants no report, a local string still collects it, so a failed open can say why.
std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string* report = nullptr) {
    std::string ignored;
    auto store = SqliteStore::Open(file, WithClock(), report ? report : &ignored);
    EXPECT_TRUE(store) << (report ? *report : ignored);
    return store;
}

// Taking the notices uses them up, so a second call reports only what came after the first.
std::vector<Kind> Kinds(PersistentStore& store) {
    std::vector<Kind> kinds;
    for (const auto& n : store.TakeNotices()) kinds.push_back(n.kind);
    return kinds;
}

// A store holding Score = value, opened once more so the copy holds it too.
void Keep(const std::filesystem::path& file, const std::string& value) {
    {
        // The inner scope closes this store before the next open, which then finds a finished file
        // and makes the copy from it.
        auto store = Open(file);
        store->SetString("Score", value);
        ASSERT_TRUE(store->Save());
    }
    // An ASSERT in a helper leaves the helper only; the calling test goes on after a failure here.
    ASSERT_TRUE(Open(file));
}

// Takes off a single byte, the smallest loss a size check has to notice. The file must not be
// empty, since 0 - 1 would wrap round to a huge size.
void CutShort(const std::filesystem::path& file) {
    std::filesystem::resize_file(file, std::filesystem::file_size(file) - 1);
}

TEST(StoreCopy, TheSaveThatEndsAPlayRefreshesTheCopy) {
    struct Case {
        PersistentStore::SaveKind kind;
        // The value expected back from the copy. An ordinary save leaves the copy as the open made
        // it, so the newer value is lost with the store; the save that ends a play carries it
        // over.
        const char* recovered;
    } const cases[] = {
        {PersistentStore::SaveKind::Ordinary, "before"},
        {PersistentStore::SaveKind::EndsPlay, "after"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recovered);
        TempDir dir;
        const auto file = dir / "store.db";
        Keep(file, "before");
        {
            auto store = Open(file);
            store->SetString("Score", "after");
            ASSERT_TRUE(store->Save(c.kind));
        }
        // Cut after the store has closed, so nothing can write the missing byte back.
        CutShort(file);
        auto store = Open(file);
        EXPECT_TRUE(store->RestoredGoodCopy());
        EXPECT_EQ(store->GetString("Score"), c.recovered);
        EXPECT_EQ(Kinds(*store), std::vector<Kind>{Kind::RolledBack});
    }
}

TEST(StoreCopy, AnUnusableCopyIsKeptAsideNotOverwrittenByANewStore) {
    TempDir dir;
    const auto file = dir / "store.db";
    Keep(file, "kept");
    // Replaces the copy made by Keep, so that both the store and its copy are unusable when the
    // store is opened.
    WriteBytes(dir / "store.db.last-good", "not a database, but maybe the player's only copy");
    CutShort(file);
    std::string report;
    auto store = Open(file, &report);
    EXPECT_FALSE(store->RestoredGoodCopy());
    EXPECT_EQ(store->Keys(), std::vector<std::string>{});
    // The suffix is the time of kClock, 2026-05-06 07:08:09, written as 20260506-070809.
    EXPECT_EQ(ReadBytes(dir / "store.db.last-good.damaged-20260506-070809"),
              "not a database, but maybe the player's only copy")
        << report;
    EXPECT_NE(report.find("the last good copy could not be used; it was kept as"), std::string::npos) << report;
    // Two files were unusable, but the player gets one notice about the outcome.
    EXPECT_EQ(Kinds(*store), std::vector<Kind>{Kind::StartedOver});
}

TEST(StoreMissing, AStoreGoneBesideItsCopyComesBackFromTheCopy) {
    struct Case {
        const char* name;
        void (*lose)(const std::filesystem::path&);
    } const cases[] = {
        {"deleted with its log",
         [](const std::filesystem::path& f) {
             // SQLite keeps its log and shared memory beside the database under these endings.
             // Removing a name that does not exist is no error, so this also works after a clean
             // close has tidied them away.
             for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(f.string() + s);
         }},
        {"left empty", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "store.db";
        Keep(file, "55");
        c.lose(file);
        auto store = Open(file);
        EXPECT_EQ(store->GetString("Score"), "55");
        const auto notices = store->TakeNotices();
        // Stops here if the count is wrong, because the next lines index the first notice.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0].kind, Kind::RestoredMissing);
        EXPECT_EQ(notices[0].copyTime.size(), 19u) << notices[0].copyTime;  // yyyy/MM/dd HH:mm:ss
        // Closes the store so that the following open reads what the recovery put on disk and not
        // what is in memory.
        store.reset();
        EXPECT_EQ(Open(file)->GetString("Score"), "55") << "the restored store is the store now";
    }
}

TEST(StoreMissing, ASaveNoticesItsFileIsGoneAndWritesANewOne) {
    struct Case {
        const char* name;
        void (*lose)(const std::filesystem::path&);
    } const cases[] = {
        {"deleted",
         [](const std::filesystem::path& f) {
             // The store is still open here. On POSIX systems a deleted file stays usable through
             // its open descriptor, so a save that did not look for the name could succeed into a
             // file nobody can find.
             for (const char* s : {"", "-wal", "-shm"}) std::filesystem::remove(f.string() + s);
         }},
        {"replaced by another file",
         [](const std::filesystem::path& f) {
             // Removing first makes the next line create a different file. Writing over the old
             // one would change the very file the store has open.
             std::filesystem::remove(f);
             WriteBytes(f, "someone else's file");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir / "store.db";
        {
            auto store = Open(file);
            store->SetInt("TotalScore", 102);
            ASSERT_TRUE(store->Save());
            c.lose(file);
            // Only this key is new since the last save, yet the check below also wants TotalScore,
            // so the save must write the whole store and not just the change.
            store->SetInt("TotalPlayCount", 2);
            ASSERT_TRUE(store->Save()) << store->LastError();
        }
        auto store = Open(file);
        EXPECT_EQ(store->GetInt("TotalScore"), 102);
        EXPECT_EQ(store->GetInt("TotalPlayCount"), 2);
        // The values come from the file the save wrote anew; falling back on the last good copy
        // would also hide a failed rewrite.
        EXPECT_FALSE(store->RestoredGoodCopy());
        // The foreign file may matter to someone, so it has to be moved aside with its bytes
        // unchanged.
        if (std::string(c.name) == "replaced by another file") {
            EXPECT_EQ(ReadBytes(dir / "store.db.damaged-20260506-070809"), "someone else's file");
        }
    }
}

TEST(StoreMissing, AStoreThatStartedEmptyReplacesTheCopyOnlyAfterADeletion) {
    TempDir dir;
    const auto file = dir / "store.db";
    const auto copy = dir / "store.db.last-good";
    Keep(file, "306");
    // Empties the table without going through the store, which leaves a valid database with no
    // entries and a copy that still holds 306.
    RawExec(file, "DELETE FROM entries");
    const std::string kept = ReadBytes(copy);
    auto store = Open(file);
    ASSERT_TRUE(store->Keys().empty());
    EXPECT_TRUE(ReadBytes(copy) == kept) << "the open";
    store->SetInt("TotalScore", 1);
    ASSERT_TRUE(store->Save(PersistentStore::SaveKind::EndsPlay));
    // Even a save that ends a play leaves the copy alone here: one new score must not push out the
    // fuller copy while the emptiness is unexplained.
    EXPECT_TRUE(ReadBytes(copy) == kept) << "a play";
    store->DeleteAll();
    ASSERT_TRUE(store->Save());
    // DeleteAll makes the loss deliberate, so the next save, though an ordinary one, replaces the
    // copy.
    EXPECT_FALSE(ReadBytes(copy) == kept) << "the player's deletion";
}

TEST(StoreFiles, EveryFileOfTheStoreIsPrivateWhateverTheUmask) {
    // With this umask a plainly created file would be readable by others, mode 0644. The mask
    // belongs to the whole process, so the old one is kept and put back.
    const mode_t old = ::umask(022);
    TempDir dir;
    const auto file = dir / "store.db";
    Keep(file, "1");
    {
        auto store = Open(file);
        store->SetString("Score", "2");
        ASSERT_TRUE(store->Save(PersistentStore::SaveKind::EndsPlay));
        // Looked at while the store is open, since SQLite normally removes the log when the last
        // connection closes.
        struct stat wal {};
        ASSERT_EQ(::stat((file.string() + "-wal").c_str(), &wal), 0);
        EXPECT_EQ(wal.st_mode & 077, 0u) << "-wal";
    }
    // Adds a damaged file set aside to the files whose modes are checked below.
    CutShort(file);
    ASSERT_TRUE(Open(file));
    // A store of an older version, made readable by others.
    TempDir older;
    Keep(older / "store.db", "1");
    // Widens the mode by hand; the open on the next line has to narrow it again.
    ASSERT_EQ(::chmod((older / "store.db").c_str(), 0644), 0);
    ASSERT_TRUE(Open(older / "store.db"));
    ::umask(old);

    int files = 0;
    for (const TempDir* d : {&dir, &older})
        for (const auto& entry : std::filesystem::directory_iterator(d->path)) {
            // The mask 077 picks out the group and other bits: 0600 leaves 0, while 0644 would
            // leave 044.
            struct stat st {};
            ASSERT_EQ(::stat(entry.path().c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & 077, 0u) << entry.path();
            ++files;
        }
    // Guards against a loop that passes because it found next to nothing to check.
    EXPECT_GE(files, 4);  // the stores, the copies, the damaged one
    EXPECT_TRUE(std::filesystem::exists(dir / "store.db.damaged-20260506-070809"));
}

TEST(StoreFiles, ADataFolderReadableByOthersIsWarnedAboutOnce) {
    for (const mode_t mode : {0755, 0700}) {
        TempDir dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        // Set explicitly, because the umask has a say in the mode create_directories gives.
        ASSERT_EQ(::chmod(data.c_str(), mode), 0);
        std::string report;
        engine::OpenStoreOrFallback(data, WithClock(), &report);
        const std::string warning = "the data folder " + data.string() + " can be read by other users";
        const auto at = report.find(warning);
        if (mode == 0700) {
            EXPECT_EQ(at, std::string::npos) << report;
        } else {
            EXPECT_NE(at, std::string::npos) << report;
            // Searching from one past the first hit finds a second warning if there is one.
            EXPECT_EQ(report.find(warning, at + 1), std::string::npos) << report;
        }
    }
}

TEST(StoreNotices, EveryProblemOfTheOpenWaitsForThePlayer) {
    struct Case {
        const char* name;
        void (*prepare)(const std::filesystem::path& data);
        bool readOnlyFolder;
        // The exact list expected: an extra notice fails the case just as a missing one does, and
        // a clean open expects none.
        std::vector<Kind> told;
    } const cases[] = {
        {"clean", [](const std::filesystem::path& d) { Keep(d / "store.db", "1"); }, false, {}},
        {"damaged beside a copy",
         [](const std::filesystem::path& d) {
             Keep(d / "store.db", "1");
             CutShort(d / "store.db");
         },
         false,
         {Kind::RolledBack}},
        {"damaged alone",
         [](const std::filesystem::path& d) { WriteBytes(d / "store.db", "garbage garbage garbage"); },
         false,
         {Kind::StartedOver}},
        {"missing beside a copy",
         [](const std::filesystem::path& d) {
             Keep(d / "store.db", "1");
             std::filesystem::remove(d / "store.db");
         },
         false,
         {Kind::RestoredMissing}},
        {"a read-only folder", [](const std::filesystem::path& d) { Keep(d / "store.db", "1"); }, true,
         {Kind::ReadOnlyFolder}},
        {"written by a newer version",
         [](const std::filesystem::path& d) { RawExec(d / "store.db", "PRAGMA user_version=99"); },
         false,
         {Kind::MemoryOnly}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto data = dir / "data";
        std::filesystem::create_directories(data);
        c.prepare(data);
        SqliteStore::Options options = WithClock();
        // Makes the store behave as in a read-only folder without changing permissions, so the
        // case works for root as well.
        options.actAsReadOnlyFolder = c.readOnlyFolder;
        std::string report;
        // Returns a store to play with even when the file cannot be used: for user_version 99 it
        // keeps its data in memory and tells the player so.
        auto store = engine::OpenStoreOrFallback(data, options, &report);
        EXPECT_EQ(Kinds(*store), c.told) << report;
        if (c.readOnlyFolder) {
            // Told once that nothing is kept: each refused save is no news.
            store->SetString("Score", "2");
            EXPECT_FALSE(store->Save());
            EXPECT_FALSE(store->HasNotices());
        }
    }
}

// A full disk, as a file size limit: every save of the play fails, the
// player is told once, and the changes reach the disk at the first save
// after space is found.
TEST(StoreNotices, AFullDiskFailsTheSavesKeepsTheirChangesAndTellsThePlayerOnce) {
    TempDir dir;
    const auto file = dir / "store.db";
    Keep(file, "1");
    // Runs in a child process because the file size limit applies to the whole process; the text
    // it returns is the record of what happened there.
    const std::string seen = testsupport::ChildText([&] {
        std::string out;
        ::signal(SIGXFSZ, SIG_IGN);
        auto store = SqliteStore::Open(file, WithClock(), &out);
        rlimit limit {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft
        // one again later. SIGXFSZ is ignored above, so a write past the limit fails instead of
        // killing the child.
        const rlim_t unlimited = limit.rlim_cur;
        // The limit counts per file: 20000 bytes are far too few for the text of at least 100000
        // bytes built next.
        limit.rlim_cur = 20000;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string big;
        for (int i = 0; big.size() < 100000; ++i) big += "記録" + std::to_string(i);
        store->SetString("Score", big);
        out += store->Save() ? "saved;" : "failed;";
        store->SetInt("TotalPlayCount", 2);
        out += store->Save() ? "saved;" : "failed;";
        // Score and TotalPlayCount are the two changes still waiting after two failed saves.
        out += std::to_string(store->PendingChanges()) + " pending;";
        const auto notices = store->TakeNotices();
        // Two saves have failed but one notice waits. Once it is taken, the failure further down
        // raises one more.
        out += std::to_string(notices.size()) + " told;";
        if (!notices.empty() && notices[0].kind == Kind::SaveFailed) out += "save failed;";
        store->SetInt("TotalPlayCount", 3);
        out += store->Save() ? "saved;" : "failed;";
        out += std::to_string(store->TakeNotices().size()) + " told;";
        limit.rlim_cur = unlimited;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // Nothing is set between the last failure and this save, so it succeeds by writing the
        // changes held back until now.
        out += store->Save() ? "saved;" : "failed;";
        out += store->HasNotices() ? "still told" : "withdrawn";
        return out;
    });
    // Searched for and not compared as a whole, since the report of the open may stand in front of
    // it.
    EXPECT_NE(seen.find("failed;failed;2 pending;1 told;save failed;failed;1 told;saved;withdrawn"), std::string::npos)
        << seen;
    auto store = Open(file);
    EXPECT_EQ(store->GetInt("TotalPlayCount"), 3);
    EXPECT_EQ(store->GetString("Score").size() >= 100000, true);
}

// SQLite names a damaged table in its integrity check; the name may carry
// terminal escapes, which reach the report only as printable text.
TEST(StoreMessages, ACraftedTableNameReachesTheReportEscaped) {
    TempDir dir;
    const auto file = dir / "store.db";
    Keep(file, "1");
    // The page number points past the end of the file, which the integrity check reports together
    // with the table's name.
    RawExec(file,
            "CREATE TABLE \"\x1b]0;X\x07\x1b[31m\" (a); INSERT INTO \"\x1b]0;X\x07\x1b[31m\" VALUES (1);"
            "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET rootpage=9999 WHERE name='\x1b]0;X\x07\x1b[31m';");
    SqliteStore::Options options = WithClock();
    // Read-only rules out recovery, so the open has to fail and return nothing, leaving the report
    // as the one place where the damage is told.
    options.readOnly = true;
    std::string report;
    EXPECT_FALSE(SqliteStore::Open(file, options, &report));
    EXPECT_NE(report.find("\\x1b]0;X\\x07\\x1b[31m"), std::string::npos) << report;
    EXPECT_EQ(report.find_first_of("\x1b\x07"), std::string::npos) << report;
}

}  // namespace
