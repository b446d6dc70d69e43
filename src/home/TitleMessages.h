#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Flow.h"
#include "engine/storage/PersistentStore.h"

namespace engine {
class Component;
class Image;
}  // namespace engine

namespace zanbel {

struct HomeManagers;
struct TitleView;

// What the home screen tells the player in passing: its message dialog (the
// update notice, the storage problems), the toast and the update check.
// The screen's controller holds it; its flows run under the controller.
class TitleMessages {
public:
    // `closeDialog` closes every dialog of the screen (its own and the cloud
    // layer's); `noticeMayShow` says whether a storage notice may show now.
    TitleMessages(engine::Component& host, TitleView& view, const HomeManagers& managers,
                  std::function<void()> closeDialog, std::function<bool()> noticeMayShow);

    // Shows the dialog with the named message and the named button row.
    void ShowCloudDialog(const std::string& dialogObjectName, const std::string& buttonObjectName);
    void ShowDialogUpdateFound() { ShowCloudDialog("DialogUpdateFound", "UpdateCloseButton"); }
    // Hides the dialog's messages and buttons, and the dialog.
    void CloseDialog();
    void OnClickDialogOpenUpdatePageButton();

    engine::Flow<> showToastCOR(engine::Image* image, engine::Image* plate, float duration);
    // A toast with these words (feedback for a share tap).
    void ShowToastMessage(const std::string& words);

    // Asks for the remote settings and shows the update notice once when a
    // newer version is out.
    engine::Flow<> ProcessCheckUpdate();
    // The storage problems the store has for the player, one dialog each,
    // shown before the update notice and the first-start offer; later ones
    // (a save that failed) as soon as no other window is up.
    engine::Flow<> ShowStorageNotices();
    void ShowNextStorageNotice();

private:
    engine::Component& host_;
    TitleView& view_;
    const HomeManagers& m_;
    std::function<void()> closeDialog_;
    std::function<bool()> noticeMayShow_;
    std::vector<engine::StorageNotice> storageNotices_;
    engine::FlowHandle toastFlow_;
};

}  // namespace zanbel
