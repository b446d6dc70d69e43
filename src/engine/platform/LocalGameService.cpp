/*
 * Serves sign-in, leaderboards and saved games from one folder, holding a JSON profile, an SQLite
 * score table and a subfolder of save slots. SignIn has to succeed first; until then the other
 * requests answer with a failure. Replies are given before the call returns, except that a
 * leaderboard shown on screen answers when its view closes. A save slot is a metadata file that
 * names its current data file, so reading, committing and deleting all start from the metadata.
 */
#include "engine/platform/LocalGameService.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/JsonFields.h"
#include "engine/platform/LeaderboardView.h"

namespace engine::platform {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

std::string NewUserId() {
    std::random_device rd;
    std::string id = "local-";
    static const char* hex = "0123456789abcdef";
    // Each digit carries 4 random bits, 128 in all, so installs can pick ids without asking each
    // other.
    for (int i = 0; i < 32; ++i) id.push_back(hex[rd() % 16]);
    return id;
}

// Makes a missing folder (and missing parents) 0700. A folder that exists
// keeps its mode: the player may have named a folder of their own.
bool EnsureDir(const fs::path& dir) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) return true;
    fs::path made;
    for (const auto& part : dir) {
        made /= part;
        if (fs::is_directory(made, ec)) continue;
        // Another process may make the folder between the test and this call, so EEXIST is
        // accepted. If the name turns out to be a plain file, the last check fails.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    return fs::is_directory(dir, ec);
}

// The slot's metadata file parsed, or none when it is missing or not a JSON
// object. Its fields are read with checks (a wrong type is the default).
std::optional<json> ReadMeta(const fs::path& path) {
    auto text = ReadWholeFile(path);
    if (!text) return std::nullopt;
    return ParseObject(*text);
}

SavedGameMeta MetaOf(const std::string& name, const std::optional<json>& j) {
    SavedGameMeta m;
    m.name = name;
    if (!j) return m;
    m.exists = true;
    m.description = TextField(*j, "description");
    m.modified = TextField(*j, "modified");
    // A negative length in the file is read as 0.
    m.length = std::max<std::int64_t>(0, IntField(*j, "length"));
    return m;
}

