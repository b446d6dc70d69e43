#pragma once
#include <functional>
#include <string>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "home/CloudWindowsView.h"
#include "home/HomeManagers.h"

namespace engine {
class Application;
class PersistentStore;
}

namespace zanbel {

class CloudDataManager;

// The home screen's cloud flows: the backup and restore buttons, their
// windows and confirmations, the first-start offer, the dialogs and toasts.
// The screen that hosts it tells it how to read its title caption and what
// to redraw after a restore.
class CloudWindowsController : public engine::Component, public engine::ViewOwner {
public:
    using View = CloudWindowsView;
    CloudWindowsView view;
    const engine::View& GetView() const override { return view; }

    // Set by the host screen. None: the caption is read from the store.
    std::function<std::string()> titleCaption;
    // The host's data set-up, run again after a restore.
    std::function<engine::Flow<>()> hostDataSetup;
    // Redraws what the host shows from the store (after a restore).
    std::function<void()> refreshHost;

    // Places a controller with its view under `parent` (drawn above the
    // parent's earlier children).
    static CloudWindowsController& AddTo(engine::Node& parent);
    void OnViewBuilt();

    // The caption the title drop-down shows for the stored titles and choice:
    // the non-empty titles of the human, woman, monster and monk families in
    // that order, the stored index clamped onto them.
    static std::string StoredTitleCaption(const engine::PersistentStore& store);

    // The menu's buttons.
    void PlayDataBackupButton();
    void PlayDataTransferButton();
    void OnClickOverwriteSaveButton();
    void OnClickOverwriteSaveYesButton();
    void OnClickOverwriteLoadButton();
    void OnClickOverwriteLoadYesButton();
    void CloseCloudSaveWindow(bool useSE);
    void CloseCloudLoadWindow(bool useSE);
    void OnClickInitCloudDataPopupCloseButton();
    void OnClickCloudDialogOkButton();

    engine::Flow<> ProcessSave();
    engine::Flow<> ProcessLoad();
    engine::Flow<> ProcessOverwriteSave();
    engine::Flow<> ProcessOverwriteSaveYesButton();
    engine::Flow<> ProcessOverwriteLoad();
    engine::Flow<> ProcessOverwriteLoadYesButton();

    // The end of the home screen's start: signs in at a first start, reads the
    // preview silently, draws the panels and offers a cloud copy once.
    engine::Flow<> StartUp();
    // True at a first start with a cloud copy to offer.
    engine::Flow<bool> isFirstLogin();
    static bool OffersFirstStartCopy(engine::Application& app);
    void ShowInitCloudDataPopup();

    void UpdateCloudWindow();
    void ShowCloudDialog(const std::string& dialogObjectName);
    void ShowCloudDialogServerFailure() { ShowCloudDialog("DialogServerFailure"); }
    void ShowCloudDialogDataNotFound() { ShowCloudDialog("DialogDataNotFound"); }
    void CloseCloudDialogWIndow();
    void ShowToastSave();
    void ShowToastLoad();

    bool isCloudDataHigherThanLocal() const;
    bool isLocalDataHigherThanCloud() const;

private:
    CloudDataManager* Cloud() const;
    std::string Caption() const;
    void PlayTap();
    void PlayCancel();
    void Place(engine::Node* panel, engine::Node* slot);
    void SetButtons(std::initializer_list<engine::Button*> buttons, bool interactable);
    engine::Flow<bool> SignIn();
    engine::Flow<> OverwriteSaveSteps();
    engine::Flow<> OverwriteLoadSteps();
    engine::Flow<> DataSetupAfterRestore();
    engine::Flow<> showToastCOR(engine::Node* plate, double duration);

    engine::FlowHandle toastFlow_;
    HomeManagers m_;
};

}  // namespace zanbel
