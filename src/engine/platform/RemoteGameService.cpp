/*
 * Carries sign-in, scores, saved games and remote settings to a server over HTTP and turns its
 * answers into the result types the callers expect. Requests go through ServerConnection::Call,
 * which adds the token and, for anything but a GET, a fresh key. The score and save calls send
 * nothing until EnsureSignedIn has succeeded; before that they answer at once with a refusal or an
 * empty result. The save calls share versions_: open and read record a slot's version, and commit
 * sends it back as its precondition. The Base64 pair at the end packs save bytes into JSON text.
 */
#include "engine/platform/RemoteGameService.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <utility>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/LeaderboardView.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/PlayStats.h"
#include "engine/platform/ServerJson.h"
#include "engine/scene/Application.h"

namespace engine::platform {
namespace {

using nlohmann::json;
using namespace serverjson;





// Called once the success cases are ruled out, so it has no success result: a 200 whose body lacks
// a needed field ends as InternalError too, as does a commit's 412. Only an answered 401 or 403
// means NotAuthorized.
RequestStatus StatusOf(const HttpResponse& r) {
    if (!r.Answered()) return r.timedOut ? RequestStatus::TimedOut : RequestStatus::InternalError;
    if (r.status == 401 || r.status == 403) return RequestStatus::NotAuthorized;
    return RequestStatus::InternalError;
}

std::vector<ScoreEntry> EntriesOf(const json& j) {
    std::vector<ScoreEntry> out;
    auto it = j.find("entries");
    if (it == j.end() || !it->is_array()) return out;
    // A row without an integer rank and score is dropped and the others are kept, so one bad row
    // does not cost the whole list.
    for (const json& e : *it) {
        if (!e.is_object()) continue;
        const auto rank = IntegerOf(e, "rank");
        const auto score = IntegerOf(e, "score");
        if (!rank || !score) continue;
        out.push_back({IdOf(e, "accountId"), TextOf(e, "name"), *rank, *score});
    }
    return out;
}

// The same player's row in both lists: by account, or by rank when the
// server named no account.
bool SameRow(const ScoreEntry& x, const ScoreEntry& y) {
    // When only one of the two rows carries an account id, the ids differ and the rows count as
    // different, even at the same rank. Rank decides only when both ids are empty.
    if (!x.userId.empty() || !y.userId.empty()) return x.userId == y.userId;
    return x.rank == y.rank;
}

// The name goes into the path unescaped, so each caller must pass it through IsSlotName first.
std::string SlotPath(const std::string& name) { return "/v1/saves/" + name; }

bool IsSlotName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // the bytes of a UTF-8 name can be as plain char.
    return std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

// ---- the connection ----

ServerConnection::ServerConnection(Application& app, ServerOptions options)
    : app_(app), options_(std::move(options)), http_(std::make_unique<HttpClient>(HttpClient::Options{options_.caFile})) {
    while (!options_.url.empty() && options_.url.back() == '/') options_.url.pop_back();
    // Only the first line is read. A missing file leaves token_ empty, and that is what makes
    // EnsureSignedIn create an account.
    std::ifstream in(options_.tokenFile);
    std::getline(in, token_);
    PlatformCalls::Of(app).AddFrameHook([this] { http_->Pump(); });
    // A real request's time limit is wall-clock time: a host that runs ahead
    // of it (the headless one) keeps pace while one is in flight.
    app.SetWallClockPacing([this] { return http_->InFlight() > 0; });
}

// The pacing callback captures this and reads http_, so it is replaced by an empty one before the
// members are destroyed.
ServerConnection::~ServerConnection() { app_.SetWallClockPacing({}); }

// The token is set in memory before the write, so later calls use it even when this returns false.
// The newline ends the one line the constructor reads back.
bool ServerConnection::StoreToken(const std::string& token) {
    token_ = token;
    // Written as every private file of the data folder is: mode 0600, replaced whole.
    return WriteFileAtomically(options_.tokenFile, token + "\n");
}

std::string ServerConnection::NewRequestKey() {
    // Random for each connection: two connections in one process (two
    // installs side by side) never send the same key.
    if (session_.empty()) {
        std::random_device device;
        std::ostringstream s;
        for (int i = 0; i < 4; ++i) s << std::hex << device();
        session_ = s.str();
    }
    // The session part stays the same for the life of this object and the counter rises before
    // use, so the first key ends in "-1" and the second in "-2".
    return "zanbel-" + session_ + "-" + std::to_string(++keys_);
}

std::string ServerConnection::BoardPath(const std::string& board, const std::string& tail) const {
    const auto it = options_.boards.find(board);
    const std::string& name = it == options_.boards.end() ? board : it->second;
    // A board's name is a path segment: anything but letters, digits, '_' and '-' is escaped.
    std::string segment;
    // Going through unsigned char keeps bytes from 0x80 up positive, both for std::isalnum and for
    // the two-digit hex form. A board named "a b" becomes "a%20b". The tail is appended as it is,
    // because it carries further slashes and the query.
    for (unsigned char c : name) {
        if (std::isalnum(c) || c == '_' || c == '-' || c == '.') {
            segment += static_cast<char>(c);
        } else {
            // Holds '%', two hex digits and the terminating zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            segment += hex;
        }
    }
    return "/v1/boards/" + segment + tail;
}

// Adds the shared headers after the caller's own. The request that creates the account goes out
// without Authorization, as there is no token yet. Each call that is not a GET takes a new key, so
// calling this twice makes two separate operations for the server.
void ServerConnection::Call(const std::string& method, const std::string& path, const std::string& body,
                            std::vector<std::pair<std::string, std::string>> headers,
                            std::function<void(HttpResponse)> done) {
    HttpRequest request;
    request.method = method;
    request.url = options_.url + path;
    request.body = body;
    request.headers = std::move(headers);
    request.headers.emplace_back("Accept", "application/json");
    if (!token_.empty()) request.headers.emplace_back("Authorization", "Bearer " + token_);
    if (method != "GET") request.headers.emplace_back("Idempotency-Key", NewRequestKey());
    request.timeoutMs = static_cast<long>(kDefaultTimeLimit * 1000);
    http_->Send(std::move(request), std::move(done));
}

// ---- the game service ----

RemoteGameService::RemoteGameService(Application& app, ServerConnection& server) : app_(app), server_(server) {}

void RemoteGameService::SignIn(Reply<bool> reply) {
    EnsureSignedIn([reply](bool ok) { reply(ok); });
}

// The slot versions belong to the old account and would be wrong preconditions for the new one's
// saves, so they are dropped first. The new token must already be stored, since EnsureSignedIn
// works with whatever token the connection holds.
void RemoteGameService::SwitchAccount(std::function<void(bool)> done) {
    versions_.clear();
    signedIn_ = false;
    accountId_.clear();
    name_.clear();
    EnsureSignedIn(std::move(done));
}

void RemoteGameService::EnsureSignedIn(std::function<void(bool)> done) {
    // One sign-in at a time: the calls that come while one runs hear its
    // answer (two first sign-ins must not make two accounts).
    waiting_.push_back(std::move(done));
    if (waiting_.size() > 1) return;
    // With a token the account is only checked, and a token the server refuses fails the sign-in
    // instead of creating a new account. Every path from here must reach EndSignIn: it alone
    // empties waiting_, and while an entry stays there later calls only queue up.
    if (!server_.Token().empty()) return CheckAccount();
    server_.Call("POST", "/v1/accounts", "", {}, [this](HttpResponse r) {
        auto j = ObjectOf(r);
        if (!r.Answered() || r.status != 201 || !j || TextOf(*j, "token").empty()) return EndSignIn(false);
        // Without its token on disk the account would be lost at the next
        // start; the sign-in goes on with it in memory.
        server_.StoreToken(TextOf(*j, "token"));
        CheckAccount();
    });
}

void RemoteGameService::CheckAccount() {
    server_.Call("GET", "/v1/me", "", {}, [this](HttpResponse r) {
        auto j = ObjectOf(r);
        const bool ok = r.Answered() && r.status == 200 && j && !IdOf(*j, "accountId").empty();
        // A failed check leaves the old id and name in place; LocalUserId hides the id while
        // signedIn_ is false.
        if (ok) {
            accountId_ = IdOf(*j, "accountId");
            name_ = TextOf(*j, "name");
        }
        EndSignIn(ok);
    });
}

// signedIn_ is set before the callbacks run, so they can make score and save calls straight away.
// The list is swapped out first: a callback that calls EnsureSignedIn then finds an empty list and
// starts a new sign-in, instead of growing the vector being walked.
void RemoteGameService::EndSignIn(bool ok) {
    signedIn_ = ok;
    for (auto& reply : std::exchange(waiting_, {})) reply(ok);
    // Plays finished before this install had its account go now.
    if (ok)
        if (auto* stats = app_.TryService<PlayStats>()) stats->Flush();
}

void RemoteGameService::PostScore(const std::string& board, std::int64_t score, Reply<bool> reply) {
    if (!signedIn_) return reply(false);
    const std::string body = json{{"score", score}}.dump();
    server_.Call("POST", server_.BoardPath(board, "/scores"), body, {}, [reply](HttpResponse r) {
        reply(r.Answered() && (r.status == 200 || r.status == 201));
    });
}

void RemoteGameService::LoadScores(const std::string& board, Reply<ScoresAnswer> reply) {
    if (!signedIn_) return reply(ScoresAnswer{});
    FetchScores(board, [reply](ScoresAnswer a) { reply(std::move(a)); });
}

// The second request starts only after the first has succeeded. A failed top list fails the whole
// answer, while a failed request for the player's surroundings still gives the top rows.
void RemoteGameService::FetchScores(const std::string& board, std::function<void(ScoresAnswer)> done) {
    // The top 100, then the rows around the player (rank order, no row twice).
    server_.Call("GET", server_.BoardPath(board, "/top?limit=100"), "", {}, [this, board, done](HttpResponse top) {
        auto j = ObjectOf(top);
        if (!top.Answered() || top.status != 200 || !j) return done(ScoresAnswer{});
        ScoresAnswer answer{true, EntriesOf(*j)};
        server_.Call("GET", server_.BoardPath(board, "/around-me?radius=5"), "", {},
                     [answer = std::move(answer), done](HttpResponse around) mutable {
                         auto a = ObjectOf(around);
                         // With ranks 1 to 100 already held and the player at 98, the second list
                         // can bring 93 to 103; 93 to 100 are found by SameRow and only 101 to 103
                         // are added.
                         if (around.Answered() && around.status == 200 && a)
                             for (ScoreEntry& e : EntriesOf(*a))
                                 if (std::none_of(answer.entries.begin(), answer.entries.end(),
                                                  [&](const ScoreEntry& x) { return SameRow(x, e); }))
                                     answer.entries.push_back(std::move(e));
                         // The stable sort keeps players who share a rank in the order in which
                         // the server listed them.
                         std::stable_sort(answer.entries.begin(), answer.entries.end(),
                                          [](const ScoreEntry& x, const ScoreEntry& y) { return x.rank < y.rank; });
                         done(std::move(answer));
                     });
    });
}

void RemoteGameService::LoadTop(const std::string& board, Reply<TopAnswer> reply) {
    if (!signedIn_) return reply(TopAnswer{});
    server_.Call("GET", server_.BoardPath(board, "/top?limit=1"), "", {}, [reply](HttpResponse r) {
        auto j = ObjectOf(r);
        if (!r.Answered() || r.status != 200 || !j) return reply(TopAnswer{});
        TopAnswer answer{true, std::nullopt};
        auto entries = EntriesOf(*j);
        // An empty board answers ok with no top entry, which keeps it apart from a failed request,
        // where ok is false.
        if (!entries.empty()) answer.top = entries.front();
        reply(answer);
    });
}

void RemoteGameService::ShowLeaderboard(const std::string& board, Reply<ViewStatus> reply) {
    if (!signedIn_) return reply(ViewStatus::NotAuthorized);
    FetchScores(board, [this, reply](ScoresAnswer a) {
        if (reply.Over()) return;  // the time limit ended the call first
        if (!a.ok) return reply(ViewStatus::InternalError);
        if (auto* old = static_cast<LeaderboardView*>(view_.Get())) old->Close();
        // From here the call lasts as long as the view stays open, since the reply is sent only
        // when the player closes it. With the time limit still running, a long look at the list
        // would end as a timeout.
        reply.StopTimeLimit();
        auto& view = LeaderboardView::Show(app_, "ランキング", a.entries, accountId_, [reply] { reply(ViewStatus::Closed); });
        view_ = &view;
    });
}

void RemoteGameService::OpenSave(const std::string& name, ConflictPolicy, Reply<OpenAnswer> reply) {
    if (!signedIn_) return reply(OpenAnswer{RequestStatus::NotAuthorized, {}});
    if (!IsSlotName(name)) return reply(OpenAnswer{RequestStatus::BadName, {}});
    server_.Call("GET", SlotPath(name), "", {}, [this, name, reply](HttpResponse r) {
        OpenAnswer answer;
        answer.meta.name = name;
        // No such slot on the server is a success with nothing in it. Forgetting the version makes
        // the next commit ask for a creation.
        if (r.Answered() && r.status == 404) {
            versions_.erase(name);
            answer.status = RequestStatus::Success;
            return reply(answer);
        }
        auto j = ObjectOf(r);
        const auto version = j ? IntegerOf(*j, "version") : std::nullopt;
        if (!r.Answered() || r.status != 200 || !version) {
            answer.status = StatusOf(r);
            return reply(answer);
        }
        versions_[name] = *version;
        answer.status = RequestStatus::Success;
        answer.meta.exists = true;
        answer.meta.description = TextOf(*j, "description");
        answer.meta.modified = LocalTimeText(TextOf(*j, "modified"), "%Y/%m/%d %H:%M:%S");
        answer.meta.length = IntegerOf(*j, "length").value_or(0);
        reply(answer);
    });
}

void RemoteGameService::ReadSave(const SavedGameMeta& game, Reply<ReadAnswer> reply) {
    if (!signedIn_) return reply(ReadAnswer{RequestStatus::NotAuthorized, {}});
    if (!IsSlotName(game.name)) return reply(ReadAnswer{RequestStatus::BadName, {}});
    // The name is copied into the callback because game is a reference that may be gone when the
    // answer arrives.
    server_.Call("GET", SlotPath(game.name), "", {}, [this, name = game.name, reply](HttpResponse r) {
        if (r.Answered() && r.status == 404) {  // never committed: no bytes, as a new slot reads locally
            versions_.erase(name);
            return reply(ReadAnswer{RequestStatus::Success, {}});
        }
        auto j = ObjectOf(r);
        std::optional<std::string> bytes = j ? DecodeBase64(TextOf(*j, "data")) : std::nullopt;
        const auto version = j ? IntegerOf(*j, "version") : std::nullopt;
        // Bytes and version must both be present before either is used, so the version recorded is
        // the one that came with the bytes handed out.
        if (!r.Answered() || r.status != 200 || !bytes || !version) return reply(ReadAnswer{StatusOf(r), {}});
        versions_[name] = *version;
        reply(ReadAnswer{RequestStatus::Success, std::move(*bytes)});
    });
}

void RemoteGameService::CommitSave(const SavedGameMeta& game, const std::string& description,
                                   const std::string& bytes, Reply<RequestStatus> reply) {
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    if (!IsSlotName(game.name)) return reply(RequestStatus::BadName);
    std::vector<std::pair<std::string, std::string>> headers;
    // With a known version, say 7, the server is asked to write only if the slot is still at 7.
    // With none, "If-None-Match: *" asks it to write only if the slot does not exist, so a save
    // never opened here cannot overwrite another device's.
    const auto known = versions_.find(game.name);
    if (known != versions_.end())
        headers.emplace_back("If-Match", std::to_string(known->second));
    else
        headers.emplace_back("If-None-Match", "*");
    const std::string body = json{{"description", description}, {"playTime", 0}, {"data", EncodeBase64(bytes)}}.dump();
    server_.Call("PUT", SlotPath(game.name), body, std::move(headers), [this, name = game.name, reply](HttpResponse r) {
        auto j = ObjectOf(r);
        if (r.Answered() && (r.status == 200 || r.status == 201)) {
            if (const auto v = j ? IntegerOf(*j, "version") : std::nullopt) versions_[name] = *v;
            return reply(RequestStatus::Success);
        }
        // Another device committed first: its copy stays; the next open reads it.
        if (r.Answered() && r.status == 412) versions_.erase(name);
        reply(StatusOf(r));
    });
}

void RemoteGameService::DeleteSave(const SavedGameMeta& game, Reply<RequestStatus> reply) {
    if (!signedIn_) return reply(RequestStatus::NotAuthorized);
    if (!IsSlotName(game.name)) return reply(RequestStatus::BadName);
    server_.Call("DELETE", SlotPath(game.name), "", {}, [this, name = game.name, reply](HttpResponse r) {
        // A 404 counts as success, since the slot is gone either way. Dropping the version lets a
        // later commit create the slot anew.
        if (r.Answered() && (r.status == 204 || r.status == 200 || r.status == 404)) {
            versions_.erase(name);
            return reply(RequestStatus::Success);
        }
        reply(StatusOf(r));
    });
}

// ---- remote settings ----

void ServerRemoteSettings::Fetch(Reply<RemoteSettingsAnswer> reply) {
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent only when a tag is held, which also means last_ holds the values that came with it; a
    // 304 can then be answered from last_.
    if (!etag_.empty()) headers.emplace_back("If-None-Match", etag_);
    server_.Call("GET", "/v1/config", "", std::move(headers), [this, reply](HttpResponse r) {
        if (r.Answered() && r.status == 304 && !etag_.empty())
            return reply(RemoteSettingsAnswer{ConfigOrigin::Remote, last_});
        auto j = ObjectOf(r);
        // A failure answers with the default origin but leaves etag_ and last_ alone, so the next
        // fetch can still be met by a 304.
        if (!r.Answered() || r.status != 200 || !j) return reply(RemoteSettingsAnswer{});
        std::map<std::string, std::string> values;
        for (auto it = j->begin(); it != j->end(); ++it) {
            if (it->is_string())
                values[it.key()] = it->get<std::string>();
            else if (it->is_number() || it->is_boolean())
                values[it.key()] = it->dump();
        }
        last_ = values;
        auto tag = r.headers.find("etag");
        // An answer without a tag clears the old one, which would no longer match last_; the next
        // fetch is then unconditional.
        etag_ = tag == r.headers.end() ? std::string() : tag->second;
        reply(RemoteSettingsAnswer{ConfigOrigin::Remote, std::move(values)});
    });
}

// ---- base64 ----

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
}

// Each three bytes become four characters of six bits, with missing bytes read as zero and their
// characters replaced by '='. The single byte "M" (77) gives v = 77 << 16, whose top groups are 19
// and 16, so the result is "TQ==".
std::string EncodeBase64(const std::string& bytes) {
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (size_t i = 0; i < bytes.size(); i += 3) {
        const unsigned b0 = static_cast<unsigned char>(bytes[i]);
        const unsigned b1 = i + 1 < bytes.size() ? static_cast<unsigned char>(bytes[i + 1]) : 0;
        const unsigned b2 = i + 2 < bytes.size() ? static_cast<unsigned char>(bytes[i + 2]) : 0;
        const unsigned v = b0 << 16 | b1 << 8 | b2;
        out += kAlphabet[v >> 18 & 63];
        out += kAlphabet[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
    }
    return out;
}

// Strict decoding: a length that is not a multiple of four, a character outside the alphabet (line
// breaks included) or misplaced padding gives no result. Empty text is valid and decodes to an
// empty string.
std::optional<std::string> DecodeBase64(const std::string& text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::string out;
    out.reserve(text.size() / 4 * 3);
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + k];
            // Padding may stand only in the last two places of the final group. Once one '=' is
            // seen, anything but another is refused, so "TQ=A" fails.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if (pad > 0 || (v[k] = value(c)) < 0) {
                return std::nullopt;
            }
        }
        // For "TQ==" the values 19, 16, 0, 0 give n = 0x4D0000. With two pads only the top byte,
        // 0x4D or "M", is written; one pad would write two bytes.
        const unsigned n = v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3];
        out += static_cast<char>(n >> 16 & 255);
        if (pad < 2) out += static_cast<char>(n >> 8 & 255);
        if (pad < 1) out += static_cast<char>(n & 255);
    }
    return out;
}

}  // namespace engine::platform