// The generation in a data file's name (NAME.GEN.data), 0 when it does not read.
std::int64_t GenerationOf(const std::string& name, const std::string& file) {
    if (!LocalGameService::IsDataFileOf(name, file)) return 0;
    // The 6 is the dot after the name plus ".data". For "slot.12.data" and the name "slot", this
    // takes 12 - 4 - 6 = 2 characters from position 5: "12".
    const std::string digits = file.substr(name.size() + 1, file.size() - name.size() - 6);
    std::int64_t v = 0;
    for (char c : digits) {
        // Tested before the multiplication, so that v * 10 + 9 still fits in 64 bits; a longer
        // number counts as 0.
        if (v > (std::numeric_limits<std::int64_t>::max() - 9) / 10) return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

LocalGameService::LocalGameService(Application& app, fs::path cloudDir) : app_(app), dir_(std::move(cloudDir)) {}

LocalGameService::~LocalGameService() {
    // Closing an open view runs its callback, which answers the waiting reply while this service
    // still exists.
    if (auto* v = static_cast<LeaderboardView*>(view_.Get())) v->Close();
    if (db_) sqlite3_close(db_);
}

std::string LocalGameService::NowText() const { return app_.GetClock().Now().StampText(); }

void LocalGameService::SignIn(Reply<bool> reply) {
    if (!EnsureDir(dir_)) return reply(false);
    const fs::path profile = dir_ / "profile.json";
    // Only the user id is needed: without a usable one the sign-in fails and
    // the file stays as it is (the other install may be writing it). A name
    // of another type is the default one.
    auto read = [&]() -> bool {
        auto text = ReadWholeFile(profile);
        if (!text) return false;
        auto j = ParseObject(*text);
        if (!j) return false;
        userId_ = TextField(*j, "userId");
        userName_ = TextField(*j, "name", "Player");
        return !userId_.empty();
    };
    std::error_code ec;
    // When the existence test itself fails, no profile is written; the read below then decides.
    if (!fs::exists(profile, ec) && !ec) {
        // First sign-in on this cloud folder: make the profile unless another
        // install just did (the first one wins, both read it back).
        const json j = {{"userId", NewUserId()}, {"name", "Player"}};
        // The result is not checked: whether or not this call made the file, read() takes the id
        // from what is on disk.
        CreateFileAtomically(profile, JsonText(j, 2) + "\n");
    }
    if (!read()) return reply(false);
    signedIn_ = true;
    reply(true);
}

// Opens the database at first use and keeps the connection. Each failure resets `db_` to null, so
// the next call tries again from the start.
bool LocalGameService::OpenBoard() {
    if (db_) return true;
    if (!EnsureDir(dir_)) return false;
    const fs::path path = dir_ / "leaderboard.db";
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually gives back a handle even when opening fails, and it has to be closed too;
        // closing null does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    // Waits up to 2 seconds for another connection's lock instead of failing at once. It is set
    // before the schema runs, because that may need the lock as well.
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
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK) return reply(false);
    const std::string now = NowText();
    sqlite3_bind_text(st, 1, board.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 2, userId_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(st, 3, userName_.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int64(st, 4, score);
    sqlite3_bind_text(st, 5, now.c_str(), -1, SQLITE_TRANSIENT);
    const bool ok = sqlite3_step(st) == SQLITE_DONE;
    // The statement is finished before the reply, so the callback does not run with it still open.
    sqlite3_finalize(st);
    reply(ok);
}

std::optional<std::vector<ScoreEntry>> LocalGameService::Scores(const std::string& board, int limit) {
    if (!OpenBoard()) return std::nullopt;
    // A rank is one more than the number of strictly better scores on the board: 900, 700, 700,
    // 500 give 1, 2, 2, 4. The limit cuts the rows returned, not the scores counted. Time and then
    // user id settle the order within a tie.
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
        // Both text columns are declared NOT NULL, so a row has text to build these strings from.
        e.userId = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        e.userName = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        e.value = sqlite3_column_int64(st, 2);
        e.rank = sqlite3_column_int64(st, 3);
        out.push_back(std::move(e));
    }
    sqlite3_finalize(st);
    // The loop also ends on an error; the rows read so far are then dropped rather than passed off
    // as the whole board.
    if (rc != SQLITE_DONE) return std::nullopt;
    return out;
}

void LocalGameService::LoadScores(const std::string& board, Reply<ScoresAnswer> reply) {
    if (!signedIn_) return reply(ScoresAnswer{});
    auto s = Scores(board, 100);
    if (!s) return reply(ScoresAnswer{});
    // A board without scores is a valid answer with an empty list, unlike the failures above.
    reply(ScoresAnswer{true, std::move(*s)});
}

void LocalGameService::LoadTop(const std::string& board, Reply<TopAnswer> reply) {
    if (!signedIn_) return reply(TopAnswer{});
    auto s = Scores(board, 1);
    if (!s) return reply(TopAnswer{});
    TopAnswer a;
    a.valid = true;
    // On an empty board the answer is valid but `top` is left as it was constructed.
    if (!s->empty()) a.top = s->front();
    reply(a);
}

// This device's own board holds few players: the view shows its top rows.
constexpr int kViewRows = 10;

void LocalGameService::ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) {
    if (!signedIn_) return reply(ViewStatus::NotAuthorized);
    // The scores are read before the old view is closed, so a failed read leaves that view open.
    auto s = Scores(board, kViewRows);
    if (!s) return reply(ViewStatus::InternalError);
    // Closing the old view answers its own reply with Closed before the new one is built.
    if (auto* old = static_cast<LeaderboardView*>(view_.Get())) old->Close();
    // From here the reply waits for the player to close the view, which can take any length of
    // time.
    reply.StopTimeLimit();
    auto& view = LeaderboardView::Show(app_, "ランキング", *s, userId_, [reply] { reply(ViewStatus::Closed); });
    view_ = &view;
}

// The name becomes part of file names, so path separators are refused, and the ban on a leading
// dot rules out "." and "..". Dots further in are allowed.
bool LocalGameService::IsValidSaveName(const std::string& name) {
    if (name.empty() || name.size() > 100 || name[0] == '.') return false;
    for (unsigned char c : name)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

// Accepts the name, a dot, at least one digit and ".data", nothing else. Names may contain dots,
// so the digits matter: "a.1.2.data" belongs to the slot "a.1" and not to "a", for which the
// middle part would be "1.2".
bool LocalGameService::IsDataFileOf(const std::string& name, const std::string& file) {
    if (!IsValidSaveName(name) || file.size() <= name.size() + 6) return false;
    if (file.compare(0, name.size() + 1, name + ".") != 0 || !file.ends_with(".data")) return false;
    const std::string_view digits = std::string_view(file).substr(name.size() + 1, file.size() - name.size() - 6);
    return !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
}

// The file name comes from the metadata's text, so it is used only if it has this slot's own
// pattern; a path such as "../x" gives none.
std::optional<std::string> LocalGameService::DataFileOf(const std::string& name, const nlohmann::json& meta) {
    std::string data = TextField(meta, "data");
    if (!IsDataFileOf(name, data)) return std::nullopt;
    return data;
}

void LocalGameService::OpenSave(const std::string& name, ConflictPolicy, Reply<OpenAnswer> reply) {
    // One copy per folder: there is never a conflict to resolve locally.
    if (!signedIn_) return reply(OpenAnswer{RequestStatus::NotAuthorized, {}});
    if (!IsValidSaveName(name)) return reply(OpenAnswer{RequestStatus::BadName, {}});
    if (!EnsureDir(SavesDir())) return reply(OpenAnswer{RequestStatus::InternalError, {}});
    // A slot without readable metadata still opens with Success, carrying little more than its
    // name.
    reply(OpenAnswer{RequestStatus::Success, MetaOf(name, ReadMeta(SavesDir() / (name + ".json")))});
}

// Looks up the current data file through the metadata. An empty string is a successful result, for
// a slot not yet committed or one committed with no bytes; none means a failure. `meta`, when
// given, is filled before either is decided.
std::optional<std::string> LocalGameService::ReadSlot(const std::string& name, SavedGameMeta* meta) const {
    auto j = ReadMeta(SavesDir() / (name + ".json"));
    if (meta) *meta = MetaOf(name, j);
    if (!j) {
        if (fs::exists(SavesDir() / (name + ".json"))) return std::nullopt;  // unreadable slot
        return std::string();                                                // never committed
    }
    const auto data = DataFileOf(name, *j);
    if (!data) return std::nullopt;  // names no data file of this slot
    return ReadWholeFile(SavesDir() / *data);
}

void LocalGameService::ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) {
    if (!signedIn_) return reply(ReadAnswer{RequestStatus::NotAuthorized, {}});
    if (!IsValidSaveName(game.name)) return reply(ReadAnswer{RequestStatus::BadName, {}});
    // Only the name is taken from `game`; the metadata is read afresh, so an older copy in the
    // caller's hands still gets the current bytes.
    auto bytes = ReadSlot(game.name);
    if (!bytes) return reply(ReadAnswer{RequestStatus::InternalError, {}});
    reply(ReadAnswer{RequestStatus::Success, std::move(*bytes)});
}

bool LocalGameService::CommitSlot(const std::string& name, const std::string& description, const std::string& bytes,
                                  std::string* error) {
    if (!IsValidSaveName(name) || !EnsureDir(SavesDir())) return false;
    const fs::path metaPath = SavesDir() / (name + ".json");
    auto old = ReadMeta(metaPath);
    // The next generation after the recorded one and the one the data file's
    // name carries, so the new bytes never go over the committed ones.
    std::int64_t gen = 1;
    std::string oldData;
    if (old) {
        oldData = DataFileOf(name, *old).value_or("");
        // Takes the larger of the two: a recorded generation of 7 beside "slot.8.data" gives 8, so
        // the new file is number 9. With no usable number, or at the largest one, counting
        // restarts at 1.
        const std::int64_t last = std::max(IntField(*old, "generation"), GenerationOf(name, oldData));
        gen = last > 0 && last < std::numeric_limits<std::int64_t>::max() ? last + 1 : 1;
    }
    // The restart can land on the file in use: a recorded generation at the 64-bit maximum beside
    // "slot.1.data" gives 1 again, and this moves on to 2.
    if (name + "." + std::to_string(gen) + ".data" == oldData) ++gen;
    const std::string dataName = name + "." + std::to_string(gen) + ".data";
    // 1. the new bytes under a fresh name; 2. the metadata naming them (the
    // commit point); 3. the old bytes go.
    if (!WriteFileAtomically(SavesDir() / dataName, bytes, error)) return false;
    json j = {{"name", name},          {"description", description}, {"modified", NowText()},
              {"length", bytes.size()}, {"generation", gen},          {"data", dataName}};
    if (!WriteFileAtomically(metaPath, JsonText(j, 2) + "\n", error)) {
        std::error_code ec;
        // The metadata was not replaced, so the new file belongs to no commit and is taken away
        // again.
        fs::remove(SavesDir() / dataName, ec);
        return false;
    }
    // Leftovers of this slot (older generations, a commit killed midway).
    std::error_code ec;
    // The commit already stands, so trouble in this sweep does not change the result; a file left
    // behind can go at the slot's next commit.
    for (fs::directory_iterator it(SavesDir(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string f = it->path().filename().string();
        if (f == dataName || f == name + ".json") continue;
        if (IsDataFileOf(name, f)) fs::remove(it->path(), ec);
    }
    return true;
}

void LocalGameService::CommitSave(const SavedGameMeta& game, const std::string& description, const std::string& bytes,
                                  Reply<RequestStatus> reply) {
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    // CommitSlot tests the name too, but it returns just false; testing here lets the caller hear
    // BadName instead of InternalError.
    if (!IsValidSaveName(game.name)) return reply(RequestStatus::BadName);
    reply(CommitSlot(game.name, description, bytes) ? RequestStatus::Success : RequestStatus::InternalError);
}

void LocalGameService::DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) {
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    if (!IsValidSaveName(game.name)) return reply(RequestStatus::BadName);
    // Read before the removal, since only the metadata tells which data file to delete.
    auto j = ReadMeta(SavesDir() / (game.name + ".json"));
    std::error_code ec;
    // Removing a file that does not exist is no error, so deleting an absent slot answers Success.
    fs::remove(SavesDir() / (game.name + ".json"), ec);
    if (ec) return reply(RequestStatus::InternalError);
    // The metadata goes first and the folder is synced before the data is touched, so an
    // interruption leaves an unused data file rather than metadata naming a missing one. Failure
    // to remove the data is not reported, as the slot is already gone.
    SyncFolder(SavesDir());
    // Only the slot's own data file, whatever else the metadata names.
    if (auto data = j ? DataFileOf(game.name, *j) : std::nullopt) fs::remove(SavesDir() / *data, ec);
    reply(RequestStatus::Success);
}

}  // namespace engine::platform
