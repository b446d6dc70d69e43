/*
 * Builds the whole cloud layer of the home screen as one tree of layout descriptions and hands it
 * to the engine in a single step at the end. Small helpers make the repeated shapes (digit rows,
 * data panels, modals, button rows, toasts), and Build combines them into two windows, a
 * first-start offer, a message dialog, toasts and a cover. Along the way handles in the view are
 * bound to the nodes that code outside has to reach. There is one local and one cloud data panel
 * for all windows; both start in the save window, while the load window and the offer hold only
 * bound slots for them. The windows, popups, dialog, toasts and cover start inactive, so nothing
 * shows until a controller switches it on.
 */
#include "home/CloudWindowsView.h"

#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"

namespace zanbel {

using namespace engine::layout;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

// One margin is left free on each side of the canvas.
constexpr float kWindowWidth = engine::kCanvasWidth - 2 * theme::Margin;
// The rows of a panel fill this height exactly: 48 padding, two 60 high labels, a 64 high date
// line, three 76 high count rows and five gaps of 12 make 520. Adding or resizing a row means
// changing this value too.
constexpr float kDataHeight = 520;   // one data panel, and each window's slot for one
constexpr float kPopupWidth = 840;
constexpr float kDigitW = 52, kDigitH = 76;
constexpr float kDateW = 34, kDateH = 52;

// Styles in Ink are for text on the popups' own panels; those in OnDark are for text on the
// coloured data panels and the toast plates.
const TextStyle kPopupTitle{theme::TypeQuestion, theme::Ink, true, HAlign::Center, VAlign::Middle};
const TextStyle kMessage{theme::TypeChoice, theme::Ink, false, HAlign::Center, VAlign::Middle};
const TextStyle kPanelHeader{theme::TypeChoice, theme::OnDark, true, HAlign::Left, VAlign::Middle};
const TextStyle kPanelCaption{theme::TypeLabel, theme::OnDark, false, HAlign::Left, VAlign::Middle};
const TextStyle kRowLabel{theme::TypeLabel, theme::OnDark, false, HAlign::Left, VAlign::Middle};
const TextStyle kSeparator{theme::TypeLabel, theme::OnDark, true, HAlign::Center, VAlign::Middle};
const TextStyle kUnreadable{theme::TypeQuestion, theme::OnDark, true, HAlign::Center, VAlign::Middle};
const TextStyle kToast{theme::TypeChoice, theme::OnDark, true, HAlign::Center, VAlign::Middle};

// A template because the digit lists in the view need not share one type. The count caps what can
// be shown: four digits reach 9999, five reach 99999.
template <class List>
Decl Digits(std::string name, int count, float w, float h, List& list) {
    Decl row = widgets::DigitRow(std::move(name), count, w, h);
    // The slots are bound while row is still whole; the return below moves it away.
    widgets::BindSlots(row, list);
    // Centring matters where the row is taller than its digits: date digits are 52 high in a 64
    // high row, which leaves 6 above and 6 below.
    return std::move(row.AnchorY(Align::Center));
}

// Has the height of a date digit, so that slashes and colons share the digits' centre line. With
// an empty text it is a plain gap, as between the day and the hour.
Decl Sep(std::string name, const char* text, float width = 22) {
    return Label(std::move(name), text, kSeparator).Size(width, kDateH).AnchorY(Align::Center);
}

// One "label  digits" line of a data panel.
Decl CountRow(std::string name, const char* label, Decl digits, engine::Handle<engine::Node>* handle = nullptr) {
    Decl row = Row(std::move(name));
    // Only the cloud panel passes a handle, so its rows can be switched off one by one; the local
    // rows stay as they are.
    if (handle) row.Bind(*handle);
    // The growing gap takes the width left over and pushes the digits to the right edge, so the
    // numbers line up whatever their digit count.
    return std::move(row.Height(Px(kDigitH)).Children({
        Label("Label", label, kRowLabel).Width(Px(360)),
        Box("Gap").Width(Grow()),
        std::move(digits),
    }));
}

Decl DataPanel(std::string name, engine::Color colour) {
    return widgets::Panel(std::move(name), colour).Height(Px(kDataHeight));
}

// A full-area dim cover that takes every tap, with a centred panel on it.
Decl Modal(std::string name, float width, std::vector<Decl> content) {
    // The width is set on both the panel and its column, while the height follows the content. A
    // confirmation is therefore as high as its 260 message, one button row, one gap and the two
    // margins.
    return Stack(std::move(name)).Fill().Active(false).With(windowkit::Cover()).Children({
        widgets::Panel("Panel").Width(Px(width)).Height(Fit()).Anchor(Align::Center, Align::Center)
            .With(windowkit::Rise()).Children({
            Column("Content").Width(Px(width)).Height(Fit()).Padding(theme::Margin).Spacing(theme::Gap)
                .Children(std::move(content)),
        }),
    });
}

// The refusal on the left and the action on the right, as in every window
// of the home screen.
Decl ButtonRow(std::string name, Decl left, Decl right) {
    // Both buttons grow, which overrides any width they came with and splits the row evenly after
    // the gap.
    return Row(std::move(name)).Height(Px(theme::ButtonHeight)).Spacing(theme::Gap).Children({
        std::move(left.Width(Grow())),
        std::move(right.Width(Grow())),
    });
}

Decl Button(std::string name, const char* caption, bool primary, engine::Handle<engine::Button>& handle) {
    return std::move(widgets::ActionButton(std::move(name), caption, primary, theme::TypeChoice).Bind(handle));
}

// Takes the message handle as a pointer because it is optional: the save question is bound so its
// text can be replaced, the load question is not. The two buttons and the popup itself are always
// bound.
Decl Confirmation(std::string name, const char* message, engine::Handle<engine::Node>& popup,
                  engine::Handle<engine::Button>& yes, engine::Handle<engine::Button>& no,
                  engine::Handle<engine::Text>* messageHandle = nullptr) {
    return std::move(Modal(std::move(name), kPopupWidth, [&] {
                         // The content is built as a vector in a lambda, run on the spot, because
                         // the message may need an extra Bind before it goes in.
                         std::vector<Decl> c;
                         Decl text = Label("Message", message, kMessage).Height(Px(260));
                         if (messageHandle) text.Bind(*messageHandle);
                         c.push_back(std::move(text));
                         c.push_back(ButtonRow("Buttons", Button("NoButton", "いいえ", false, no),
                                               Button("YesButton", "はい", true, yes)));
                         return c;
                     }())
                         .Bind(popup));
}

// A plate starts inactive inside a stack that is inactive as well, so both have to be switched on
// for a toast to be seen.
Decl Toast(std::string name, const char* text, engine::Handle<engine::Node>& handle) {
    return std::move(Box(std::move(name)).With(windowkit::ToastFace())
                         .Size(kPopupWidth, 140)
                         .Anchor(Align::Center, Align::End)
                         .Active(false)
                         .Bind(handle)
                         .Children({Label("Text", text, kToast).Fill()}));
}

}  // namespace

