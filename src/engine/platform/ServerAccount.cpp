/*
 * Lets the player set a display name and move an account between devices with a transfer code and
 * a password. Each operation runs as a platform call with a time limit: it checks the input
 * locally, talks to the server through ServerConnection, and answers with ok or a short code plus
 * the message to show. Naming and issuing a code sign in first; redeeming does not, because it
 * brings in another account's token. Local refusals and server refusals share the same codes, so
 * MessageFor serves both.
 */
#include "engine/platform/ServerAccount.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <optional>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/platform/RemoteGameService.h"
#include "engine/platform/ServerJson.h"

namespace engine::platform {
namespace {

using nlohmann::json;
using namespace serverjson;

AccountAnswer Ok() { return AccountAnswer{true, {}, {}}; }

AccountAnswer Failure(const std::string& code) { return AccountAnswer{false, code, ServerAccount::MessageFor(code)}; }

// A failed answer's refusal: the server's code when its body has one.
AccountAnswer FailureOf(const HttpResponse& r) {
    // Without an answer there is no body to look at, so the code is one of two local ones.
    if (!r.Answered()) return Failure(r.timedOut ? "timeout" : "network");
    const auto j = ObjectOf(r);
    std::string code = j ? TextOf(*j, "code") : std::string();
    // Only the server's own word-like codes are kept (they go to the transcript).
    for (char c : code)
        if (!std::islower(static_cast<unsigned char>(c)) && !std::isdigit(static_cast<unsigned char>(c)) && c != '_')
            code.clear();
    // A status of 500 or more becomes "server_error". Anything else without a usable code is
    // "bad_answer", including a 200 whose body lacked what the caller needed.
    if (code.empty()) code = r.status >= 500 ? "server_error" : "bad_answer";
    return Failure(code);
}

// The text after NFKC, or none when it is not valid UTF-8.
std::optional<icu::UnicodeString> Nfkc(const std::string& text) {
    UErrorCode err = U_ZERO_ERROR;
    // ICU owns this shared instance, so it must not be deleted. ICU calls do nothing when err
    // already holds a failure, which is why it starts at U_ZERO_ERROR.
    const icu::Normalizer2* nfkc = icu::Normalizer2::getNFKCInstance(err);
    if (U_FAILURE(err)) return std::nullopt;
    // The conversion reports no error for malformed input but puts in U+FFFD, so the text is
    // converted back and compared. A U+FFFD the player really typed survives the round trip and is
    // accepted here.
    const icu::UnicodeString in = icu::UnicodeString::fromUTF8(text);
    std::string back;
    in.toUTF8String(back);
    if (back != text) return std::nullopt;  // a malformed byte became U+FFFD
    icu::UnicodeString out = nfkc->normalize(in, err);
    if (U_FAILURE(err)) return std::nullopt;
    return out;
}

}  // namespace

std::string Describe(const AccountAnswer& a) { return a.ok ? "ok" : "failed " + a.code; }
// Describes only the result, so the transfer code and its expiry stay out of the text.
std::string Describe(const TransferCodeAnswer& a) { return Describe(a.result); }

std::string ServerAccount::MessageFor(const std::string& code) {
    static const std::pair<const char*, const char*> kMessages[] = {
        {"name_empty", "名前を入力してください。"},
        {"name_missing", "名前を入力してください。"},
        {"name_too_long", "名前は12文字以内で入力してください。"},
        {"name_invalid_character", "名前に使えない文字が含まれています。"},
        {"invalid_utf8", "使えない文字が含まれています。"},
        {"name_surrounding_space", "名前の最初と最後にスペースは使えません。"},
        {"invalid_password", "パスワードは6〜32文字で入力してください。"},
        {"code_invalid", "引き継ぎコードは13文字の英数字です。入力を確かめてください。"},
        {"transfer_failed", "引き継ぎコードかパスワードが正しくないか、コードの有効期限が切れています。"},
        {"too_many_attempts", "入力の誤りが続いたため、しばらく引き継ぎできません。時間をおいてお試しください。"},
        {"rate_limited", "操作が続いたため、しばらくお待ちください。時間をおいてお試しください。"},
        {"invalid_token", "この端末のアカウントは使えなくなっています。別の端末にデータを引き継いだ可能性があります。"},
        {"missing_token", "アカウントを確認できませんでした。もう一度お試しください。"},
        {"not_signed_in", "サーバーにログインできませんでした。通信環境を確かめて、もう一度お試しください。"},
        {"busy", "サーバーが混み合っています。しばらくしてからもう一度お試しください。"},
        {"overloaded", "サーバーが混み合っています。しばらくしてからもう一度お試しください。"},
        {"timeout", "サーバーから応答がありませんでした。通信環境を確かめて、もう一度お試しください。"},
        {"network", "サーバーに接続できませんでした。通信環境を確かめて、もう一度お試しください。"},
    };
    // Codes not in the table, such as "server_error" and "bad_answer", fall through to the general
    // message below.
    for (const auto& [c, text] : kMessages)
        if (code == c) return text;
    return "エラーが発生しました。しばらくしてからもう一度お試しください。";
}

// Returns the refusal's code, or an empty string when the name is acceptable. The order of the
// checks decides which code a name with several problems gets: a tab at the end is reported as an
// invalid character, not as a surrounding space.
std::string ServerAccount::CheckName(const std::string& name) {
    // As the server checks it: NFKC first, then 1–12 characters, none a
    // control, format, private-use or unassigned one, no space at either end.
    const auto n = Nfkc(name);
    if (!n) return "invalid_utf8";
    if (n->isEmpty()) return "name_empty";
    // Counts code points, not UTF-16 units, so twelve emoji of one code point each pass although
    // they take 24 units. The count follows NFKC: a half-width kana and its separate voicing mark
    // become one character.
    if (n->countChar32() > 12) return "name_too_long";
    // moveIndex32 steps over a surrogate pair as a whole, so c is a full code point each time.
    for (int32_t i = 0; i < n->length(); i = n->moveIndex32(i, 1)) {
        const UChar32 c = n->char32At(i);
        const int8_t type = u_charType(c);
        if (type == U_CONTROL_CHAR || type == U_FORMAT_CHAR || type == U_PRIVATE_USE_CHAR || type == U_UNASSIGNED ||
            type == U_SURROGATE)
            return "name_invalid_character";
    }
    // The empty case has already returned, so both positions exist. char32At gives the whole
    // character even when the last unit is the second half of a pair.
    if (u_isUWhiteSpace(n->char32At(0)) || u_isUWhiteSpace(n->char32At(n->length() - 1)))
        return "name_surrounding_space";
    return {};
}

std::string ServerAccount::CheckPassword(const std::string& password) {
    const auto n = Nfkc(password);
    if (!n) return "invalid_utf8";
    // The length is counted after NFKC, but the callers send the password as it was typed.
    const int32_t count = n->countChar32();
    return count < kPasswordMin || count > kPasswordMax ? "invalid_password" : std::string();
}

// Drops hyphens and spaces and raises letters to upper case, so a code typed as GroupCode shows it
// is accepted. An empty result means the code is not valid.
std::string ServerAccount::NormalizeCode(const std::string& typed) {
    std::string code;
    for (unsigned char c : typed) {
        if (c == '-' || c == ' ') continue;
        const char up = static_cast<char>(std::toupper(c));
        // The zero byte needs its own test because std::strchr also finds the terminator of
        // kCodeAlphabet and would accept it.
        if (c == 0 || c >= 0x80 || !std::strchr(kCodeAlphabet, up)) return {};
        code += up;
    }
    return code.size() == static_cast<size_t>(kCodeLength) ? code : std::string();
}

std::string ServerAccount::GroupCode(const std::string& code) {
    if (code.size() != static_cast<size_t>(kCodeLength)) return code;
    // The last group takes whatever follows the first eight characters: a 13-character code is
    // shown as 4-4-5. Codes of another length are returned unchanged above.
    return code.substr(0, 4) + "-" + code.substr(4, 4) + "-" + code.substr(8);
}

ServerAccount::ServerAccount(Application& app, ServerConnection& server, RemoteGameService& game)
    : app_(app), calls_(PlatformCalls::Of(app)), server_(server), game_(game) {}

const std::string& ServerAccount::DisplayName() const { return game_.DisplayName(); }

void ServerAccount::SetName(const LifeTokenOwner& owner, const std::string& name,
                            std::function<void(AccountAnswer)> done, double limit) {
    calls_.Note("account set-name");
    RunCall<AccountAnswer>(
        calls_, owner, "set-name", limit, Failure("timeout"), std::move(done),
        [](const AccountAnswer& a) { return Describe(a); },
        [this, name](Reply<AccountAnswer> reply) {
            // The name is checked before signing in, so a refused one costs no request and creates
            // no account.
            if (const std::string refusal = CheckName(name); !refusal.empty()) return reply(Failure(refusal));
            game_.EnsureSignedIn([this, name, reply](bool ok) {
                if (!ok) return reply(Failure("not_signed_in"));
                server_.Call("PUT", "/v1/me/name", json{{"name", name}}.dump(), {}, [this, reply](HttpResponse r) {
                    const auto j = ObjectOf(r);
                    if (!r.Answered() || r.status != 200 || !j) return reply(FailureOf(r));
                    // The name is sent as typed and the server's version is kept, because the
                    // server may have changed it.
                    game_.SetDisplayName(TextOf(*j, "name"));
                    reply(Ok());
                });
            });
        });
}

void ServerAccount::IssueTransferCode(const LifeTokenOwner& owner, const std::string& password,
                                      std::function<void(TransferCodeAnswer)> done, double limit) {
    calls_.Note("account transfer-issue");
    RunCall<TransferCodeAnswer>(
        calls_, owner, "transfer-issue", limit, TransferCodeAnswer{Failure("timeout"), {}, {}}, std::move(done),
        [](const TransferCodeAnswer& a) { return Describe(a); },
        [this, password](Reply<TransferCodeAnswer> reply) {
            // Wraps a plain refusal in the answer type of this call, with no code and no expiry.
            auto fail = [reply](AccountAnswer a) { reply(TransferCodeAnswer{std::move(a), {}, {}}); };
            if (const std::string refusal = CheckPassword(password); !refusal.empty()) return fail(Failure(refusal));
            game_.EnsureSignedIn([this, password, reply, fail](bool ok) {
                if (!ok) return fail(Failure("not_signed_in"));
                server_.Call("POST", "/v1/me/transfer-code", json{{"password", password}}.dump(), {},
                             [reply, fail](HttpResponse r) {
                                 const auto j = ObjectOf(r);
                                 if (!r.Answered() || r.status != 201 || !j) return fail(FailureOf(r));
                                 const std::string code = TextOf(*j, "code");
                                 const std::string expires = LocalTimeText(TextOf(*j, "expiresAt"), "%Y/%m/%d %H:%M");
                                 // Both parts must be usable before they are shown: a code that
                                 // RedeemTransferCode would refuse, or an expiry that could not be
                                 // turned into local time, makes the whole answer bad.
                                 if (NormalizeCode(code).empty() || expires.empty()) return fail(Failure("bad_answer"));
                                 reply(TransferCodeAnswer{Ok(), code, expires});
                             });
            });
        });
}

void ServerAccount::RedeemTransferCode(const LifeTokenOwner& owner, const std::string& code,
                                       const std::string& password, std::function<void(AccountAnswer)> done,
                                       double limit) {
    calls_.Note("account transfer-redeem");
    RunCall<AccountAnswer>(
        calls_, owner, "transfer-redeem", limit, Failure("timeout"), std::move(done),
        [](const AccountAnswer& a) { return Describe(a); },
        [this, code, password](Reply<AccountAnswer> reply) {
            // The server gets the normalised code, without separators and in upper case, whichever
            // way it was typed.
            const std::string normal = NormalizeCode(code);
            if (normal.empty()) return reply(Failure("code_invalid"));
            if (const std::string refusal = CheckPassword(password); !refusal.empty()) return reply(Failure(refusal));
            server_.Call("POST", "/v1/transfer", json{{"code", normal}, {"password", password}}.dump(), {},
                         [this, reply](HttpResponse r) {
                             const auto j = ObjectOf(r);
                             const std::string token = j ? TextOf(*j, "token") : std::string();
                             if (!r.Answered() || r.status != 200 || token.empty()) return reply(FailureOf(r));
                             // The new device's token replaces this install's own: from
                             // here on this install is that account.
                             server_.StoreToken(token);
                             // Must follow StoreToken, since the new sign-in uses the stored token
                             // and would otherwise check the old account. If that check fails, the
                             // answer is "not_signed_in" but the new token stays in place, so a
                             // later sign-in uses the new account.
                             game_.SwitchAccount([reply](bool ok) { reply(ok ? Ok() : Failure("not_signed_in")); });
                         });
        });
}

}  // namespace engine::platform
