#include "app/SoundManager.h"
#include "common/SaveDataKey.h"
#include "engine/platform/AddressOpener.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/platform/Reachability.h"
#include "engine/scene/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "home/CloudDataManager.h"
#include "home/CloudWindowsController.h"
#include "home/DataDeletion.h"
#include "home/FirstStartCloud.h"
#include "home/StorageNoticeText.h"
#include "result/AchievementController.h"
#include "home/TitleController.h"
#include "home/UpdateChecker.h"
#include "result/AchievementDataManager.h"
#include "result/AchievementSaveDataKey.h"
#include "result/ResultDropdown.h"

namespace zanbel {

// The cloud flows show their messages in the cloud windows' own dialog, so
// a failure reported from elsewhere looks the same as one of theirs.
void TitleController::ShowCloudDialogServerFailure() { cloud_->ShowCloudDialogServerFailure(); }
void TitleController::ShowCloudDialogDataNotFound() { cloud_->ShowCloudDialogDataNotFound(); }
void TitleController::ShowDialogUpdateFound() { messages_.ShowDialogUpdateFound(); }

void TitleController::CloseCloudDialogWIndow() {
    messages_.CloseDialog();
    cloud_->CloseCloudDialogWIndow();
}

void TitleController::OnClickCloudDialogOkButton() {
    PlayTap();
    CloseCloudDialogWIndow();
}

void TitleController::OnClickDialogCloseButton() {
    PlayCancel();
    CloseCloudDialogWIndow();
}

// The cloud layer's toasts, so the backup and restore look the same from wherever they are told.
void TitleController::ShowToastSave() { cloud_->ShowToastSave(); }
void TitleController::ShowToastLoad() { cloud_->ShowToastLoad(); }

// ---- Cloud backup ----------------------------------------------------------

void TitleController::RefreshAfterRestore() {
    ChangeNumberImageProcess();
    record_.FillTitleList();
    items_.SetActiveItemIcons();
    CheckPlaySounds();
}

// ---- Data deletion ---------------------------------------------------------

bool TitleController::DeleteData(int type) {
    const auto kind = static_cast<DataDeletion::Kind>(type);
    return DataDeletion::Run(App(), kind, [this, kind] {
        if (kind != DataDeletion::Kind::PointsAndCorrectCount) achievements_->MaxPageCheck();
        RefreshAfterRestore();
        items_.SetRouletteButton();
    });
}

}  // namespace zanbel
