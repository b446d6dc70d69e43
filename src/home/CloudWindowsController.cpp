#include "home/CloudWindowsController.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/DateText.h"
#include "common/SaveDataKey.h"
#include "common/SavePolicy.h"
#include "engine/core/Answer.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/storage/PersistentStore.h"
#include "home/CloudChoices.h"
#include "home/CloudDataManager.h"
#include "items/ItemData.h"
#include "app/NumberImages.h"
#include "result/TitleName.h"

namespace zanbel {

using Status = CloudDataManager::CLOUD_SAVE_STATUS;

namespace {
// The place value of each row's leftmost slot.
constexpr int CloudTotalClearDigit = 1000;
constexpr int CloudTotalScoreDigit = 10000;
constexpr int CloudYearDigit = 1000;
constexpr int CloudMMddHHmmssDigit = 10;
constexpr double ToastSeconds = 2.0;
constexpr double ToastFadeSeconds = 0.5;
}  // namespace

CloudWindowsController& CloudWindowsController::AddTo(engine::Node& parent) {
    engine::Node& node = parent.AddChild("CloudWindows");
    node.rect = {0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    auto& controller = node.AddComponent<CloudWindowsController>();
    CloudWindowsView::Build(node, controller.view);
    controller.OnViewBuilt();
    return controller;
}

void CloudWindowsController::OnViewBuilt() {
    m_ = HomeManagers::Of(App(), "CloudWindowsController");
    auto on = [](engine::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    on(view.saveWindowSaveTouchPanel, [this] { OnClickOverwriteSaveButton(); });
    on(view.saveWindowCancelTouchPanel, [this] { CloseCloudSaveWindow(true); });
    on(view.savePopupYesTouchPanel, [this] { OnClickOverwriteSaveYesButton(); });
    on(view.savePopupNoTouchPanel, [this] {
        PlayCancel();
        view.popupOverwriteSave->SetActive(false);
    });
    on(view.loadWindowLoadTouchPanel, [this] { OnClickOverwriteLoadButton(); });
    on(view.loadWindowCancelTouchPanel, [this] { CloseCloudLoadWindow(true); });
    on(view.loadPopupYesTouchPanel, [this] { OnClickOverwriteLoadYesButton(); });
    on(view.loadPopupNoTouchPanel, [this] {
        PlayCancel();
        view.popupOverwriteLoad->SetActive(false);
    });
    on(view.initPopupLoadTouchPanel, [this] { OnClickOverwriteLoadYesButton(); });
    on(view.initPopupCancelTouchPanel, [this] { OnClickInitCloudDataPopupCloseButton(); });
    on(view.okButton, [this] { OnClickCloudDialogOkButton(); });
}

CloudDataManager* CloudWindowsController::Cloud() const { return m_.cloud; }

std::string CloudWindowsController::StoredTitleCaption(const engine::PersistentStore& store) {
    std::vector<std::string> titles;
    for (auto key : {SaveDataKey::HumanTitle, SaveDataKey::WomanTitle, SaveDataKey::MonsterTitle,
                     SaveDataKey::MonkTitle}) {
        std::string title = store.GetString(key);
        if (!title.empty()) titles.push_back(std::move(title));
    }
    if (titles.empty()) return {};
    const int chosen = std::clamp(store.GetInt(SaveDataKey::TitleNameValue, -1), 0, static_cast<int>(titles.size()) - 1);
    return titles[static_cast<std::size_t>(chosen)];
}

std::string CloudWindowsController::Caption() const {
    return titleCaption ? titleCaption() : StoredTitleCaption(App().Store());
}

void CloudWindowsController::PlayTap() { m_.PlayTap(); }

void CloudWindowsController::PlayCancel() { m_.PlayCancel(); }

void CloudWindowsController::Place(engine::Node* panel, engine::Node* slot) {
    if (!panel || !slot) return;
    if (panel->Parent() != slot) {
        std::unique_ptr<engine::Node> moved = panel->DetachFromParent();
        if (!moved) return;
        slot->AdoptChild(std::move(moved));
    }
    panel->rect = {0, 0, slot->rect.w, slot->rect.h};
}

void CloudWindowsController::SetButtons(std::initializer_list<engine::Button*> buttons, bool interactable) {
    for (engine::Button* b : buttons)
        if (b) b->SetInteractable(interactable);
}

engine::Flow<bool> CloudWindowsController::SignIn() {
    auto* service = App().TryService<engine::platform::GameService>();
    if (!service) co_return false;
    auto signedIn = engine::Answer<bool>(
        [this, service](engine::AnswerCallback<bool> done) { service->SignIn(*this, std::move(done)); });
    co_return co_await signedIn;
}

void CloudWindowsController::PlayDataBackupButton() { StartFlow(ProcessSave()); }
void CloudWindowsController::PlayDataTransferButton() { StartFlow(ProcessLoad()); }
void CloudWindowsController::OnClickOverwriteSaveButton() { StartFlow(ProcessOverwriteSave()); }
void CloudWindowsController::OnClickOverwriteSaveYesButton() { StartFlow(ProcessOverwriteSaveYesButton()); }
void CloudWindowsController::OnClickOverwriteLoadButton() { StartFlow(ProcessOverwriteLoad()); }
void CloudWindowsController::OnClickOverwriteLoadYesButton() { StartFlow(ProcessOverwriteLoadYesButton()); }

void CloudWindowsController::CloseCloudSaveWindow(bool useSE) {
    if (useSE) PlayCancel();
    view.popupOverwriteSave->SetActive(false);
    view.cloudSaveWindow->SetActive(false);
}

void CloudWindowsController::CloseCloudLoadWindow(bool useSE) {
    if (useSE) PlayCancel();
    view.popupOverwriteLoad->SetActive(false);
    view.cloudLoadWindow->SetActive(false);
}

void CloudWindowsController::OnClickInitCloudDataPopupCloseButton() {
    PlayCancel();
    view.textCloud->SetActive(true);
    view.initCloudDataPopup->SetActive(false);
}

void CloudWindowsController::OnClickCloudDialogOkButton() {
    PlayTap();
    CloseCloudDialogWIndow();
}

void CloudWindowsController::ShowCloudDialog(const std::string& dialogObjectName) {
    view.dialogWindow->SetActive(true);
    view.dialogMessages->SetActive(true);
    if (engine::Node* message = view.dialogMessages->Child(dialogObjectName)) message->SetActive(true);
    view.okButton->GetNode().SetActive(true);
    engine::platform::NoteDialog(App(), dialogObjectName);
}

void CloudWindowsController::CloseCloudDialogWIndow() {
    for (const auto& child : view.dialogMessages->Children()) child->SetActive(false);
    view.dialogWindow->SetActive(false);
    for (engine::Node* window : {view.cloudSaveWindow.Get(), view.cloudLoadWindow.Get(), view.initCloudDataPopup.Get()})
        if (window) window->SetActive(false);
}

void CloudWindowsController::ShowToastSave() {
    if (toastFlow_) StopFlow(toastFlow_);
    toastFlow_ = StartFlow(showToastCOR(view.toasSavePlate, ToastSeconds));
}

void CloudWindowsController::ShowToastLoad() {
    if (toastFlow_) StopFlow(toastFlow_);
    toastFlow_ = StartFlow(showToastCOR(view.toastLoadPlate, ToastSeconds));
}

engine::Flow<> CloudWindowsController::showToastCOR(engine::Node* plate, double duration) {
    if (!plate || !view.toast) co_return;
    for (const auto& child : view.toast->Children()) child->SetActive(false);
    view.toast->SetActive(true);
    plate->SetActive(true);
    plate->alpha = 0.0f;
    double elapsed = 0;
    while (elapsed < ToastFadeSeconds) {
        co_await engine::Wait::NextFrame();
        elapsed += App().GetTime().deltaTime;
        plate->alpha = static_cast<float>(std::min(1.0, elapsed / ToastFadeSeconds));
    }
    co_await engine::Wait::Seconds(duration);
    elapsed = 0;
    while (elapsed < ToastFadeSeconds) {
        co_await engine::Wait::NextFrame();
        elapsed += App().GetTime().deltaTime;
        plate->alpha = static_cast<float>(std::max(0.0, 1.0 - elapsed / ToastFadeSeconds));
    }
    plate->SetActive(false);
    plate->alpha = 1.0f;
    view.toast->SetActive(false);
}

bool CloudWindowsController::isCloudDataHigherThanLocal() const {
    const CloudDataManager* cloud = Cloud();
    return cloud && CloudChoices::CloudAhead(LocalProgress::Of(App().Store()), cloud->previewData);
}

bool CloudWindowsController::isLocalDataHigherThanCloud() const {
    const CloudDataManager* cloud = Cloud();
    return cloud && CloudChoices::LocalAhead(LocalProgress::Of(App().Store()), cloud->previewData);
}

void CloudWindowsController::UpdateCloudWindow() {
    const auto& store = App().Store();
    view.localCaption->text = Caption();
    NumberImages* digits = m_.digits;
    if (digits) {
        digits->SetImages();
        digits->ChangeTotalScoreImage_White1(view.localClear.Pointers(), store.GetInt(SaveDataKey::TotalClear, -1),
                                             CloudTotalClearDigit);
        digits->ChangeTotalScoreImage_White1(view.localCorrect.Pointers(),
                                             store.GetInt(SaveDataKey::TotalCorrectAnswer, -1), CloudTotalScoreDigit);
        digits->ChangeTotalScoreImage_White1(view.localScore.Pointers(), store.GetInt(SaveDataKey::TotalScore, -1),
                                             CloudTotalScoreDigit);
    }
    const CloudDataManager* cloud = Cloud();
    // A copy that cannot be read shows that, and none of an earlier preview's numbers.
    const bool unreadable = cloud->previewData.refused;
    view.cloudUnreadable->SetActive(unreadable);
    for (engine::Node* row : {view.cloudClearRow.Get(), view.cloudCorrectRow.Get(), view.cloudScoreRow.Get()})
        if (row) row->SetActive(!unreadable);
    const auto& p = cloud->previewData;
    view.cloudCaption->text = unreadable ? std::string() : p.titleText;
    // A date that is not a full valid time stamp shows no digits at all,
    // rather than digits cut out of the wrong places.
    const auto date = DateText::ParseStamp(p.savedDate);
    view.cloudDateRow->SetActive(!unreadable && date.has_value());
    if (!digits || unreadable) return;
    if (date) {
        digits->ChangeTotalScoreImage_Date(view.cloudYear.Pointers(), date->year, CloudYearDigit);
        digits->ChangeTotalScoreImage_Date(view.cloudMonth.Pointers(), date->month, CloudMMddHHmmssDigit);
        digits->ChangeTotalScoreImage_Date(view.cloudDay.Pointers(), date->day, CloudMMddHHmmssDigit);
        digits->ChangeTotalScoreImage_Date(view.cloudHour.Pointers(), date->hour, CloudMMddHHmmssDigit);
        digits->ChangeTotalScoreImage_Date(view.cloudMinute.Pointers(), date->minute, CloudMMddHHmmssDigit);
        digits->ChangeTotalScoreImage_Date(view.cloudSecond.Pointers(), date->second, CloudMMddHHmmssDigit);
    }
    digits->ChangeTotalScoreImage_White1(view.cloudClear.Pointers(), p.clearCount, CloudTotalClearDigit);
    digits->ChangeTotalScoreImage_White1(view.cloudCorrect.Pointers(), p.correctAnswerCount, CloudTotalScoreDigit);
    digits->ChangeTotalScoreImage_White1(view.cloudScore.Pointers(), p.totalScore, CloudTotalScoreDigit);
}

engine::Flow<> CloudWindowsController::ProcessSave() {
    CloudDataManager* cloud = Cloud();
    engine::PersistentStore& store = App().Store();
    view.preventTouch->SetActive(true);
    PlayTap();
    store.SetString(SaveDataKey::TitleText, Caption());
    for (auto key : {SaveDataKey::RemainingPlayNumberOfItem0, SaveDataKey::RemainingPlayNumberOfItem1,
                     SaveDataKey::RemainingPlayNumberOfItem2, SaveDataKey::RemainingPlayNumberOfItem3,
                     SaveDataKey::RemainingPlayNumberOfItem4, SaveDataKey::RemainingPlayNumberOfItem5})
        if (!store.HasKey(key) || store.GetInt(key) < 0) store.SetInt(key, 0);
    SaveAt(App(), SavePoint::CloudWindowStep);

    if (!cloud->hasInternetConnection()) {
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    if (!cloud->isAuthed() && !co_await SignIn()) {
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    const CloudDataManager::PreviewData preview = co_await cloud->existCloudSaveData();
    const CloudChoices::BackupStep step = CloudChoices::AfterBackupPreview(preview);
    // A copy that was read but cannot be restored is shown as such: the
    // backup may replace it after the confirmation.
    if (step == CloudChoices::BackupStep::ServerFailure) {
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    if (step == CloudChoices::BackupStep::Compare) {
        Place(view.localData, view.saveTop);
        Place(view.cloudData, view.saveBottom);
        UpdateCloudWindow();
        view.cloudSaveWindow->SetActive(true);
        view.preventTouch->SetActive(false);
        SaveAt(App(), SavePoint::CloudWindowStep);
        co_return;
    }
    const Status saved = co_await cloud->SaveToCloud();
    if (saved == Status::SUCCESS)
        ShowToastSave();
    else
        ShowCloudDialogServerFailure();
    SaveAt(App(), SavePoint::CloudBackupMade);
    view.preventTouch->SetActive(false);
}

engine::Flow<> CloudWindowsController::OverwriteSaveSteps() {
    CloudDataManager* cloud = Cloud();
    if (!cloud->hasInternetConnection()) {
        ShowCloudDialogServerFailure();
        co_return;
    }
    const Status saved = co_await cloud->SaveToCloud();
    if (saved == Status::SUCCESS) {
        CloseCloudSaveWindow(false);
        ShowToastSave();
    } else {
        ShowCloudDialogServerFailure();
    }
}

engine::Flow<> CloudWindowsController::ProcessOverwriteSave() {
    PlayTap();
    SetButtons({view.saveWindowSaveTouchPanel, view.saveWindowCancelTouchPanel}, false);
    const CloudDataManager* cloud = Cloud();
    const bool unreadable = cloud && cloud->previewData.refused;
    if (cloud && CloudChoices::BackupAsksFirst(cloud->previewData, LocalProgress::Of(App().Store()))) {
        view.savePopupMessage->text =
            unreadable ? CloudWindowsView::kUnreadableQuestion : CloudWindowsView::kCloudAheadQuestion;
        view.popupOverwriteSave->SetActive(true);
    } else {
        co_await OverwriteSaveSteps();
    }
    SetButtons({view.saveWindowSaveTouchPanel, view.saveWindowCancelTouchPanel}, true);
}

engine::Flow<> CloudWindowsController::ProcessOverwriteSaveYesButton() {
    PlayTap();
    SetButtons({view.savePopupYesTouchPanel, view.savePopupNoTouchPanel}, false);
    co_await OverwriteSaveSteps();
    SetButtons({view.savePopupYesTouchPanel, view.savePopupNoTouchPanel}, true);
}

engine::Flow<> CloudWindowsController::ProcessLoad() {
    CloudDataManager* cloud = Cloud();
    view.preventTouch->SetActive(true);
    PlayTap();
    SaveAt(App(), SavePoint::CloudWindowStep);
    if (!cloud->hasInternetConnection()) {
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    if (!cloud->isAuthed() && !co_await SignIn()) {
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    const CloudDataManager::PreviewData preview = co_await cloud->existCloudSaveData();
    const CloudChoices::RestoreStep step = CloudChoices::AfterRestorePreview(preview);
    if (step == CloudChoices::RestoreStep::ServerFailure) {
        ShowCloudDialogServerFailure();
    } else if (step == CloudChoices::RestoreStep::Compare) {
        Place(view.cloudData, view.loadTop);
        Place(view.localData, view.loadBottom);
        UpdateCloudWindow();
        view.cloudLoadWindow->SetActive(true);
        SaveAt(App(), SavePoint::CloudWindowStep);
    } else {
        ShowCloudDialogDataNotFound();
    }
    view.preventTouch->SetActive(false);
}

engine::Flow<> CloudWindowsController::DataSetupAfterRestore() {
    // The host screen's one data set-up, as at its start (the clamp of a rank
    // beyond the shipped ones included), so that everything it shows comes
    // from the restored store.
    if (hostDataSetup) co_await hostDataSetup();
    m_.titles->SetTitleNames();
    m_.items->Load();
    UpdateCloudWindow();
    if (refreshHost) refreshHost();
}

engine::Flow<> CloudWindowsController::OverwriteLoadSteps() {
    CloudDataManager* cloud = Cloud();
    if (!cloud->hasInternetConnection()) {
        ShowCloudDialogServerFailure();
        co_return;
    }
    const CloudDataManager::LoadResult loaded = co_await cloud->LoadFromCloud();
    if (loaded != CloudDataManager::LoadResult::Restored) {
        if (loaded == CloudDataManager::LoadResult::NoCopy)
            ShowCloudDialogDataNotFound();
        else
            ShowCloudDialogServerFailure();
        co_return;
    }
    engine::PersistentStore& store = App().Store();
    // The caption and the drop-down follow the restored store (the
    // preview's copy may be older than what was just read).
    co_await DataSetupAfterRestore();
    store.SetString(SaveDataKey::CloudLoadedDate, DateText::Now(App().GetClock()));
    store.SetString(SaveDataKey::LoadedVersion, App().VersionText());
    SaveAt(App(), SavePoint::CloudLoadRecorded);
    CloseCloudLoadWindow(false);
    ShowToastLoad();
}

engine::Flow<> CloudWindowsController::ProcessOverwriteLoad() {
    PlayTap();
    SetButtons({view.loadWindowLoadTouchPanel, view.loadWindowCancelTouchPanel}, false);
    if (isLocalDataHigherThanCloud()) {
        view.popupOverwriteLoad->SetActive(true);
    } else {
        co_await OverwriteLoadSteps();
    }
    SetButtons({view.loadWindowLoadTouchPanel, view.loadWindowCancelTouchPanel}, true);
}

engine::Flow<> CloudWindowsController::ProcessOverwriteLoadYesButton() {
    PlayTap();
    const auto buttons = {view.initPopupLoadTouchPanel.Get(), view.initPopupCancelTouchPanel.Get(),
                          view.loadPopupYesTouchPanel.Get(), view.loadPopupNoTouchPanel.Get()};
    SetButtons(buttons, false);
    co_await OverwriteLoadSteps();
    view.initCloudDataPopup->SetActive(false);
    view.textCloud->SetActive(true);
    SetButtons(buttons, true);
}

bool CloudWindowsController::OffersFirstStartCopy(engine::Application& app) {
    CloudDataManager* cloud = CloudDataManager::Instance(app);
    if (!cloud) return false;
    return CloudChoices::OffersFirstStartCopy(CloudChoices::FirstStartFactsOf(app.Store(), cloud->isAuthed()),
                                              cloud->previewData);
}

engine::Flow<bool> CloudWindowsController::isFirstLogin() { co_return OffersFirstStartCopy(App()); }

void CloudWindowsController::ShowInitCloudDataPopup() {
    CloudDataManager* cloud = Cloud();
    view.localCaption->text = Caption();
    view.cloudCaption->text = cloud->previewData.titleText;
    Place(view.cloudData, view.initSlot);
    view.initCloudDataPopup->SetActive(true);
    view.textCloud->SetActive(false);
    engine::PersistentStore& store = App().Store();
    store.SetInt(SaveDataKey::Init, 1);
    SaveAt(App(), SavePoint::CloudOfferMade);  // the offer is made once, even when the run ends now
}

engine::Flow<> CloudWindowsController::StartUp() {
    CloudDataManager* cloud = Cloud();
    engine::PersistentStore& store = App().Store();
    if (!store.HasKey(SaveDataKey::Init) && !cloud->isAuthed() && !co_await SignIn()) {
        store.SetInt(SaveDataKey::Init, 1);
        SaveAt(App(), SavePoint::CloudOfferMade);
    }
    co_await cloud->existCloudSaveData();
    UpdateCloudWindow();
    if (co_await isFirstLogin()) ShowInitCloudDataPopup();
}

}  // namespace zanbel
