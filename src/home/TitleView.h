#pragma once
#include <functional>

#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/View.h"

namespace zanbel {

class AchievementWindow;
class DeleteDataWindow;
class ItemGetPopup;
class ItemWindow;
class RankingDialog;
class VolumeSlider;

// The settings window's account rows and the transfer windows. Their own
// view: declared only with a game server, so never counted as unbound.
struct AccountView : engine::View {
    engine::Handle<engine::InputField> nameField{this, "nameField"};
    engine::Handle<engine::Button> nameSubmit{this, "nameSubmit"};
    engine::Handle<engine::Text> nameStatus{this, "nameStatus"};
    engine::Handle<engine::Button> transferIssueButton{this, "transferIssueButton"};
    engine::Handle<engine::Button> transferRedeemButton{this, "transferRedeemButton"};
    engine::Handle<engine::Node> issueWindow{this, "issueWindow"};
    engine::Handle<engine::Node> issueAsk{this, "issueAsk"};
    engine::Handle<engine::InputField> issuePassword{this, "issuePassword"};
    engine::Handle<engine::Text> issueStatus{this, "issueStatus"};
    engine::Handle<engine::Button> issueSubmit{this, "issueSubmit"};
    engine::Handle<engine::Button> issueCancel{this, "issueCancel"};
    engine::Handle<engine::Node> issueShown{this, "issueShown"};
    engine::Handle<engine::Text> issueCode{this, "issueCode"};
    engine::Handle<engine::Text> issueExpiry{this, "issueExpiry"};
    engine::Handle<engine::Text> issueCopyStatus{this, "issueCopyStatus"};
    engine::Handle<engine::Button> issueCopy{this, "issueCopy"};
    engine::Handle<engine::Button> issueClose{this, "issueClose"};
    engine::Handle<engine::Node> redeemWindow{this, "redeemWindow"};
    engine::Handle<engine::Node> redeemAsk{this, "redeemAsk"};
    engine::Handle<engine::InputField> redeemCode{this, "redeemCode"};
    engine::Handle<engine::InputField> redeemPassword{this, "redeemPassword"};
    engine::Handle<engine::Text> redeemStatus{this, "redeemStatus"};
    engine::Handle<engine::Button> redeemSubmit{this, "redeemSubmit"};
    engine::Handle<engine::Button> redeemCancel{this, "redeemCancel"};
    engine::Handle<engine::Node> redeemDone{this, "redeemDone"};
    engine::Handle<engine::Text> redeemDoneText{this, "redeemDoneText"};
    engine::Handle<engine::Button> redeemRestore{this, "redeemRestore"};
    engine::Handle<engine::Button> redeemLater{this, "redeemLater"};
};

// The home screen's nodes that its controller drives: the screen itself
// (TitleView.cpp), its menu windows (TitleWindowsView.cpp) and its dialogs,
// toast and blocker (TitleDialogsView.cpp).
struct TitleView : engine::View {
    // The screen.
    engine::Handle<engine::Node> canvas{this, "canvas"};
    engine::Handle<engine::Text> versionText{this, "versionText"};
    engine::HandleList<engine::Node> itemIcons{this, "itemIcons"};
    engine::Handle<engine::Text> titleCaption{this, "titleCaption"};
    engine::HandleList<engine::Node> totalScore{this, "totalScore"};
    engine::Handle<engine::Button> recordButton{this, "recordButton"};
    engine::Handle<engine::Button> start{this, "start"};
    engine::Handle<engine::Animator> touchText{this, "touchText"};
    engine::Handle<engine::Button> achievementButton{this, "achievementButton"};
    engine::Handle<engine::Button> itemButton{this, "itemButton"};
    engine::Handle<engine::Button> rouletteButton{this, "rouletteButton"};
    engine::Handle<engine::Animator> rouletteAnimator{this, "rouletteAnimator"};
    engine::Handle<engine::Button> rankingButton{this, "rankingButton"};
    engine::Handle<engine::Button> backupButton{this, "backupButton"};
    engine::Handle<engine::Button> restoreButton{this, "restoreButton"};
    engine::Handle<engine::Button> optionButton{this, "optionButton"};
    engine::Handle<engine::Button> creditButton{this, "creditButton"};

    // The settings window.
    engine::Handle<engine::Node> optionWindow{this, "optionWindow"};
    engine::Handle<engine::Button> bgmOn{this, "bgmOn"};
    engine::Handle<engine::Button> bgmOff{this, "bgmOff"};
    engine::Handle<engine::Button> seOn{this, "seOn"};
    engine::Handle<engine::Button> seOff{this, "seOff"};
    engine::Handle<VolumeSlider> bgmVolume{this, "bgmVolume"};
    engine::Handle<VolumeSlider> seVolume{this, "seVolume"};
    engine::Handle<engine::Toggle> largeText{this, "largeText"};
    engine::Handle<engine::Toggle> furigana{this, "furigana"};
    engine::Handle<engine::Button> deleteButton{this, "deleteButton"};
    engine::Handle<engine::Button> optionClose{this, "optionClose"};
    // The account part of the settings window and its two transfer windows,
    // declared only when a game server is configured (AccountSettings).
    bool serverAccount = false;
    AccountView account;

