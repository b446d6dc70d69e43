/*
 * Keeps the game service on disk in one folder: the player in profile.json, scores in an SQLite
 * file, and each save slot as a metadata file that names a data file. SignIn loads or makes the
 * profile and sets the user id; until it succeeds, the score, view and save calls answer with a
 * failure. The database opens on first use in OpenBoard. Replies are given inside the call, except
 * for a shown leaderboard, which replies when its view closes.
 */
#include "engine/platform/LocalGameService.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/LeaderboardView.h"

namespace engine::platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string NewUserId() {
    std::random_device rd;
    std::string id = "local-";
    static const char* hex = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) id.push_back(hex[rd() % 16]);
    return id;
}

bool EnsureDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories returns false for a folder that is already there, so this test decides.
    // The mode is set on each call, which also limits an older folder to its owner.
    if (fs::is_directory(dir, ec)) {
        ::chmod(dir.c_str(), 0700);
        return true;
    }
    return false;
}

// A parsed metadata file, or none.
std::optional<json> ReadMeta(const fs::path& path) {
    auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    // With the last argument false, bad JSON gives a discarded value instead of an exception.
    // Requiring a string "data" lets callers take it without checking its type.
    json j = json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("data") || !j["data"].is_string()) return std::nullopt;
    return j;
}

SavedGameMeta MetaOf(const std::string& name, const std::optional<json>& j) {
    SavedGameMeta m;
    m.name = name;
    if (!j) return m;
    m.exists = true;
    m.description = j->value("description", "");
    m.modified = j->value("modified", "");
    m.length = j->value("length", std::int64_t{0});
    return m;
}

}  // namespace

LocalGameService::LocalGameService(Application& app, fs::path cloudDir) : app_(app), dir_(std::move(cloudDir)) {}

LocalGameService::~LocalGameService() {
    // Closing the view runs its callback, so the pending request gets its Closed answer before
    // this service goes away.
    if (auto* v = static_cast<LeaderboardView*>(view_.Get())) v->Close();
    if (db_) sqlite3_close(db_);
}

std::string LocalGameService::NowText() const { return app_.GetClock().Now().StampText(); }

void LocalGameService::SignIn(Reply<bool> reply) {
    if (!EnsureDir(dir_)) return reply(false);
    const fs::path profile = dir_ / "profile.json";
    // Runs again after a write, so the file on disk decides who the player is. An empty id counts
    // as unreadable.
    auto read = [&]() -> bool {
        auto text = ReadWholeFile(profile);
        if (!text) return false;
        json j = json::parse(*text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("userId") || !j["userId"].is_string()) return false;
        userId_ = j["userId"].get<std::string>();
        userName_ = j.value("name", "Player");
        return !userId_.empty();
    };
    if (!read()) {
        // First sign-in on this cloud folder: make the profile unless another
        // install just did (the first one wins, both read it back).
        json j = {{"userId", NewUserId()}, {"name", "Player"}};
        // The result is not used: if another install created the file in between, this fails and
        // the second read picks up that install's id.
        if (!fs::exists(profile)) CreateFileAtomically(profile, j.dump(2) + "\n");
        else WriteFileAtomically(profile, j.dump(2) + "\n");  // unreadable: replace it
        if (!read()) return reply(false);
    }
    signedIn_ = true;
    reply(true);
}

