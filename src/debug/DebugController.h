#pragma once
#include <string>

#include "debug/DebugView.h"
#include "engine/scene/Component.h"

namespace zanbel {

class DebugData;

// The developer menu: a window of pages over every screen, opened by the
// "DEBUG" button. It sets the switches of DebugData, edits the store
// (counters, dates, items, titles), jumps the achievement progress to a
// rank, pretends a weekday and deletes the cloud copy. Every edit of the
// store is saved at once; the deletions refresh the store's last good copy
// and make the managers that keep stored values in memory read them again.
class DebugController : public engine::Component, public engine::ViewOwner {
public:
    using View = DebugView;
    DebugView view;

    // The page shown.
    int currentPageIndex = 0;
    // The text "MonsterTitle" gets from SetTitle.
    static constexpr const char* DebugTitle = "超時空完全無欠クイズ女王";
    // The cloud saved game DeleteCloud removes.
    static constexpr const char* SaveFileName = "ZivirirudaSaveFile";

    const engine::View& GetView() const override { return view; }
    void OnViewBuilt();
    // Every switch off, page 0, the window hidden.
    void Start() override;

    // The window and its pages.
    void OnClickDebugButton();
    void SetPage(int pageIndex);
    void SetNextPage();
    bool IsWindowShown() const;

    // The switches.
    void OnClickFixedQuizToggle(bool isOn);
    void OnClickInAscendingOrderOfIDToggle(bool isOn);
    void OnClickInDescendingOrderOfIDToggle(bool isOn);
    void OnClickOnlyImageQuizToggle(bool isOn);
    void OnClickOnlyMultiAnswerQuizToggle(bool isOn);
    void OnClickZanbelChanceEveryTimeToggle(bool isOn);
    void OnClickClearInstantlyToggle(bool isOn);
    void OnClickIsSingedInToggle(bool isOn);
    void OnClickDebugRegistRankingToggle(bool isOn);
    // Reads quizNumInputField: "" changes nothing, a whole number fixes that
    // question, anything else turns the fixed question off (-1).
    void OnValueChangedQuizNum();
    // Reads the quiz files again (without touching a play that runs) and
    // writes what is wrong with them into quizText.
    void OnClickCheckQuizText();

    // Store edits; each saves the store.
    void SetPoint();
    void SetMaxVolume();
    void SetTitle();
    void InitializeSaveData();
    void InitializeAchievementData();
    void ClearSaveData();
    void OnClickDeleteAllDataButton();
    void OnClickClearAchievementButton();
    void ClearAchievementSaveData();
    void ClearSaveDataRelatedToAchievemet();
    void ClearIllustrationData();
    void SetLastPlayDate2DaysAgo();
    void SetItemGetDay1DayAgo();
    void SetAhievementNomber9ToMaxValue();
    void IncrementContinuousPlayCount();
    void OnClickAddAll10Items();
    void OnClickClearAllItems();
    void OnClickOldReviewFlagtrueButton();
    void DeleteCloud();

    // Rank jumps: rank N with every achievement of it fulfilled; the
    // "about to" form then takes one off "TotalPlayCount".
    void JumpToRank(int rank, bool aboutTo);
    void OnClickAchievement1ClearButton() { JumpToRank(1, false); }
    void OnClickAchievement2ClearButton() { JumpToRank(2, false); }
    void OnClickAchievement3ClearButton() { JumpToRank(3, false); }
    void OnClickAchievement4ClearButton() { JumpToRank(4, false); }
    void OnClickAchievement5ClearButton() { JumpToRank(5, false); }
    void OnClickAchievement6ClearButton() { JumpToRank(6, false); }
    void OnClickAchievement7ClearButton() { JumpToRank(7, false); }
    void OnClickAchievement8ClearButton() { JumpToRank(8, false); }
    void OnClickAchievement9ClearButton() { JumpToRank(9, false); }
    void OnClickAchievement10ClearButton() { JumpToRank(10, false); }
    void OnClickAchievement11ClearButton() { JumpToRank(11, false); }
    void OnClickAchievement12ClearButton() { JumpToRank(12, false); }
    void OnClickAchievement13ClearButton() { JumpToRank(13, false); }
    void OnClickAboutToAchievement1ClearButton() { JumpToRank(1, true); }
    void OnClickAboutToAchievement2ClearButton() { JumpToRank(2, true); }
    void OnClickAboutToAchievement3ClearButton() { JumpToRank(3, true); }
    void OnClickAboutToAchievement4ClearButton() { JumpToRank(4, true); }
    void OnClickAboutToAchievement5ClearButton() { JumpToRank(5, true); }
    void OnClickAboutToAchievement6ClearButton() { JumpToRank(6, true); }
    void OnClickAboutToAchievement7ClearButton() { JumpToRank(7, true); }
    void OnClickAboutToAchievement8ClearButton() { JumpToRank(8, true); }
    void OnClickAboutToAchievement9ClearButton() { JumpToRank(9, true); }
    void OnClickAboutToAchievement10ClearButton() { JumpToRank(10, true); }
    void OnClickAboutToAchievement11ClearButton() { JumpToRank(11, true); }
    void OnClickAboutToAchievement12ClearButton() { JumpToRank(12, true); }
    void OnClickAboutToAchievement13ClearButton() { JumpToRank(13, true); }

    // Weekdays, 0 = Sunday.
    void SetWeekday(int weekday);
    void SetSunday() { SetWeekday(0); }
    void SetMondey() { SetWeekday(1); }
    void SetTuesday() { SetWeekday(2); }
    void SetWednesday() { SetWeekday(3); }
    void SetThursday() { SetWeekday(4); }
    void SetFriday() { SetWeekday(5); }
    void SetSaturday() { SetWeekday(6); }

    // The stopwatch of DebugData.
    void StartTimer();
    void ShowElapsedTime();

    // The text of the status line.
    const std::string& StatusText() const { return status_; }

private:
    DebugData* Data() const;
    void Say(std::string message);
    // What the bank holds of the fixed questions, into fixedQuizState.
    void ShowFixedQuizState();
    void ShowItemCounts();
    // After deleting data: the first-start values again, the managers
    // reading their stored values again, and a save that also refreshes the
    // store's last good copy.
    void AfterDeletion();
    void ReloadManagers();

    std::string status_;
};

}  // namespace zanbel
