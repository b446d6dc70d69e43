/*
 * Handles two taps on the home screen, one on the delete button and one that shows the
 * achievements.
 */
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "engine/scene/Application.h"
#include "home/DeleteDataWindow.h"
#include "result/AchievementWindow.h"
#include "home/TitleController.h"
#include "result/AchievementDataManager.h"

namespace zanbel {

void TitleController::OnClickDeleteButton() {
    PlayTap();
    view_.deleteDataWindow->Open();
}

// ---- Achievements ----------------------------------------------------------

void TitleController::ShowAchievementWindow() {
    // Checked before the sound, so a refused tap plays no tap sound and leaves the window alone.
    if (!CheckOtherOpenWindow()) return;
    PlayTap();
    view_.achievementWindow->SettingAchievements();
}

}  // namespace zanbel
