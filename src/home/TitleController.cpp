/*
 * Wires the home screen's widgets to the parts that do the work, and drives those parts from frame
 * to frame. OnViewBuilt connects the buttons and adds the achievement, cloud and share components,
 * Start loads the sounds and begins the start-up flow, and Update shows storage notices and
 * handles the back key.
 */
#include "home/TitleController.h"

#include "app/SNSShare.h"
#include "engine/audio/ClipCache.h"
#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "home/CloudWindowsController.h"
#include "home/DeleteDataWindow.h"
#include "result/AchievementController.h"
#include "result/AchievementWindow.h"
#include "app/RankingDialog.h"
#include "home/VolumeSlider.h"
#include "items/ItemGetPopup.h"
#include "items/ItemWindow.h"
#include "result/ResultDropdown.h"

namespace zanbel {

void TitleController::OnViewBuilt() {
    m_ = HomeManagers::Of(App(), "TitleController");
    // The settings, the record window and the item-gain popup listen to their own widgets.
    settings_.Listen();
    record_.Listen();
    items_.Listen();
    auto click = &TitleView::OnClick;
    click(view_.start, [this] { CheckLoadLoadScenes(); });
    click(view_.achievementButton, [this] { ShowAchievementWindow(); });
    click(view_.illustrationButton, [this] { GoToIllustrationScene(); });
    click(view_.itemButton, [this] { ItemButton(); });
    click(view_.itemCloseButton, [this] { ItemCloseButton(); });
    click(view_.rouletteButton, [this] { OnClickRouletteButton(); });
    click(view_.rankingButton, [this] { OnClickRankingButton(); });
    click(view_.backupButton, [this] { PlayDataBackupButton(); });
    click(view_.restoreButton, [this] { PlayDataTransferButton(); });
    click(view_.deleteButton, [this] { OnClickDeleteButton(); });
    click(view_.dialogOk, [this] { OnClickCloudDialogOkButton(); });
    click(view_.updateClose, [this] { OnClickDialogCloseButton(); });
    click(view_.updateOpen, [this] { messages_.OnClickDialogOpenUpdatePageButton(); });
    achievements_ = &GetNode().AddComponent<AchievementController>();
    view_.achievementWindow->controller = achievements_.Get();
    // The cloud backup's windows, above the screen's own.
    CloudWindowsController& cloud = CloudWindowsController::AddTo(GetNode());
    cloud.hostDataSetup = [this] { return DataSetup(); };
    cloud.refreshHost = [this] { RefreshAfterRestore(); };
    cloud.titleCaption = [this] { return view_.titleCaption->text; };
    // covers_ holds a reference to cloud_, so from here on the cloud windows count as covers too.
    cloud_ = &cloud;
    // The type travels as a plain int and DeleteData casts it to DataDeletion::Kind, so the two
    // enums must keep the same numbering.
    view_.deleteDataWindow->popup->deleter = [this](DeleteDataWindow::DeleteType t) {
        return DeleteData(static_cast<int>(t));
    };
    share_ = &GetNode().AddComponent<SNSShare>();
    share_->onShareFinished = [this](bool shared) {
        messages_.ShowToastMessage(shared ? "シェアの画面を開きました" : "シェアできませんでした");
    };
    record_.SetFiller(GetNode().AddComponent<ResultDropdown>());
    record_.SetShare(*share_);
    // Comes last because the three components handed over are created above.
    startUp_.SetComponents({*share_, *achievements_, cloud});
}

void TitleController::Start() {
    engine::Application& app = App();
    auto* clips = app.TryService<engine::ClipCache>();
    // Without a clip cache both clips stay null, and the start-up below still runs with a null
    // clip.
    if (clips) {
        audioClips.useskill = clips->Load("Sounds/SE/UseSkill");
        audioClips.useItem = clips->Load("Sounds/SE/UseItem");
        items_.SetItemSound(audioClips.useskill);
    }
    StartFlow(startUp_.StartUp(audioClips.useItem));
}

// A member of the controller, so that the set-up a restore awaits stops with the screen.
engine::Flow<> TitleController::DataSetup() { co_await startUp_.DataSetup(); }

void TitleController::Update() {
    // Notices wait for the end of the start-up.
    if (startUp_.Over()) messages_.ShowNextStorageNotice();
    // Called every frame, not only on a back press. The result is taken before the key is handled,
    // so a press that folds the title list does not also ask to quit.
    const bool listWasOpen = record_.FollowTitleList();
    if (App().GetInput().BackPressed()) settings_.OnBackKey(listWasOpen, [this] { return QuitWindowCovered(); });
}

}  // namespace zanbel