    // The record window.
    engine::Handle<engine::Node> resultWindow{this, "resultWindow"};
    engine::HandleList<engine::Node> achievementRank{this, "achievementRank"};
    engine::HandleList<engine::Node> totalClear{this, "totalClear"};
    engine::HandleList<engine::Node> totalCorrect{this, "totalCorrect"};
    engine::HandleList<engine::Node> recordScore{this, "recordScore"};
    engine::Handle<engine::Dropdown> titleDropdown{this, "titleDropdown"};
    engine::Handle<engine::Text> dropdownCaption{this, "dropdownCaption"};
    engine::Handle<engine::Node> shareObject{this, "shareObject"};
    engine::Handle<engine::Node> screenCapture{this, "screenCapture"};
    engine::Handle<engine::Button> shareLine{this, "shareLine"};
    engine::Handle<engine::Button> shareTwitter{this, "shareTwitter"};
    engine::Handle<engine::Button> shareInstagram{this, "shareInstagram"};
    engine::Handle<engine::Button> resultClose{this, "resultClose"};

    // The quit window and the credits.
    engine::Handle<engine::Node> appQuitWindow{this, "appQuitWindow"};
    engine::Handle<engine::Button> quitYes{this, "quitYes"};
    engine::Handle<engine::Button> quitNo{this, "quitNo"};
    engine::Handle<engine::Node> creditMainWindow{this, "creditMainWindow"};
    engine::Handle<engine::Node> webViewHolder{this, "webViewHolder"};
    engine::Handle<engine::Text> creditStatus{this, "creditStatus"};
    engine::Handle<engine::ScrollView> creditScroll{this, "creditScroll"};
    engine::Handle<engine::Text> creditText{this, "creditText"};
    engine::Handle<engine::Button> creditWeb{this, "creditWeb"};
    engine::Handle<engine::Button> creditClose{this, "creditClose"};

    // The achievements window (its pages are its own) and the gallery.
    engine::Handle<AchievementWindow> achievementWindow{this, "achievementWindow"};
    engine::Handle<engine::Button> illustrationButton{this, "illustrationButton"};

    // The item window and the item-got popup.
    engine::Handle<ItemWindow> itemWindow{this, "itemWindow"};
    engine::Handle<engine::Button> itemCloseButton{this, "itemCloseButton"};
    engine::Handle<ItemGetPopup> itemGetPopup{this, "itemGetPopup"};
    engine::Handle<engine::Button> itemGetClose{this, "itemGetClose"};

    // The ranking dialog, the update dialog, the toast, the deletion window
    // and the blocker. The cloud backup's windows are its own (CloudWindowsView).
    engine::Handle<RankingDialog> rankingDialog{this, "rankingDialog"};
    engine::Handle<engine::Node> dialogWindow{this, "dialogWindow"};
    engine::Handle<engine::Node> dialogMessages{this, "dialogMessages"};
    // The dialog's button rows, one shown per message ("OkButton", "UpdateCloseButton").
    engine::Handle<engine::Node> dialogButtons{this, "dialogButtons"};
    engine::Handle<engine::Button> dialogOk{this, "dialogOk"};
    engine::Handle<engine::Text> storageMessage{this, "storageMessage"};
    engine::Handle<engine::Button> updateClose{this, "updateClose"};
    engine::Handle<engine::Button> updateOpen{this, "updateOpen"};
    engine::Handle<engine::Node> toast{this, "toast"};
    engine::Handle<engine::Image> toastCloudSaveAndroid{this, "toastCloudSaveAndroid"};
    engine::Handle<engine::Image> toasSavePlate{this, "toasSavePlate"};
    engine::Handle<engine::Image> toastCloudLoad{this, "toastCloudLoad"};
    engine::Handle<engine::Image> toastLoadPlate{this, "toastLoadPlate"};
    engine::Handle<engine::Image> toastMessage{this, "toastMessage"};
    engine::Handle<engine::Image> toastMessagePlate{this, "toastMessagePlate"};
    engine::Handle<DeleteDataWindow> deleteDataWindow{this, "deleteDataWindow"};
    engine::Handle<engine::Node> preventTouch{this, "preventTouch"};

    // Declares the screen under the scene root and binds every handle.
    static void Build(engine::Node& root, TitleView& view);
    // Runs `action` on each click of the button (none when it is not bound).
    static void OnClick(const engine::Handle<engine::Button>& button, std::function<void()> action) {
        if (button) button->onClick.AddListener(std::move(action));
    }
};

namespace titleviews {
using engine::layout::Decl;
// The pieces of TitleView::Build in their own files.
Decl OptionWindowDecl(TitleView& v);
// The settings window's account rows, and the transfer windows (AccountWindowsView.cpp).
Decl AccountRowsDecl(TitleView& v);
float AccountRowsHeight();
Decl IssueWindowDecl(TitleView& v);
Decl RedeemWindowDecl(TitleView& v);
Decl ResultWindowDecl(TitleView& v);
Decl QuitWindowDecl(TitleView& v);
Decl CreditWindowDecl(TitleView& v);
Decl DialogWindowDecl(TitleView& v);
Decl ToastDecl(TitleView& v);
// A window: a dim backdrop that takes every tap, a rounded panel of the
// given height in the middle with a heading, `body` below it.
Decl Window(std::string name, const std::string& heading, float height, Decl body);
// A round button: the drawn icon "UI/Menu/<icon>" and a caption below it.
Decl RoundButton(std::string name, const std::string& icon, const std::string& caption);
}  // namespace titleviews

}  // namespace zanbel
