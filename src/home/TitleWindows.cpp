#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "engine/scene/Application.h"
#include "home/DeleteDataWindow.h"
#include "result/AchievementWindow.h"
#include "home/TitleController.h"
#include "result/AchievementDataManager.h"

namespace zanbel {

// ---- Record window ---------------------------------------------------------

void TitleController::ShowResultWindow() {
    if (!CheckOtherOpenWindow()) return;
    PlayTap();
    UpdateResultWindow();
    view.resultWindow->SetActive(true);
}

void TitleController::CloseResultWindow() {
    view.titleCaption->text = view.dropdownCaption->text;
    PlayCancel();
    view.resultWindow->SetActive(false);
    auto after = std::move(afterCloseResultWindow);
    afterCloseResultWindow = nullptr;
    if (after) after();
}

void TitleController::ChangeTitleName(int value) {
    if (settingDropdown_) return;
    engine::Application& app = App();
    app.Store().SetInt(SaveDataKey::TitleNameValue, value);
    if (value != previousTitleValue_)
        m_.achievements->CheckChangeTitle(value);
    previousTitleValue_ = value;
    SaveAt(app, SavePoint::TitleChosen);
}

void TitleController::SetDropBox() {
    int titles = 0;
    for (const std::string& o : view.titleDropdown->Options())
        if (!o.empty()) ++titles;
    view.titleDropdown->itemHeight = DropList_BoxSize * 0.6f;
    if (engine::Node* list = view.titleDropdown->ListNode()) list->rect.h = static_cast<float>(titles) * view.titleDropdown->itemHeight;
}

void TitleController::OnClickDeleteButton() {
    PlayTap();
    view.deleteDataWindow->Open();
}

// ---- Achievements ----------------------------------------------------------

void TitleController::ShowAchievementWindow() {
    if (!CheckOtherOpenWindow()) return;
    PlayTap();
    view.achievementWindow->SettingAchievements();
}

}  // namespace zanbel
