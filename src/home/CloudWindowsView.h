#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/View.h"

namespace zanbel {

// The cloud backup's windows on the home screen: the backup and restore
// windows, each comparing the local data with the cloud copy, their overwrite
// confirmations, the first-start offer of a cloud copy, the message dialog,
// the two toasts and the touch blocker used while a request is out.
//
// The local and the cloud panel are one node each that the controller moves
// into the window it opens (the backup window shows the local data above the
// cloud copy, the restore window the other way round, the first-start offer
// the cloud copy only); each window has a "Top" and a "Bottom" slot for them.
struct CloudWindowsView : engine::View {
    engine::Handle<engine::Node> preventTouch{this, "preventTouch"};

    engine::Handle<engine::Node> cloudSaveWindow{this, "cloudSaveWindow"};
    engine::Handle<engine::Node> saveTop{this, "saveTop"};
    engine::Handle<engine::Node> saveBottom{this, "saveBottom"};
    engine::Handle<engine::Button> saveWindowSaveTouchPanel{this, "saveWindowSaveTouchPanel"};
    engine::Handle<engine::Button> saveWindowCancelTouchPanel{this, "saveWindowCancelTouchPanel"};
    engine::Handle<engine::Node> popupOverwriteSave{this, "popupOverwriteSave"};
    engine::Handle<engine::Text> savePopupMessage{this, "savePopupMessage"};
    engine::Handle<engine::Button> savePopupYesTouchPanel{this, "savePopupYesTouchPanel"};
    engine::Handle<engine::Button> savePopupNoTouchPanel{this, "savePopupNoTouchPanel"};

    engine::Handle<engine::Node> cloudLoadWindow{this, "cloudLoadWindow"};
    engine::Handle<engine::Node> loadTop{this, "loadTop"};
    engine::Handle<engine::Node> loadBottom{this, "loadBottom"};
    engine::Handle<engine::Button> loadWindowLoadTouchPanel{this, "loadWindowLoadTouchPanel"};
    engine::Handle<engine::Button> loadWindowCancelTouchPanel{this, "loadWindowCancelTouchPanel"};
    engine::Handle<engine::Node> popupOverwriteLoad{this, "popupOverwriteLoad"};
    engine::Handle<engine::Button> loadPopupYesTouchPanel{this, "loadPopupYesTouchPanel"};
    engine::Handle<engine::Button> loadPopupNoTouchPanel{this, "loadPopupNoTouchPanel"};

    engine::Handle<engine::Node> initCloudDataPopup{this, "initCloudDataPopup"};
    engine::Handle<engine::Node> initSlot{this, "initSlot"};
    engine::Handle<engine::Button> initPopupLoadTouchPanel{this, "initPopupLoadTouchPanel"};
    engine::Handle<engine::Button> initPopupCancelTouchPanel{this, "initPopupCancelTouchPanel"};

    // The local panel.
    engine::Handle<engine::Node> localData{this, "localData"};
    engine::Handle<engine::Text> localCaption{this, "localCaption"};
    engine::HandleList<engine::Node> localClear{this, "localClear"};
    engine::HandleList<engine::Node> localCorrect{this, "localCorrect"};
    engine::HandleList<engine::Node> localScore{this, "localScore"};

    // The cloud panel; its date row is hidden when the copy has no valid date.
    // A copy that cannot be read shows "読み込めません" in place of its date
    // and numbers.
    engine::Handle<engine::Node> cloudData{this, "cloudData"};
    engine::Handle<engine::Node> cloudUnreadable{this, "cloudUnreadable"};
    engine::Handle<engine::Node> cloudClearRow{this, "cloudClearRow"};
    engine::Handle<engine::Node> cloudCorrectRow{this, "cloudCorrectRow"};
    engine::Handle<engine::Node> cloudScoreRow{this, "cloudScoreRow"};
    engine::Handle<engine::Node> textCloud{this, "textCloud"};
    engine::Handle<engine::Text> cloudCaption{this, "cloudCaption"};
    engine::Handle<engine::Node> cloudDateRow{this, "cloudDateRow"};
    engine::HandleList<engine::Node> cloudYear{this, "cloudYear"};
    engine::HandleList<engine::Node> cloudMonth{this, "cloudMonth"};
    engine::HandleList<engine::Node> cloudDay{this, "cloudDay"};
    engine::HandleList<engine::Node> cloudHour{this, "cloudHour"};
    engine::HandleList<engine::Node> cloudMinute{this, "cloudMinute"};
    engine::HandleList<engine::Node> cloudSecond{this, "cloudSecond"};
    engine::HandleList<engine::Node> cloudClear{this, "cloudClear"};
    engine::HandleList<engine::Node> cloudCorrect{this, "cloudCorrect"};
    engine::HandleList<engine::Node> cloudScore{this, "cloudScore"};

    // The message dialog: "DialogMessages/<name>" is the message shown.
    engine::Handle<engine::Node> dialogWindow{this, "dialogWindow"};
    engine::Handle<engine::Node> dialogMessages{this, "dialogMessages"};
    engine::Handle<engine::Button> okButton{this, "okButton"};

    // The toasts.
    engine::Handle<engine::Node> toast{this, "toast"};
    engine::Handle<engine::Node> toasSavePlate{this, "toasSavePlate"};
    engine::Handle<engine::Node> toastLoadPlate{this, "toastLoadPlate"};

    // The backup confirmation's two questions.
    static constexpr const char* kCloudAheadQuestion = "クラウドのデータのほうが進んでいます。上書きしてバックアップしますか？";
    static constexpr const char* kUnreadableQuestion = "クラウドのデータは読み込めません。上書きしてバックアップしますか？";

    static void Build(engine::Node& root, CloudWindowsView& view);
};

}  // namespace zanbel
