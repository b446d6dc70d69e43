/*
 * Runs the home screen's backup and restore windows. Button handlers start flows that check the
 * connection, sign the player in and read the cloud copy's preview, then open a comparison window,
 * show a dialog or go straight on. The local and the cloud data panel exist once each and are
 * moved into the window that opens, so UpdateCloudWindow fills them for all windows. A window's
 * main button acts at once or opens a confirmation popup first, and both ways end in the same
 * overwrite steps. The view has to be built before the buttons are wired.
 */
#include "home/CloudWindowsController.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "app/SoundData.h"
#include "app/SoundManager.h"
#include "common/DateText.h"
#include "common/SaveDataKey.h"
#include "engine/platform/GameService.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/storage/PersistentStore.h"
#include "home/CloudDataManager.h"
#include "items/ItemData.h"
#include "app/NumberImages.h"
#include "result/TitleName.h"

namespace zanbel {

using Status = CloudDataManager::CLOUD_SAVE_STATUS;

namespace {
// The place value of each row's leftmost slot.
constexpr int CloudTotalClearDigit = 1000;
// Five decimal places, from 10000 down to 1; the correct-answer rows use it as well as the score
// rows.
constexpr int CloudTotalScoreDigit = 10000;
constexpr int CloudYearDigit = 1000;
// Two places, shared by month, day, hour, minute and second.
constexpr int CloudMMddHHmmssDigit = 10;
constexpr double ToastSeconds = 2.0;
constexpr double ToastFadeSeconds = 0.5;
}  // namespace

// The order matters: the component has to exist before Build, which fills its `view`, and
// OnViewBuilt attaches listeners to the buttons Build has put there.
CloudWindowsController& CloudWindowsController::AddTo(engine::Node& parent) {
    engine::Node& node = parent.AddChild("CloudWindows");
    node.rect = {0, 0, engine::kCanvasWidth, engine::kCanvasHeight};
    auto& controller = node.AddComponent<CloudWindowsController>();
    CloudWindowsView::Build(node, controller.view);
    controller.OnViewBuilt();
    return controller;
}

void CloudWindowsController::OnViewBuilt() {
    // A button the view does not have is skipped, so a view with only some of the buttons can
    // still be wired.
    auto on = [](engine::Button* b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    on(view.saveWindowSaveTouchPanel, [this] { OnClickOverwriteSaveButton(); });
    on(view.saveWindowCancelTouchPanel, [this] { CloseCloudSaveWindow(true); });
    on(view.savePopupYesTouchPanel, [this] { OnClickOverwriteSaveYesButton(); });
    // No closes only the popup; the comparison window stays open behind it for another choice.
    on(view.savePopupNoTouchPanel, [this] {
        PlayCancel();
        if (view.popupOverwriteSave) view.popupOverwriteSave->SetActive(false);
    });
    on(view.loadWindowLoadTouchPanel, [this] { OnClickOverwriteLoadButton(); });
    on(view.loadWindowCancelTouchPanel, [this] { CloseCloudLoadWindow(true); });
    on(view.loadPopupYesTouchPanel, [this] { OnClickOverwriteLoadYesButton(); });
    on(view.loadPopupNoTouchPanel, [this] {
        PlayCancel();
        if (view.popupOverwriteLoad) view.popupOverwriteLoad->SetActive(false);
    });
    // The first-start popup restores through the same handler as the restore popup's Yes, which is
    // why that flow looks after the buttons of both popups.
    on(view.initPopupLoadTouchPanel, [this] { OnClickOverwriteLoadYesButton(); });
    on(view.initPopupCancelTouchPanel, [this] { OnClickInitCloudDataPopupCloseButton(); });
    on(view.okButton, [this] { OnClickCloudDialogOkButton(); });
}

CloudDataManager* CloudWindowsController::Cloud() const { return CloudDataManager::Instance(App()); }

// Empty titles are left out before the choice, so the stored number counts only the titles held.
// With only a human and a monster title, number 1 picks the monster title; number 5 is brought
// down to 1, and an absent number goes from -1 up to 0.
std::string CloudWindowsController::StoredTitleCaption(const engine::PersistentStore& store) {
    std::vector<std::string> titles;
    for (auto key : {SaveDataKey::HumanTitle, SaveDataKey::WomanTitle, SaveDataKey::MonsterTitle,
                     SaveDataKey::MonkTitle}) {
        std::string title = store.GetString(key);
        if (!title.empty()) titles.push_back(std::move(title));
    }
    // Has to come before the clamp: with no titles the upper bound would be -1, below the lower
    // bound 0, which std::clamp does not allow.
    if (titles.empty()) return {};
    const int chosen = std::clamp(store.GetInt(SaveDataKey::TitleNameValue, -1), 0, static_cast<int>(titles.size()) - 1);
    return titles[static_cast<std::size_t>(chosen)];
}

// A host that sets `titleCaption` decides the caption; the stored titles are used only without it.
std::string CloudWindowsController::Caption() const {
    return titleCaption ? titleCaption() : StoredTitleCaption(App().Store());
}

void CloudWindowsController::PlayTap() {
    if (SoundManager* sound = SoundManager::Instance(App()))
        if (SoundData* data = SoundData::Instance(App())) sound->PlaySESound(data->PersistentSes().tap);
}

void CloudWindowsController::PlayCancel() {
    if (SoundManager* sound = SoundManager::Instance(App()))
        if (SoundData* data = SoundData::Instance(App())) sound->PlaySESound(data->PersistentSes().cancel);
}

// Moves a shared panel into a window's slot. Ownership passes from the old parent through the
// unique_ptr to the slot, so the node is kept, not rebuilt, and pointers to it stay good.
void CloudWindowsController::Place(engine::Node* panel, engine::Node* slot) {
    if (!panel || !slot) return;
    if (panel->Parent() != slot) {
        std::unique_ptr<engine::Node> moved = panel->DetachFromParent();
        // Nothing was handed over, so there is nothing for the slot to adopt and the panel stays
        // as it is.
        if (!moved) return;
        slot->AdoptChild(std::move(moved));
    }
    // Set even when the panel is already in this slot, so it takes on the slot's present width and
    // height.
    panel->rect = {0, 0, slot->rect.w, slot->rect.h};
}

void CloudWindowsController::SetButtons(std::initializer_list<engine::Button*> buttons, bool interactable) {
    for (engine::Button* b : buttons)
        if (b) b->SetInteractable(interactable);
}

// Ends false when there is no game service; otherwise it waits for the service's answer, with no
// time limit of its own.
engine::Flow<bool> CloudWindowsController::SignIn() {
    auto* service = App().TryService<engine::platform::GameService>();
    if (!service) co_return false;
    // The answer lands in shared state: the flow may be gone by then.
    auto answer = std::make_shared<std::optional<bool>>();
    service->SignIn(*this, [answer](bool ok) { *answer = ok; });
    // Named before it is awaited: GCC 12 destroys a co_await temporary that
    // owns a shared_ptr twice (see the engine page on flows).
    auto arrived = engine::Wait::Until([answer] { return answer->has_value(); });
    co_await arrived;
    // One star goes through the shared pointer, the other through the optional, which the wait
    // above has made sure is filled.
    co_return **answer;
}

// These handlers only start a flow and return. Repeated taps are held off inside the flows: the
// first two raise preventTouch, the other four switch their buttons off while they run.
void CloudWindowsController::PlayDataBackupButton() { StartFlow(ProcessSave()); }
void CloudWindowsController::PlayDataTransferButton() { StartFlow(ProcessLoad()); }
void CloudWindowsController::OnClickOverwriteSaveButton() { StartFlow(ProcessOverwriteSave()); }
void CloudWindowsController::OnClickOverwriteSaveYesButton() { StartFlow(ProcessOverwriteSaveYesButton()); }
void CloudWindowsController::OnClickOverwriteLoadButton() { StartFlow(ProcessOverwriteLoad()); }
void CloudWindowsController::OnClickOverwriteLoadYesButton() { StartFlow(ProcessOverwriteLoadYesButton()); }

// The popup is closed along with its window, or it would still be active the next time the window
// opens. `useSE` is true for a cancel and false when a finished backup closes the window.
void CloudWindowsController::CloseCloudSaveWindow(bool useSE) {
    if (useSE) PlayCancel();
    if (view.popupOverwriteSave) view.popupOverwriteSave->SetActive(false);
    if (view.cloudSaveWindow) view.cloudSaveWindow->SetActive(false);
}

void CloudWindowsController::CloseCloudLoadWindow(bool useSE) {
    if (useSE) PlayCancel();
    if (view.popupOverwriteLoad) view.popupOverwriteLoad->SetActive(false);
    if (view.cloudLoadWindow) view.cloudLoadWindow->SetActive(false);
}

void CloudWindowsController::OnClickInitCloudDataPopupCloseButton() {
    PlayCancel();
    // ShowInitCloudDataPopup hid this text while its popup was up, so closing the popup brings it
    // back.
    if (view.textCloud) view.textCloud->SetActive(true);
    if (view.initCloudDataPopup) view.initCloudDataPopup->SetActive(false);
}

void CloudWindowsController::OnClickCloudDialogOkButton() {
    PlayTap();
    CloseCloudDialogWIndow();
}

// The name picks one child of dialogMessages; a name with no such child opens the window without a
// message. Other messages are not hidden here: that is done when the dialog closes.
void CloudWindowsController::ShowCloudDialog(const std::string& dialogObjectName) {
    if (!view.dialogWindow || !view.dialogMessages) return;
    view.dialogWindow->SetActive(true);
    view.dialogMessages->SetActive(true);
    if (engine::Node* message = view.dialogMessages->Child(dialogObjectName)) message->SetActive(true);
    if (view.okButton) view.okButton->GetNode().SetActive(true);
    engine::platform::NoteDialog(App(), dialogObjectName);
}

// Hides every message, so that the next dialog shows only its own, and also closes both comparison
// windows and the first-start popup: OK after a failure leads back to the home screen.
void CloudWindowsController::CloseCloudDialogWIndow() {
    if (view.dialogMessages)
        for (const auto& child : view.dialogMessages->Children()) child->SetActive(false);
    if (view.dialogWindow) view.dialogWindow->SetActive(false);
    for (engine::Node* window : {view.cloudSaveWindow.Get(), view.cloudLoadWindow.Get(), view.initCloudDataPopup.Get()})
        if (window) window->SetActive(false);
}

void CloudWindowsController::ShowToastSave() {
    // Both toasts share view.toast. An older flow left running would hide it at its own end, in
    // the middle of the new toast.
    if (toastFlow_) StopFlow(toastFlow_);
    toastFlow_ = StartFlow(showToastCOR(view.toasSavePlate, ToastSeconds));
}

void CloudWindowsController::ShowToastLoad() {
    if (toastFlow_) StopFlow(toastFlow_);
    toastFlow_ = StartFlow(showToastCOR(view.toastLoadPlate, ToastSeconds));
}

// Fades the plate in for 0.5 seconds, holds it for `duration` and fades it out for 0.5, so the
// usual 2.0 gives about 3 seconds in all.
engine::Flow<> CloudWindowsController::showToastCOR(engine::Node* plate, double duration) {
    if (!plate || !view.toast) co_return;
    // A toast that was stopped midway leaves its plate active, so all plates are hidden before
    // this one is shown.
    for (const auto& child : view.toast->Children()) child->SetActive(false);
    view.toast->SetActive(true);
    plate->SetActive(true);
    plate->alpha = 0.0f;
    double elapsed = 0;
    while (elapsed < ToastFadeSeconds) {
        co_await engine::Wait::NextFrame();
        elapsed += App().GetTime().deltaTime;
        // The last frame usually overshoots, hence the limit: with frames of 0.2 seconds alpha
        // goes 0.4, 0.8 and then 1.0 instead of 1.2.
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
    // Full alpha is put back once the plate is hidden, so the fade leaves no transparent plate
    // behind.
    plate->alpha = 1.0f;
    view.toast->SetActive(false);
}

// One higher number is enough: a copy with fewer clears but a better score still counts as higher.
// The comparison uses the last preview read, so a preview has to have finished before this is
// asked; without a manager the answer is false.
bool CloudWindowsController::isCloudDataHigherThanLocal() const {
    const auto& store = App().Store();
    const CloudDataManager* cloud = Cloud();
    if (!cloud) return false;
    const auto& p = cloud->previewData;
    return store.GetInt(SaveDataKey::TotalClear, -1) < p.clearCount ||
           store.GetInt(SaveDataKey::TotalCorrectAnswer, -1) < p.correctAnswerCount ||
           store.GetInt(SaveDataKey::TotalScore, -1) < p.totalScore;
}

// Both directions can hold for the same pair of saves, so this must not be replaced by negating
// isCloudDataHigherThanLocal.
bool CloudWindowsController::isLocalDataHigherThanCloud() const {
    const auto& store = App().Store();
    const CloudDataManager* cloud = Cloud();
    if (!cloud) return false;
    const auto& p = cloud->previewData;
    return p.clearCount < store.GetInt(SaveDataKey::TotalClear, -1) ||
           p.correctAnswerCount < store.GetInt(SaveDataKey::TotalCorrectAnswer, -1) ||
           p.totalScore < store.GetInt(SaveDataKey::TotalScore, -1);
}

// Fills the local panel from the store and the cloud panel from the last preview, whichever window
// they sit in. The local half comes first and does not need the cloud manager.
void CloudWindowsController::UpdateCloudWindow() {
    const auto& store = App().Store();
    if (view.localCaption) view.localCaption->text = Caption();
    NumberImages* digits = NumberImages::Instance(App());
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
    if (!cloud) return;
    // A copy that cannot be read shows that, and none of an earlier preview's numbers.
    const bool unreadable = cloud->previewRefused;
    if (view.cloudUnreadable) view.cloudUnreadable->SetActive(unreadable);
    for (engine::Node* row : {view.cloudClearRow.Get(), view.cloudCorrectRow.Get(), view.cloudScoreRow.Get()})
        if (row) row->SetActive(!unreadable);
    const auto& p = cloud->previewData;
    if (view.cloudCaption) view.cloudCaption->text = unreadable ? std::string() : p.titleText;
    // A date that is not a full valid time stamp shows no digits at all,
    // rather than digits cut out of the wrong places.
    const auto date = DateText::ParseStamp(p.savedDate);
    if (view.cloudDateRow) view.cloudDateRow->SetActive(!unreadable && date.has_value());
    // Captions and row visibility are already set by now, so they are right even when there are no
    // digit images to draw with.
    if (!digits || unreadable) return;
    if (date) {
        // The year starts at the thousands place and the other parts at the tens place, so year
        // 2024 takes four slots and month 7 two.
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

// Prepares the store, signs in, reads the preview and then either opens the comparison window or
// backs up at once. Each exit after preventTouch goes up takes it down again; a new co_return has
// to do the same or it would stay active.
engine::Flow<> CloudWindowsController::ProcessSave() {
    CloudDataManager* cloud = Cloud();
    if (!cloud) co_return;
    engine::PersistentStore& store = App().Store();
    view.preventTouch->SetActive(true);
    PlayTap();
    // Stored before the backup text is built, because the text is made from the store and a later
    // preview takes the copy's caption from this key.
    store.SetString(SaveDataKey::TitleText, Caption());
    // An absent counter would leave an empty element in the text, so absent and negative counts
    // become 0: -1 turns into 0, while 3 stays 3.
    for (auto key : {SaveDataKey::RemainingPlayNumberOfItem0, SaveDataKey::RemainingPlayNumberOfItem1,
                     SaveDataKey::RemainingPlayNumberOfItem2, SaveDataKey::RemainingPlayNumberOfItem3,
                     SaveDataKey::RemainingPlayNumberOfItem4, SaveDataKey::RemainingPlayNumberOfItem5})
        if (!store.HasKey(key) || store.GetInt(key) < 0) store.SetInt(key, 0);
    store.Save();

    if (!cloud->hasInternetConnection()) {
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    // The sign-in is asked for only when the player is not signed in yet, as the right side of &&
    // is not run otherwise.
    if (!cloud->isAuthed() && !co_await SignIn()) {
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    co_await cloud->existCloudSaveData();
    // A copy that was read but cannot be restored is shown as such: the
    // backup may replace it after the confirmation.
    if (!cloud->previewSucceeded && !cloud->previewRefused) {
        // Without a fresh preview the comparison would rest on old numbers.
        ShowCloudDialogServerFailure();
        view.preventTouch->SetActive(false);
        co_return;
    }
    if (cloud->previewRefused || cloud->previewData.existData) {
        // The side that is copied from goes on top and the side that would be replaced goes below;
        // the restore window has the two the other way round.
        Place(view.localData, view.saveTop);
        Place(view.cloudData, view.saveBottom);
        UpdateCloudWindow();
        view.cloudSaveWindow->SetActive(true);
        // The flow ends here with the window open, and touches have to work again for it. The next
        // step is a flow of its own, started by one of the window's buttons.
        view.preventTouch->SetActive(false);
        store.Save();
        co_return;
    }
    co_await cloud->SaveToCloud();
    if (cloud->mCloudSaveResult == Status::SUCCESS)
        ShowToastSave();
    else
        ShowCloudDialogServerFailure();
    store.Save();
    view.preventTouch->SetActive(false);
}

// Shared by the window's save button and the popup's Yes. The connection is tested again because
// any amount of time may have passed while the window was open.
engine::Flow<> CloudWindowsController::OverwriteSaveSteps() {
    CloudDataManager* cloud = Cloud();
    if (!cloud) co_return;
    if (!cloud->hasInternetConnection()) {
        ShowCloudDialogServerFailure();
        co_return;
    }
    co_await cloud->SaveToCloud();
    if (cloud->mCloudSaveResult == Status::SUCCESS) {
        // Closed without the cancel sound. After a failure the window stays open under the dialog
        // until OK closes both.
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
    const bool unreadable = cloud && cloud->previewRefused;
    if (unreadable || isCloudDataHigherThanLocal()) {
        if (view.savePopupMessage)
            view.savePopupMessage->text =
                unreadable ? CloudWindowsView::kUnreadableQuestion : CloudWindowsView::kCloudAheadQuestion;
        view.popupOverwriteSave->SetActive(true);
    } else {
        co_await OverwriteSaveSteps();
    }
    // Opening the popup does not wait for its answer, so in that case this runs straight away; Yes
    // starts its own flow.
    SetButtons({view.saveWindowSaveTouchPanel, view.saveWindowCancelTouchPanel}, true);
}

engine::Flow<> CloudWindowsController::ProcessOverwriteSaveYesButton() {
    PlayTap();
    SetButtons({view.savePopupYesTouchPanel, view.savePopupNoTouchPanel}, false);
    co_await OverwriteSaveSteps();
    SetButtons({view.savePopupYesTouchPanel, view.savePopupNoTouchPanel}, true);
}

// Follows the same path as ProcessSave up to the preview, but changes no values in the store:
// nothing is restored before a button in the window is tapped.
engine::Flow<> CloudWindowsController::ProcessLoad() {
    CloudDataManager* cloud = Cloud();
    if (!cloud) co_return;
    engine::PersistentStore& store = App().Store();
    view.preventTouch->SetActive(true);
    PlayTap();
    // Writes out what is pending before the slow network steps begin.
    store.Save();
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
    co_await cloud->existCloudSaveData();
    if (!cloud->previewSucceeded) {
        ShowCloudDialogServerFailure();
    } else if (cloud->previewData.existData) {
        Place(view.cloudData, view.loadTop);
        Place(view.localData, view.loadBottom);
        UpdateCloudWindow();
        view.cloudLoadWindow->SetActive(true);
        store.Save();
    } else {
        ShowCloudDialogDataNotFound();
    }
    view.preventTouch->SetActive(false);
}

// Runs after the restored data is in the store. The host's set-up is awaited first and refreshHost
// comes last, so the host redraws after titles, items and the window have caught up. Both hooks
// are optional.
engine::Flow<> CloudWindowsController::DataSetupAfterRestore() {
    // The host screen's one data set-up, as at its start (the clamp of a rank
    // beyond the shipped ones included), so that everything it shows comes
    // from the restored store.
    if (hostDataSetup) co_await hostDataSetup();
    engine::Application& app = App();
    if (TitleName* titles = TitleName::Instance(app)) titles->SetTitleNames();
    if (ItemData* items = ItemData::Instance(app)) items->Load();
    UpdateCloudWindow();
    if (refreshHost) refreshHost();
}

engine::Flow<> CloudWindowsController::OverwriteLoadSteps() {
    CloudDataManager* cloud = Cloud();
    if (!cloud) co_return;
    if (!cloud->hasInternetConnection()) {
        ShowCloudDialogServerFailure();
        co_return;
    }
    co_await cloud->LoadFromCloud();
    if (cloud->mCloudSaveResult != Status::SUCCESS) {
        if (cloud->loadFoundNoData)
            ShowCloudDialogDataNotFound();
        else
            ShowCloudDialogServerFailure();
        co_return;
    }
    engine::PersistentStore& store = App().Store();
    // The caption and the drop-down follow the restored store (the
    // preview's copy may be older than what was just read).
    co_await DataSetupAfterRestore();
    // LoadFromCloud restores and saves the data without these two stamps, so they are written here
    // and need a save of their own.
    store.SetString(SaveDataKey::CloudLoadedDate, DateText::Now(App().GetClock()));
    store.SetString(SaveDataKey::LoadedVersion, App().VersionText());
    store.Save();
    CloseCloudLoadWindow(false);
    ShowToastLoad();
}

engine::Flow<> CloudWindowsController::ProcessOverwriteLoad() {
    PlayTap();
    SetButtons({view.loadWindowLoadTouchPanel, view.loadWindowCancelTouchPanel}, false);
    // Asks only when the device is ahead in some number, which a restore would lose. With equal
    // numbers on both sides the restore starts at once.
    if (isLocalDataHigherThanCloud()) {
        view.popupOverwriteLoad->SetActive(true);
    } else {
        co_await OverwriteLoadSteps();
    }
    SetButtons({view.loadWindowLoadTouchPanel, view.loadWindowCancelTouchPanel}, true);
}

engine::Flow<> CloudWindowsController::ProcessOverwriteLoadYesButton() {
    PlayTap();
    // The flow is not told which popup was tapped, so it locks the buttons of both. The list and
    // its array live in the flow's frame and last across the await, but they hold plain pointers,
    // so the buttons themselves have to outlive the restore.
    const auto buttons = {view.initPopupLoadTouchPanel.Get(), view.initPopupCancelTouchPanel.Get(),
                          view.loadPopupYesTouchPanel.Get(), view.loadPopupNoTouchPanel.Get()};
    SetButtons(buttons, false);
    co_await OverwriteLoadSteps();
    // Runs whether the restore worked or not, and changes nothing for the popup when the tap came
    // from the restore window.
    view.initCloudDataPopup->SetActive(false);
    if (view.textCloud) view.textCloud->SetActive(true);
    SetButtons(buttons, true);
}

// Judges the last preview without reading a new one, so existCloudSaveData has to have ended
// first. A stored "Init" or "CloudSavedDate" is enough to rule the offer out.
bool CloudWindowsController::OffersFirstStartCopy(engine::Application& app) {
    CloudDataManager* cloud = CloudDataManager::Instance(app);
    if (!cloud) return false;
    const auto& store = app.Store();
    return cloud->isAuthed() && !store.HasKey(SaveDataKey::Init) && !store.HasKey(SaveDataKey::CloudSavedDate) &&
           cloud->previewSucceeded && cloud->previewData.existData && store.GetInt(SaveDataKey::TotalClear) <= 0;
}

// Has nothing to wait for: the answer comes from the store and the preview already in memory.
engine::Flow<bool> CloudWindowsController::isFirstLogin() { co_return OffersFirstStartCopy(App()); }

void CloudWindowsController::ShowInitCloudDataPopup() {
    CloudDataManager* cloud = Cloud();
    if (!cloud) return;
    if (view.localCaption) view.localCaption->text = Caption();
    if (view.cloudCaption) view.cloudCaption->text = cloud->previewData.titleText;
    // Borrows the one cloud panel; ProcessSave or ProcessLoad moves it back out when a comparison
    // window opens.
    Place(view.cloudData, view.initSlot);
    view.initCloudDataPopup->SetActive(true);
    if (view.textCloud) view.textCloud->SetActive(false);
    engine::PersistentStore& store = App().Store();
    store.SetInt(SaveDataKey::Init, 1);
    store.Save();  // the offer is made once, even when the run ends now
}

// Asks for a sign-in only while "Init" is not stored, then reads the preview and may offer the
// copy.
engine::Flow<> CloudWindowsController::StartUp() {
    CloudDataManager* cloud = Cloud();
    if (!cloud) co_return;
    engine::PersistentStore& store = App().Store();
    if (!store.HasKey(SaveDataKey::Init) && !cloud->isAuthed() && !co_await SignIn()) {
        // A failed sign-in stores "Init", so later starts neither ask again nor offer a copy.
        // After a successful one the key stays absent until the popup is shown, so a player
        // without a copy can still be offered one at a later start.
        store.SetInt(SaveDataKey::Init, 1);
        store.Save();
    }
    co_await cloud->existCloudSaveData();
    UpdateCloudWindow();
    // A copy without a backup date is not offered, even when the other conditions hold.
    if (co_await isFirstLogin() && !cloud->previewData.savedDate.empty()) ShowInitCloudDataPopup();
}

}  // namespace zanbel
