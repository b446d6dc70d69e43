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

// ---- The dialog ------------------------------------------------------------

void TitleController::ShowCloudDialog(const std::string& dialogObjectName, const std::string& buttonObjectName) {
    engine::Node* dialog = view.dialogWindow;
    engine::Node* messages = view.dialogMessages;
    if (!dialog || !messages) return;
    // One message at a time: whatever an earlier dialog left shown goes.
    for (const auto& m : messages->Children()) m->SetActive(false);
    dialog->SetActive(true);
    messages->SetActive(true);
    if (engine::Node* message = messages->Child(dialogObjectName)) message->SetActive(true);
    for (const auto& b : view.dialogButtons->Children()) b->SetActive(b->Name() == buttonObjectName);
    view.dialogButtons->SetActive(true);
    engine::platform::NoteDialog(App(), dialogObjectName);
}

// The cloud flows show their messages in the cloud windows' own dialog, so
// a failure reported from elsewhere looks the same as one of theirs.
void TitleController::ShowCloudDialogServerFailure() { cloud_->ShowCloudDialogServerFailure(); }
void TitleController::ShowCloudDialogDataNotFound() { cloud_->ShowCloudDialogDataNotFound(); }
void TitleController::ShowDialogUpdateFound() { ShowCloudDialog("DialogUpdateFound", "UpdateCloseButton"); }

void TitleController::CloseCloudDialogWIndow() {
    for (const auto& m : view.dialogMessages->Children()) m->SetActive(false);
    for (const auto& b : view.dialogButtons->Children()) b->SetActive(false);
    view.dialogWindow->SetActive(false);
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

void TitleController::OnClickDialogOpenUpdatePageButton() {
    PlayTap();
    engine::Application& app = App();
    const auto addresses = engine::platform::LoadAddresses(app.Res());
    if (auto* opener = app.TryService<engine::platform::AddressOpener>(); opener && addresses)
        opener->Open(addresses->storePage);
    CloseCloudDialogWIndow();
}

// ---- Storage problems -----------------------------------------------------

void TitleController::ShowNextStorageNotice() {
    engine::PersistentStore& store = App().Store();
    if (storageNotices_.empty() && !store.HasNotices()) return;
    if (!gate_.MayShowNotice(QuitWindowCovered(), view.appQuitWindow && view.appQuitWindow->ActiveInHierarchy()))
        return;
    for (auto& notice : store.TakeNotices()) storageNotices_.push_back(std::move(notice));
    if (storageNotices_.empty()) return;
    view.storageMessage->text = StorageNoticeText(storageNotices_.front());
    storageNotices_.erase(storageNotices_.begin());
    ShowCloudDialog("DialogStorageProblem", "OkButton");
}

engine::Flow<> TitleController::ShowStorageNotices() {
    const std::function<bool()> closed = [this] { return !view.dialogWindow || !view.dialogWindow->ActiveInHierarchy(); };
    while (!storageNotices_.empty() || App().Store().HasNotices()) {
        co_await engine::Wait::Until(closed);
        ShowNextStorageNotice();
        co_await engine::Wait::NextFrame();
        co_await engine::Wait::Until(closed);
    }
}

// ---- The toast -------------------------------------------------------------

engine::Flow<> TitleController::showToastCOR(engine::Image* image, engine::Image* plate, float duration) {
    engine::Ref<engine::Image> img(image), pl(plate);
    const engine::Color imageColor = image ? image->color : engine::Color{};
    const engine::Color plateColor = plate ? plate->color : engine::Color{};
    // The caption is the image node's own text, faded with it.
    engine::Ref<engine::Text> caption(image ? image->GetNode().GetComponent<engine::Text>() : nullptr);
    const engine::Color captionColor = caption ? caption->color : engine::Color{};
    auto setAlpha = [&](float a) {
        const auto alpha = static_cast<std::uint8_t>(std::clamp(a, 0.0f, 1.0f) * 255.0f);
        // A toast's image without a picture only carries its caption: it stays clear.
        if (img && img->sprite) img->color = engine::Color{255, 255, 255, alpha};
        if (pl) pl->color = engine::Color{plateColor.r, plateColor.g, plateColor.b, alpha};
        if (caption) caption->color = engine::Color{captionColor.r, captionColor.g, captionColor.b, alpha};
    };
    view.toast->SetActive(true);
    if (img) img->SetEnabled(true);
    if (pl) pl->SetEnabled(true);
    float t = 0.0f;
    setAlpha(0.0f);
    while (t < 0.5f) {
        co_await engine::Wait::NextFrame();
        t += App().GetTime().deltaTime;
        setAlpha(t / 0.5f);
    }
    t = 0.0f;
    while (t < duration) {
        co_await engine::Wait::NextFrame();
        t += App().GetTime().deltaTime;
    }
    t = 0.0f;
    while (t < 0.5f) {
        co_await engine::Wait::NextFrame();
        t += App().GetTime().deltaTime;
        setAlpha(1.0f - t / 0.5f);
    }
    if (img) {
        img->SetEnabled(false);
        img->color = imageColor;
    }
    if (pl) {
        pl->SetEnabled(false);
        pl->color = plateColor;
    }
    if (caption) caption->color = captionColor;
    view.toast->SetActive(false);
}

// The cloud layer's toasts, so the backup and restore look the same from wherever they are told.
void TitleController::ShowToastSave() { cloud_->ShowToastSave(); }
void TitleController::ShowToastLoad() { cloud_->ShowToastLoad(); }

void TitleController::ShowToastMessage(const std::string& words) {
    // The toast's words are the text on its image's node.
    if (auto* caption = view.toastMessage->GetNode().GetComponent<engine::Text>()) {
        caption->text = words;
        caption->shrinkToFit = true;
    }
    StopFlow(toastFlow_);
    toastFlow_ = StartFlow(showToastCOR(view.toastMessage, view.toastMessagePlate, 2.0f));
}


// ---- The update notice -----------------------------------------------------

engine::Flow<> TitleController::ProcessCheckUpdate() {
    UpdateChecker* checker = m_.updates;
    // Named: GCC 12 mishandles temporaries inside a co_await.
    const std::function<void(UpdateChecker::RemoteConfigState)> answered = [this, checker](UpdateChecker::RemoteConfigState state) {
        if (state != UpdateChecker::RemoteConfigState::hasNewVersion || checker->isViewUpdateDialog) return;
        ShowDialogUpdateFound();
        checker->isViewUpdateDialog = true;
    };
    const std::weak_ptr<const void> token = LifeToken();
    co_await checker->GetRemoteConfig(answered, token);
}

// ---- Cloud backup ----------------------------------------------------------

engine::Flow<bool> TitleController::FetchCloudPreview() {
    CloudDataManager* cloud = m_.cloud;
    const CloudDataManager::PreviewData preview = co_await cloud->existCloudSaveData();
    cloud_->UpdateCloudWindow();
    co_return preview.existData;
}

engine::Flow<bool> TitleController::CheckFirstStartCloud() { co_return zanbel::CheckFirstStartCloud(App()); }

void TitleController::RefreshAfterRestore() {
    ChangeNumberImageProcess();
    FillTitleList();
    SetActiveItemIcons();
    CheckPlaySounds();
}

// ---- Data deletion ---------------------------------------------------------

bool TitleController::DeleteData(int type) {
    const auto kind = static_cast<DataDeletion::Kind>(type);
    return DataDeletion::Run(App(), kind, [this, kind] {
        if (kind != DataDeletion::Kind::PointsAndCorrectCount) achievements_->MaxPageCheck();
        RefreshAfterRestore();
        SetRouletteButton();
    });
}

}  // namespace zanbel
