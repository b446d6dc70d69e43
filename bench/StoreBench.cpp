// The cost of a store Save() of 200 changed keys, next to a bare SQLite
// transaction writing the same 200 rows with the same settings, with and
// without the row checksum the store keeps, so the store's own overhead and
// the checksum's show against the disk's in the same run; and the cost of
// the last good copy that the save ending a play makes, against that save
// without it.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/RowChecksum.h"
#include "engine/storage/SqliteStore.h"

namespace {

// Also the stride between rounds: round 1 writes values 200 to 399 and round 2 writes 400 to 599,
// so no key gets the value it held the round before.
constexpr int kKeys = 200;

// Declare it before whatever opens a database inside it: locals are destroyed in reverse order, so
// the database is closed before its folder is deleted.
struct ScratchDir {
    std::filesystem::path path;
    ScratchDir() {
        // mkdtemp overwrites the X's in place, so it needs a mutable string. The path stays empty
        // if it fails, which tells the destructor there is nothing to delete.
        std::string pattern = (std::filesystem::temp_directory_path() / "zanbel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data())) path = pattern;
    }
    ~ScratchDir() {
        // The error_code overload reports a failed removal here instead of throwing out of the
        // destructor.
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

// A store in the scratch folder; none (the benchmark skipped with the
// reason) when it cannot be opened.
auto OpenOrSkip(benchmark::State& state, const ScratchDir& dir) {
    std::string report;
    auto store = engine::SqliteStore::Open(dir.path / "store.db", &report);
    if (!store) state.SkipWithError(report.c_str());
    return store;
}

std::vector<std::string> KeyNames() {
    std::vector<std::string> keys;
    for (int i = 0; i < kKeys; ++i) keys.push_back("AchievementCounter" + std::to_string(i));
    return keys;
}

void BM_StoreSave200(benchmark::State& state) {
    ScratchDir dir;
    auto store = OpenOrSkip(state, dir);
    if (!store) return;
    const auto keys = KeyNames();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < kKeys; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], round * kKeys + i);
        state.ResumeTiming();
        if (!store->Save()) {
            state.SkipWithError("save failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_StoreSave200)->Unit(benchmark::kMicrosecond);

// The save at the end of a play, which also refreshes the last good copy,
// against the same save without the copy (the baseline), on a store the
// size of a player's: 200 counters and a seen-quiz record of about 40 kB.
// A play changes some 20 keys.
void SaveOfAPlay(benchmark::State& state, engine::PersistentStore::SaveKind kind) {
    ScratchDir dir;
    auto store = OpenOrSkip(state, dir);
    if (!store) return;
    const auto keys = KeyNames();
    for (int i = 0; i < kKeys; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], i);
    std::string seen = "{\"v\":2,\"seen\":[";
    for (int i = 0; seen.size() < 40000; ++i) seen += std::to_string(i % 7) + ",";
    store->SetString("SeenQuizJson", seen + "0]}");
    if (!store->Save()) {
        state.SkipWithError("save failed");
        return;
    }
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ++round;
        for (int i = 0; i < 20; ++i) store->SetInt(keys[static_cast<std::size_t>(i)], round + i);
        state.ResumeTiming();
        if (!store->Save(kind)) {
            state.SkipWithError("save failed");
            break;
        }
    }
}
void BM_StoreSaveOfAPlayWithoutCopy(benchmark::State& state) {
    SaveOfAPlay(state, engine::PersistentStore::SaveKind::Ordinary);
}
BENCHMARK(BM_StoreSaveOfAPlayWithoutCopy)->Unit(benchmark::kMillisecond);
void BM_StoreSaveEndingAPlayRefreshesTheCopy(benchmark::State& state) {
    SaveOfAPlay(state, engine::PersistentStore::SaveKind::EndsPlay);
}
BENCHMARK(BM_StoreSaveEndingAPlayRefreshesTheCopy)->Unit(benchmark::kMillisecond);

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// withChecksum: the rows also get the store's checksum, computed as the store
// does; without it the column is left empty.
void RawSqliteTransaction200(benchmark::State& state, bool withChecksum) {
    ScratchDir dir;
    sqlite3* db = nullptr;
    const std::string file = (dir.path / "raw.db").string();
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK || !Exec(db, "PRAGMA journal_mode=WAL") ||
        !Exec(db, "PRAGMA synchronous=FULL") ||
        !Exec(db, "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value, sum INTEGER)")) {
        state.SkipWithError("cannot set up the raw database");
        // SQLite may hand back a handle even when opening fails, so it is closed on this path too;
        // closing a null handle does nothing.
        sqlite3_close(db);
        return;
    }
    sqlite3_stmt* insert = nullptr;
    // Prepared once outside the loop, so parsing the SQL is not part of the measured time.
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO entries (key, type, value, sum) VALUES (?1, 0, ?2, ?3)", -1, &insert,
                       nullptr);
    const auto keys = KeyNames();
    int round = 0;
    for (auto _ : state) {
        ++round;
        bool ok = Exec(db, "BEGIN IMMEDIATE");
        for (int i = 0; ok && i < kKeys; ++i) {
            const std::string& key = keys[static_cast<std::size_t>(i)];
            // SQLITE_STATIC makes SQLite keep the pointer without copying, which holds because
            // keys outlives the statement.
            sqlite3_bind_text(insert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            const int value = round * kKeys + i;
            sqlite3_bind_int(insert, 2, value);
            // When skipped, parameter 3 is never bound and SQLite stores NULL in sum.
            if (withChecksum) {
                engine::RowChecksum sum;
                sum.AddText(key);
                sum.AddInteger(0);
                sum.AddInteger(value);
                sqlite3_bind_int64(insert, 3, sum.Result());
            }
            ok = sqlite3_step(insert) == SQLITE_DONE;
            // A stepped statement must be reset before its parameters can be bound again for the
            // next row.
            sqlite3_reset(insert);
        }
        // After a failed row COMMIT is not tried; the open transaction is rolled back when the
        // connection closes below.
        if (!ok || !Exec(db, "COMMIT")) {
            state.SkipWithError("raw transaction failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
    // The statement goes first, since sqlite3_close refuses a connection that still has
    // unfinalized statements.
    sqlite3_finalize(insert);
    sqlite3_close(db);
}
void BM_RawSqliteTransaction200(benchmark::State& state) { RawSqliteTransaction200(state, false); }
BENCHMARK(BM_RawSqliteTransaction200)->Unit(benchmark::kMicrosecond);

void BM_RawSqliteTransactionWithChecksum200(benchmark::State& state) { RawSqliteTransaction200(state, true); }
BENCHMARK(BM_RawSqliteTransactionWithChecksum200)->Unit(benchmark::kMicrosecond);

// The checksums of the 200 rows alone.
void BM_Checksum200(benchmark::State& state) {
    const auto keys = KeyNames();
    int round = 0;
    for (auto _ : state) {
        ++round;
        std::int64_t all = 0;
        for (int i = 0; i < kKeys; ++i) {
            engine::RowChecksum sum;
            sum.AddText(keys[static_cast<std::size_t>(i)]);
            // The same 0 that the raw insert writes as the row's type.
            sum.AddInteger(0);
            sum.AddInteger(round * kKeys + i);
            // Folding every result into one value that is then kept stops the compiler from
            // dropping any of the 200 checksums.
            all ^= sum.Result();
        }
        benchmark::DoNotOptimize(all);
    }
    state.SetItemsProcessed(state.iterations() * kKeys);
}
BENCHMARK(BM_Checksum200)->Unit(benchmark::kMicrosecond);

}  // namespace
