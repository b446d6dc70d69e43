#pragma once
#include <string>

namespace engine {
class Component;
}  // namespace engine

namespace zanbel {

struct HomeManagers;
struct TitleView;

// The settings window's account rows when a game server is configured: the
// name shown on the leaderboard, and the transfer code (引き継ぎ) issued here
// or redeemed from another install, after which the cloud restore is
// offered. Without a server nothing of it is declared and it does nothing.
// Its calls run under the screen's controller (`host`).
class AccountSettings {
public:
    AccountSettings(engine::Component& host, TitleView& view, const HomeManagers& managers);

    // The settings window opens: its rows show the account's name.
    void OnOptionWindowOpened();

private:
    void Wire();
    void SubmitName();
    void OpenIssue();
    void SubmitIssue();
    void CopyCode();
    void CloseIssue();
    void OpenRedeem();
    void SubmitRedeem();
    void CloseRedeem();
    void Restore();

    engine::Component& host_;
    TitleView& view_;
    const HomeManagers& m_;
    bool wired_ = false;
    bool busy_ = false;  // an account call is on its way
    std::string code_;   // the code on show
};

}  // namespace zanbel
