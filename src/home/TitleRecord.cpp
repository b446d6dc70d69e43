/*
 * Draws the stored totals as digit pictures and runs the record window with its title list. A
 * choice in the list reaches ChangeTitleName through the listener set in Listen, goes into the
 * store and is counted only if it differs from the last one. The list's caption and the home
 * screen's caption are separate texts: filling copies one way, closing the window copies back.
 * SetFiller must come before FillTitleList and SetShare before a share tap, as both pointers start
 * out null.
 */
#include "home/TitleRecord.h"

#include "app/SNSShare.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "home/HomeManagers.h"
#include "home/TitleView.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "app/NumberImages.h"
#include "result/ResultDropdown.h"

namespace zanbel {

TitleRecord::TitleRecord(engine::Component& host, TitleView& view, const HomeManagers& managers,
                         std::function<bool()> mayOpen)
    : host_(host), view_(view), m_(managers), mayOpen_(std::move(mayOpen)) {}

// The drop-down list of the stored titles; the change it makes is not the player's.
void TitleRecord::FillTitleList() {
    // Filling the list can raise its value-changed event, and ChangeTitleName returns early while
    // this is set; without it the fill would be saved and counted as a choice.
    settingDropdown_ = true;
    filler_->SetTitleDropdownList(*view_.titleDropdown, *view_.titleCaption);
    settingDropdown_ = false;
    view_.dropdownCaption->text = view_.titleCaption->text;
    previousTitleValue_ = host_.App().Store().GetInt(SaveDataKey::TitleNameValue);
}

void TitleRecord::ChangeNumberImageProcess() {
    engine::Application& app = host_.App();
    m_.digits->SetImages();
    // A total that was never stored goes in as -1, which keeps it apart from a real 0.
    m_.digits->ChangeTotalScoreImage_White1(view_.totalScore.Pointers(), app.Store().GetInt(SaveDataKey::TotalScore, -1),
                                            kTotalScoreDigit);
    UpdateResultWindow();
}

void TitleRecord::UpdateResultWindow() {
    engine::Application& app = host_.App();
    NumberImages* digits = m_.digits;
    const engine::PersistentStore& store = app.Store();
    // Repeated here because ShowResultWindow comes in without ChangeNumberImageProcess.
    digits->SetImages();
    digits->ChangeTotalScoreImage_White1(view_.achievementRank.Pointers(),
                                         store.GetInt(AchievementSaveDataKey::AchievementMaxNumber), kAchievementRankDigit);
    digits->ChangeTotalScoreImage_White1(view_.totalClear.Pointers(), store.GetInt(SaveDataKey::TotalClear, -1),
                                         kTotalScoreDigit);
    digits->ChangeTotalScoreImage_White1(view_.totalCorrect.Pointers(),
                                         store.GetInt(SaveDataKey::TotalCorrectAnswer, -1), kTotalScoreDigit);
    digits->ChangeTotalScoreImage_White1(view_.recordScore.Pointers(), store.GetInt(SaveDataKey::TotalScore, -1),
                                         kTotalScoreDigit);
}

void TitleRecord::ShowResultWindow() {
    if (!mayOpen_()) return;
    m_.PlayTap();
    UpdateResultWindow();
    view_.resultWindow->SetActive(true);
}

void TitleRecord::CloseResultWindow() {
    view_.titleCaption->text = view_.dropdownCaption->text;
    m_.PlayCancel();
    view_.resultWindow->SetActive(false);
    // The action is taken out and the member cleared before it runs, so it runs once and may
    // itself set another for the next closing.
    auto after = std::move(afterClose_);
    afterClose_ = nullptr;
    if (after) after();
}

void TitleRecord::ChangeTitleName(int value) {
    if (settingDropdown_) return;
    engine::Application& app = host_.App();
    app.Store().SetInt(SaveDataKey::TitleNameValue, value);
    // With 2 as the last title, picking 2 again is saved but not counted; picking 5 is counted and
    // becomes the new last title.
    if (value != previousTitleValue_)
        m_.achievements->CheckChangeTitle(value);
    previousTitleValue_ = value;
    SaveAt(app, SavePoint::TitleChosen);
}

void TitleRecord::SetDropBox() {
    int titles = 0;
    for (const std::string& o : view_.titleDropdown->Options())
        if (!o.empty()) ++titles;
    // Each row is 200 * 0.6 = 120 high, so three non-empty titles make a list of 360.
    view_.titleDropdown->itemHeight = kDropListBoxSize * 0.6f;
    if (engine::Node* list = view_.titleDropdown->ListNode()) list->rect.h = static_cast<float>(titles) * view_.titleDropdown->itemHeight;
}

void TitleRecord::Listen() {
    TitleView::OnClick(view_.recordButton, [this] { ShowResultWindow(); });
    TitleView::OnClick(view_.resultClose, [this] { CloseResultWindow(); });
    view_.titleDropdown->onValueChanged.AddListener([this](int v) { ChangeTitleName(v); });
    TitleView::OnClick(view_.shareLine, [this] {
        share_->Share_Line(view_.titleDropdown.Get());
    });
    TitleView::OnClick(view_.shareTwitter, [this] {
        share_->Share_Twitter(view_.titleDropdown.Get());
    });
    TitleView::OnClick(view_.shareInstagram, [this] {
        share_->Share_Instagram();
    });
}

bool TitleRecord::FollowTitleList() {
    const bool open = view_.titleDropdown && view_.titleDropdown->IsExpanded();
    if (open) SetDropBox();
    // Reads the last frame's state before the next line replaces it, so the frame in which the
    // list folds still answers true.
    const bool wasOpen = listWasOpen_ || open;
    listWasOpen_ = open;
    return wasOpen;
}

}  // namespace zanbel