void CloudWindowsView::Build(engine::Node& root, CloudWindowsView& v) {
    // The empty NoDate box is as high as the cloud panel's date row (52 + 12 = 64), which keeps
    // the three count rows at the same height in both panels.
    Decl local = DataPanel("LocalData", theme::Wood).Bind(v.localData).Children({
        Column("Rows").Fill().Padding(40, 24).Spacing(12).Children({
            Label("Header", "この端末のデータ", kPanelHeader).Height(Px(60)),
            Label("Caption", "", kPanelCaption).Height(Px(60)).Bind(v.localCaption),
            Box("NoDate").Height(Px(kDateH + 12)),
            CountRow("ClearRow", "クリア回数", Digits("Clear", 4, kDigitW, kDigitH, v.localClear)),
            CountRow("CorrectRow", "正解数", Digits("Correct", 5, kDigitW, kDigitH, v.localCorrect)),
            CountRow("ScoreRow", "累計スコア", Digits("Score", 5, kDigitW, kDigitH, v.localScore)),
        }),
    });
    // The date row and the three count rows have handles so they can be hidden while the
    // Unreadable label shows; the label lies over them and does not replace them. Its top padding
    // of 168 skips the header and the caption, leaving 520 - 168 - 24 = 328, just the height of
    // those four rows with their gaps.
    Decl cloud = DataPanel("CloudData", theme::Calm).Bind(v.cloudData).Children({
        Column("Rows").Fill().Padding(40, 24).Spacing(12).Children({
            Label("TextCloud", "クラウドのデータ", kPanelHeader).Height(Px(60)).Bind(v.textCloud),
            Label("Caption", "", kPanelCaption).Height(Px(60)).Bind(v.cloudCaption),
            Row("DateRow").Height(Px(kDateH + 12)).Bind(v.cloudDateRow).Children({
                Label("Label", "保存日時", kRowLabel).Width(Px(200)),
                Digits("Year", 4, kDateW, kDateH, v.cloudYear), Sep("Slash1", "/"),
                Digits("Month", 2, kDateW, kDateH, v.cloudMonth), Sep("Slash2", "/"),
                Digits("Day", 2, kDateW, kDateH, v.cloudDay), Sep("Blank", "", 20),
                Digits("Hour", 2, kDateW, kDateH, v.cloudHour), Sep("Colon1", ":"),
                Digits("Minute", 2, kDateW, kDateH, v.cloudMinute), Sep("Colon2", ":"),
                Digits("Second", 2, kDateW, kDateH, v.cloudSecond),
            }),
            CountRow("ClearRow", "クリア回数", Digits("Clear", 4, kDigitW, kDigitH, v.cloudClear), &v.cloudClearRow),
            CountRow("CorrectRow", "正解数", Digits("Correct", 5, kDigitW, kDigitH, v.cloudCorrect), &v.cloudCorrectRow),
            CountRow("ScoreRow", "累計スコア", Digits("Score", 5, kDigitW, kDigitH, v.cloudScore), &v.cloudScoreRow),
        }),
        // Over the date and the numbers, below the header and the caption.
        Label("Unreadable", "読み込めません", kUnreadable)
            .Fill()
            .Padding({40, 24 + 60 + 12 + 60 + 12, 40, 24})
            .Active(false)
            .Bind(v.cloudUnreadable),
    });

    // Shared frame of the save and load windows. The confirmation is the last child, so it is
    // drawn over the window's panel, and it belongs to the window, yet has its own inactive state:
    // opening the window does not open the question. The panel's height fits its content with no
    // cap here, and the two slots alone take 1040.
    auto window = [&](std::string name, const char* title, engine::Handle<engine::Node>& windowHandle,
                      engine::Handle<engine::Node>& top, engine::Handle<engine::Node>& bottom, Decl topContent,
                      Decl bottomContent, Decl buttons, Decl confirmation) {
        return std::move(Stack(std::move(name)).Fill().Active(false).With(windowkit::Fade()).Bind(windowHandle).Children({
            Box("Dim").Fill().With(widgets::Paint(theme::Dim, true)),
            widgets::Panel("Panel").Width(Px(kWindowWidth)).Height(Fit()).Anchor(Align::Center, Align::Center)
                .With(windowkit::Rise()).Children({
                    Column("Content").Width(Px(kWindowWidth)).Height(Fit()).Padding(theme::Margin)
                        .Spacing(theme::Gap).Children({
                            windowkit::TitleTab("Title", title, theme::Margin),
                            Stack("Top").Height(Px(kDataHeight)).Bind(top).Children({std::move(topContent)}),
                            Stack("Bottom").Height(Px(kDataHeight)).Bind(bottom).Children({std::move(bottomContent)}),
                            std::move(buttons),
                        }),
                }),
            std::move(confirmation),
        }));
    };

    // Moves both data panels into this window; local and cloud are spent afterwards and must not
    // be used again below.
    Decl saveWindow = window(
        "CloudSaveWindow", "データのバックアップ", v.cloudSaveWindow, v.saveTop, v.saveBottom, std::move(local),
        std::move(cloud),
        ButtonRow("Buttons", Button("CancelButton", "やめる", false, v.saveWindowCancelTouchPanel),
                  Button("SaveButton", "バックアップする", true, v.saveWindowSaveTouchPanel)),
        Confirmation("PopupOverwriteSave", CloudWindowsView::kCloudAheadQuestion, v.popupOverwriteSave,
                     v.savePopupYesTouchPanel, v.savePopupNoTouchPanel, &v.savePopupMessage));
    // The Empty boxes only fill the slots at the start. Top and Bottom are as high as in the save
    // window, so a data panel fits without resizing.
    Decl loadWindow = window(
        "CloudLoadWindow", "データの復元", v.cloudLoadWindow, v.loadTop, v.loadBottom, Box("Empty"), Box("Empty"),
        ButtonRow("Buttons", Button("CancelButton", "やめる", false, v.loadWindowCancelTouchPanel),
                  Button("LoadButton", "復元する", true, v.loadWindowLoadTouchPanel)),
        Confirmation("PopupOverwriteLoad", "この端末のデータのほうが進んでいます。クラウドのデータで上書きしますか？",
                     v.popupOverwriteLoad, v.loadPopupYesTouchPanel, v.loadPopupNoTouchPanel));

    std::vector<Decl> initContent;
    initContent.push_back(Label("Title", "クラウドにデータがあります", kPopupTitle).Height(Px(90)));
    initContent.push_back(Label("Message", "以前に遊んだデータをこの端末に復元しますか？", kMessage).Height(Px(140)));
    // A third slot of panel height, for showing a data panel inside the offer.
    initContent.push_back(Stack("Slot").Height(Px(kDataHeight)).Bind(v.initSlot));
    initContent.push_back(ButtonRow("Buttons", Button("CloseButton", windowkit::CloseCaption, false, v.initPopupCancelTouchPanel),
                                    Button("LoadButton", "復元する", true, v.initPopupLoadTouchPanel)));
    Decl initPopup = Modal("InitCloudDataPopup", kWindowWidth, std::move(initContent)).Bind(v.initCloudDataPopup);

    std::vector<Decl> dialogContent;
    // The two messages have no handles of their own. Their names are the strings the controller
    // passes to ShowCloudDialog, so a rename has to be made in both places. They overlap in one
    // stack and start inactive, so one at a time should be on.
    dialogContent.push_back(Stack("DialogMessages").Height(Px(300)).Bind(v.dialogMessages).Children({
        Label("DialogServerFailure", "通信に失敗しました。時間をおいて、もう一度お試しください。", kMessage)
            .Fill().Active(false),
        Label("DialogDataNotFound", "クラウドにバックアップが見つかりませんでした。", kMessage).Fill().Active(false),
    }));
    dialogContent.push_back(Button("OkButton", "OK", true, v.okButton).Width(Px(420)).AnchorX(Align::Center));
    Decl dialog = Modal("DialogWindow", kPopupWidth, std::move(dialogContent)).Bind(v.dialogWindow);

    // The bottom padding of 56 lifts the plates off the canvas edge, since they are anchored to
    // the end of this stack.
    Decl toast = Stack("Toast").Fill().Active(false).With(windowkit::Slide()).Bind(v.toast).Padding({theme::Margin, 0, theme::Margin, 56}).Children({
        Toast("ToastSavePlate", "バックアップしました", v.toasSavePlate),
        Toast("ToastLoadPlate", "復元しました", v.toastLoadPlate),
    });

    // Later children are drawn above earlier ones, so this order is the stacking order: the dialog
    // can appear over an open window, a toast over the dialog, and PreventTouch covers everything.
    // Add new pieces before PreventTouch.
    Decl pieces = Stack("CloudWindowsCanvas").Children({
        std::move(saveWindow),
        std::move(loadWindow),
        std::move(initPopup),
        std::move(dialog),
        std::move(toast),
        Box("PreventTouch").Fill().Active(false).Bind(v.preventTouch).With(widgets::Paint(engine::Color{0, 0, 0, 60}, true)),
    });
    // The root is first used here; until this call the pieces are only descriptions, so the
    // handles are of no use before it.
    engine::layout::Build(root, pieces, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

}  // namespace zanbel
