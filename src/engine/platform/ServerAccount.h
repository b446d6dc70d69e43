#pragma once
#include <functional>
#include <string>

#include "engine/platform/PlatformCalls.h"

namespace engine::platform {

class RemoteGameService;
class ServerConnection;

// The answer of an account call: ok, or why not. `code` is the server's
// refusal code ("name_too_long", "transfer_failed", …) or one of ours
// ("timeout", "network", "not_signed_in", "bad_answer"); `message` says it in
// words for the player.
struct AccountAnswer {
    bool ok = false;
    std::string code;
    std::string message;
};

// A transfer code made for this account: the code itself and until when it
// works (the game's local "yyyy/MM/dd HH:mm").
struct TransferCodeAnswer {
    AccountAnswer result;
    std::string code;
    std::string expires;
};

// The player's account on the game server, beyond the game service: the
// display name and the transfer code (引き継ぎ) that moves the account to
// another install. Present only when a server is configured. Every call
// answers once, on a later frame, only while its owner lives, within its
// limit (else code "timeout"), and never blocks a frame. No token, code or
// password goes into the transcript.
class ServerAccount : public Service {
public:
    ServerAccount(Application& app, ServerConnection& server, RemoteGameService& game);

    // The name the server has for the player; empty until one is set.
    const std::string& DisplayName() const;

    // Sets the display name (signing in first when needed).
    void SetName(const LifeTokenOwner& owner, const std::string& name, std::function<void(AccountAnswer)> done,
                 double limit = kDefaultTimeLimit);
    // Makes a transfer code for this account under `password` (a new one
    // replaces the old).
    void IssueTransferCode(const LifeTokenOwner& owner, const std::string& password,
                           std::function<void(TransferCodeAnswer)> done, double limit = kDefaultTimeLimit);
    // Redeems another install's code: on success this install keeps the new
    // token and is signed in as that account.
    void RedeemTransferCode(const LifeTokenOwner& owner, const std::string& code, const std::string& password,
                            std::function<void(AccountAnswer)> done, double limit = kDefaultTimeLimit);

    // Password lengths the server takes (characters).
    static constexpr int kPasswordMin = 6, kPasswordMax = 32;
    // The code's symbols (the server's alphabet: no 0/O/1/I).
    static constexpr const char* kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
    static constexpr int kCodeLength = 13;

    // The player's words for a refusal code.
    static std::string MessageFor(const std::string& code);
    // What the game can tell before asking: a refusal code, or empty.
    static std::string CheckName(const std::string& name);
    static std::string CheckPassword(const std::string& password);
    // A typed code as the server reads it (case, dashes and spaces ignored):
    // empty when it cannot be one.
    static std::string NormalizeCode(const std::string& typed);
    // A code grouped for reading ("ABCD-EFGH-JKLMN").
    static std::string GroupCode(const std::string& code);

private:
    Application& app_;
    PlatformCalls& calls_;
    ServerConnection& server_;
    RemoteGameService& game_;
};

std::string Describe(const AccountAnswer& a);
std::string Describe(const TransferCodeAnswer& a);

}  // namespace engine::platform