bool LocalGameService::OpenBoard() {
    if (db_) return true;
    if (!EnsureDir(dir_)) return false;
    const fs::path path = dir_ / "leaderboard.db";
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // Even a failed open can leave a handle that needs closing. Setting db_ back to null lets
        // the next call try again, since a non-null db_ means ready.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to two seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    const char* schema =
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS scores (board TEXT NOT NULL, user TEXT NOT NULL, name TEXT NOT NULL,"
        " value INTEGER NOT NULL, posted TEXT NOT NULL, PRIMARY KEY (board, user));";
    if (sqlite3_exec(db_, schema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    return true;
}

void LocalGameService::PostScore(const std::string& board, std::int64_t score, Reply<bool> reply) {
    if (!signedIn_ || !OpenBoard()) return reply(false);
    // A board keeps each player's best score.
    const char* sql =
        "INSERT INTO scores (board, user, name, value, posted) VALUES (?1, ?2, ?3, ?4, ?5)"
        " ON CONFLICT (board, user) DO UPDATE SET name = excluded.name, posted = excluded.posted,"
        " value = max(value, excluded.value)";
    // In the update, value is the stored score and excluded.value the new one: after 120, a post
    // of 80 keeps 120.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return reply(false);
    const std::string now = NowText();
    sqlite3_bind_text(st, 1, board.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, userId_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, userName_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, score);
    sqlite3_bind_text(st, 5, now.c_str(), -1, SQLITE_TRANSIENT);
    // An insert returns no rows, so SQLITE_DONE is its success.
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    sqlite3_finalize(st);
    reply(ok);
}

// The subquery counts strictly higher scores on the board and adds 1, so 50, 50, 30 rank 1, 1, 3,
// whatever the limit. Equal values are ordered by posted, then user. None means the database
// failed; an empty list means no scores.
std::optional<std::vector<ScoreEntry>> LocalGameService::Scores(const std::string& board, int limit) {
    if (!OpenBoard()) return std::nullopt;
    const char* sql =
        "SELECT user, name, value, (SELECT count(*) FROM scores s2 WHERE s2.board = s.board AND s2.value > s.value) + 1"
        " FROM scores s WHERE board = ?1 ORDER BY value DESC, posted ASC, user ASC LIMIT ?2";
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return std::nullopt;
    sqlite3_bind_text(st, 1, board.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(st, 2, limit);
    std::vector<ScoreEntry> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ScoreEntry e;
        // Columns count from 0, bound parameters from 1. The text is copied out because the next
        // step invalidates the pointer.
        e.userId = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        e.userName = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        e.value = sqlite3_column_int64(st, 2);
        e.rank = sqlite3_column_int64(st, 3);
        out.push_back(std::move(e));
    }
    sqlite3_finalize(st);
    // The loop also ends on an error, and then the rows read so far are dropped rather than given
    // as a full list.
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

void LocalGameService::LoadScores(const std::string& board, Reply<ScoresAnswer> reply) {
    if (!signedIn_) return reply(ScoresAnswer{});
    auto s = Scores(board, 100);
    if (!s) return reply(ScoresAnswer{});
    reply(ScoresAnswer{true, std::move(*s)});
}

void LocalGameService::LoadTop(const std::string& board, Reply<TopAnswer> reply) {
    if (!signedIn_) return reply(TopAnswer{});
    auto s = Scores(board, 1);
    if (!s) return reply(TopAnswer{});
    TopAnswer a;
    a.valid = true;
    if (!s->empty()) a.top = s->front();
    reply(a);
}

void LocalGameService::ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) {
    if (!signedIn_) return reply(ViewStatus::NotAuthorized);
    auto s = Scores(board, LeaderboardView::kMaxRows);
    if (!s) return reply(ViewStatus::InternalError);
    // The scores are already read here, so a failed query leaves an open view alone. Closing the
    // old view answers its request before the new one is shown.
    if (auto* old = static_cast<LeaderboardView*>(view_.Get())) old->Close();
    reply.StopTimeLimit();
    auto& view = LeaderboardView::Show(app_, "ランキング", *s, userId_, [reply] { reply(ViewStatus::Closed); });
    view_ = &view;
}

// The name becomes part of file names: with no slash and no leading dot it cannot point outside
// the saves folder.
bool LocalGameService::IsValidSaveName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

void LocalGameService::OpenSave(const std::string& name, ConflictPolicy, Reply<OpenAnswer> reply) {
    // One copy per folder: there is never a conflict to resolve locally.
    if (!signedIn_) return reply(OpenAnswer{RequestStatus::NotAuthorized, {}});
    if (!IsValidSaveName(name)) return reply(OpenAnswer{RequestStatus::BadName, {}});
    if (!EnsureDir(SavesDir())) return reply(OpenAnswer{RequestStatus::InternalError, {}});
    reply(OpenAnswer{RequestStatus::Success, MetaOf(name, ReadMeta(SavesDir() / (name + ".json")))});
}

// Gives the bytes, an empty string for a slot never committed, or none when the metadata or its
// data cannot be used.
std::optional<std::string> LocalGameService::ReadSlot(const std::string& name, SavedGameMeta* meta) const {
    auto j = ReadMeta(SavesDir() / (name + ".json"));
    if (meta) *meta = MetaOf(name, j);
    if (!j) {
        if (fs::exists(SavesDir() / (name + ".json"))) return std::nullopt;  // unreadable slot
        return std::string();                                                // never committed
    }
    const std::string data = (*j)["data"].get<std::string>();
    // The data file has to belong to this slot and lie directly in the folder: for slot "a",
    // "a.3.data" passes and "b.3.data" is refused.
    if (data.find('/') != std::string::npos || data.rfind(name + ".", 0) != 0) return std::nullopt;
    return ReadWholeFile(SavesDir() / data);
}

void LocalGameService::ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) {
    if (!signedIn_) return reply(ReadAnswer{RequestStatus::NotAuthorized, {}});
    if (!IsValidSaveName(game.name)) return reply(ReadAnswer{RequestStatus::BadName, {}});
    auto bytes = ReadSlot(game.name);
    if (!bytes) return reply(ReadAnswer{RequestStatus::InternalError, {}});
    reply(ReadAnswer{RequestStatus::Success, std::move(*bytes)});
}

bool LocalGameService::CommitSlot(const std::string& name, const std::string& description, const std::string& bytes,
                                  std::string* error) {
    if (!IsValidSaveName(name) || !EnsureDir(SavesDir())) return false;
    const fs::path metaPath = SavesDir() / (name + ".json");
    auto old = ReadMeta(metaPath);
    // Each commit takes the next number, a.1.data then a.2.data, so the current data stays
    // untouched until the metadata changes over. Missing or unreadable metadata starts at 1.
    std::int64_t gen = old ? old->value("generation", std::int64_t{0}) + 1 : 1;
    const std::string dataName = name + "." + std::to_string(gen) + ".data";
    // 1. the new bytes under a fresh name; 2. the metadata naming them (the
    // commit point); 3. the old bytes go.
    if (!WriteFileAtomically(SavesDir() / dataName, bytes, error)) return false;
    json j = {{"name", name},          {"description", description}, {"modified", NowText()},
              {"length", bytes.size()}, {"generation", gen},          {"data", dataName}};
    if (!WriteFileAtomically(metaPath, j.dump(2) + "\n", error)) {
        std::error_code ec;
        fs::remove(SavesDir() / dataName, ec);
        return false;
    }
    // Leftovers of this slot (older generations, a commit killed midway).
    std::error_code ec;
    // The commit already stands, so an error in this sweep ends it without changing the result.
    for (fs::directory_iterator it(SavesDir(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string f = it->path().filename().string();
        if (f == dataName || f == name + ".json") continue;
        if (f.rfind(name + ".", 0) == 0 && f.size() > 5 && f.ends_with(".data")) {
            // Cuts off the name with its dot and the 5 characters of ".data": for slot "a",
            // "a.12.data" leaves 9 - 1 - 6 = 2 characters, "12". The digits-only test spares
            // another slot such as "a.1", whose "a.1.3.data" leaves "1.3".
            const std::string mid = f.substr(name.size() + 1, f.size() - name.size() - 6);
            if (!mid.empty() && mid.find_first_not_of("0123456789") == std::string::npos) fs::remove(it->path(), ec);
        }
    }
    return true;
}

void LocalGameService::CommitSave(const SavedGameMeta& game, const std::string& description, const std::string& bytes,
                                  Reply<RequestStatus> reply) {
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    // Checked here as well, because a false from CommitSlot cannot tell a bad name from a failed
    // write.
    if (!IsValidSaveName(game.name)) return reply(RequestStatus::BadName);
    reply(CommitSlot(game.name, description, bytes) ? RequestStatus::Success : RequestStatus::InternalError);
}

void LocalGameService::DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) {
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    if (!IsValidSaveName(game.name)) return reply(RequestStatus::BadName);
    // Read before the removal, since the metadata is what names the data file.
    auto j = ReadMeta(SavesDir() / (game.name + ".json"));
    std::error_code ec;
    fs::remove(SavesDir() / (game.name + ".json"), ec);
    // Removing a file that is not there is no error, so deleting a slot never committed succeeds.
    if (ec) return reply(RequestStatus::InternalError);
    // The metadata's removal is synced before the data goes, so an interruption leaves at most an
    // unused data file, which the slot's next commit clears.
    SyncFolder(SavesDir());
    if (j) fs::remove(SavesDir() / (*j)["data"].get<std::string>(), ec);
    reply(RequestStatus::Success);
}

}  // namespace engine::platform
