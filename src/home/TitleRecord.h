#pragma once
#include <functional>

namespace engine {
class Component;
}

namespace zanbel {

struct HomeManagers;
struct TitleView;
class ResultDropdown;
class SNSShare;

// The home screen's running totals and its record window with the title
// drop-down: the digits drawn from the store, the player's choice of title
// (saved, and counted by the achievements when it changes), and an action
// held for the window's next closing. The controller holds it.
class TitleRecord {
public:
    static constexpr int kTotalScoreDigit = 10000000;
    static constexpr int kAchievementRankDigit = 10;
    static constexpr float kDropListBoxSize = 200.0f;

    TitleRecord(engine::Component& host, TitleView& view, const HomeManagers& managers, std::function<bool()> mayOpen);
    // Listens to the record button, the window's close and share buttons and the title drop-down.
    void Listen();
    // The share the window's buttons start, with the title chosen in the drop-down.
    void SetShare(SNSShare& share) { share_ = &share; }
    // The component that fills the drop-down from the stored titles.
    void SetFiller(ResultDropdown& filler) { filler_ = &filler; }
    // Runs once when the record window next closes.
    void AfterClose(std::function<void()> action) { afterClose_ = std::move(action); }

    void ShowResultWindow();
    void CloseResultWindow();
    void ChangeTitleName(int value);
    void SetDropBox();
    // Once a frame: sizes the open title list, and says whether it is open
    // now or was in the frame before (the back key that folds it does not
    // also ask to quit).
    bool FollowTitleList();
    // The drop-down list of the stored titles; the change it makes is not the player's.
    void FillTitleList();
    void ChangeNumberImageProcess();
    void UpdateResultWindow();

private:
    engine::Component& host_;
    TitleView& view_;
    const HomeManagers& m_;
    std::function<bool()> mayOpen_;
    ResultDropdown* filler_ = nullptr;
    SNSShare* share_ = nullptr;
    std::function<void()> afterClose_;
    int previousTitleValue_ = 0;
    bool settingDropdown_ = false;
    bool listWasOpen_ = false;
};

}  // namespace zanbel
