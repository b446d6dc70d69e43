/*
 * Declares the account rows of the settings window and the two transfer windows as Decl trees, and
 * binds their nodes to the handles in the view's account group. Nothing here reacts to input:
 * AccountSettings listens to the bound buttons and fields and fills the labels that start empty.
 * Each transfer window lays two panes over each other, one that asks and one that shows the
 * result, and the second starts inactive. A node that AccountSettings uses must keep its Bind
 * call, since most of those handles are dereferenced there without a check.
 */
#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/platform/ServerAccount.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "home/TitleView.h"

namespace zanbel::titleviews {

using namespace engine::layout;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

const TextStyle kRowLabel{theme::TypeChoice, theme::Ink, true, HAlign::Left, VAlign::Middle};
const TextStyle kNote{theme::TypeSmall, theme::InkSoft, false, HAlign::Left, VAlign::Top};
// The accent colour is only the starting one for the name status: SubmitName changes it to the
// soft ink on success and back to the accent on failure.
const TextStyle kStatus{theme::TypeSmall, theme::Accent, false, HAlign::Left, VAlign::Middle};

constexpr float kStatusHeight = 88;  // two lines of the small type

// A one-line text field with a hint while it is empty.
Decl Field(std::string name, const std::string& hint, int limit, bool masked,
           engine::Handle<engine::InputField>& handle) {
    // The limit and the mask flag are captured by value, so the setup callback does not depend on
    // this function's arguments still being there when it runs.
    return widgets::TextField(std::move(name), hint, theme::TapHeight, [limit, masked](engine::InputField& field) {
               field.characterLimit = limit;
               field.masked = masked;
           })
        .Bind(handle);
}

// Sets the shared shape for the buttons that stand in pairs: each asks for growing width at the
// common tap height. Buttons with a width of their own, such as the one that submits the name,
// call ActionButton directly.
Decl Button(std::string name, const std::string& caption, bool primary, engine::Handle<engine::Button>& handle,
            float size = theme::TypeLabel) {
    return widgets::ActionButton(std::move(name), caption, primary, size).Width(Grow()).Height(Px(theme::TapHeight))
        .Bind(handle);
}

}  // namespace

// The rows take 340 of the window's height; the window grows by as much.
constexpr float kNameStatusHeight = 44;
// A fixed number, not worked out from the column in AccountRowsDecl, so a change to the heights or
// spacing there has to be carried over here by hand.
float AccountRowsHeight() { return 340; }

Decl AccountRowsDecl(TitleView& v) {
    // The height is the sum of the three children and the gaps between them: two rows of
    // TapHeight, the status line of 44, and 16 for two gaps of 8. Another row needs its own height
    // and another 8 added.
    return Column("Account").Height(Px(theme::TapHeight * 2 + kNameStatusHeight + 16)).Spacing(8).Children({
        Row("Name").Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
            Label("Label", "名前", kRowLabel).Width(Px(120)),
            Field("NameField", "ランキングに表示されます", 24, false, v.account.nameField).Width(Grow()),
            widgets::ActionButton("NameSubmit", "決定", true, theme::TypeLabel).Size(180, theme::TapHeight)
                .Bind(v.account.nameSubmit),
        }),
        Label("NameStatus", "", kStatus)
            .Height(Px(kNameStatusHeight)).Bind(v.account.nameStatus),
        Row("Transfer").Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
            Button("TransferIssue", "引き継ぎコードを発行", false, v.account.transferIssueButton, theme::TypeSmall),
            Button("TransferRedeem", "引き継ぎコードを入力", false, v.account.transferRedeemButton, theme::TypeSmall),
        }),
    });
}

Decl IssueWindowDecl(TitleView& v) {
    using Account = engine::platform::ServerAccount;
    // The hint and the field's limit follow the account's constants, while the note below spells
    // out 6 and 32 in its text. If the constants change, that sentence has to change with them.
    const std::string hint = std::to_string(Account::kPasswordMin) + "〜" + std::to_string(Account::kPasswordMax) + "文字";
    // The pane that asks is left active, and the growing gap takes up the spare height so that the
    // buttons sit at the bottom.
    Decl ask = Column("Ask").Fill().Spacing(theme::Gap).Bind(v.account.issueAsk).Children({
        Label("Note",
              "別の端末にデータを引き継ぐための「引き継ぎコード」を発行します。\n"
              "引き継ぐときに入力するパスワード（6〜32文字）を決めて、忘れないよう控えておいてください。",
              kNote).Height(Px(180)),
        Label("PasswordLabel", "パスワード", kRowLabel).Height(Px(64)),
        Field("Password", hint, Account::kPasswordMax, true, v.account.issuePassword),
        Label("Status", "", kStatus).Height(Px(kStatusHeight)).Bind(v.account.issueStatus),
        Box("Gap").Height(Grow()),
        Row("Buttons").Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
            Button("Cancel", "もどる", false, v.account.issueCancel, theme::TypeChoice),
            Button("Submit", "発行する", true, v.account.issueSubmit, theme::TypeChoice),
        }),
        Box("Bottom").Height(Px(24)),
    });
    // Starts inactive because the code and expiry labels are empty until SubmitIssue has its
    // answer. That callback fills them first and then swaps the panes.
    Decl shown = Column("Shown").Fill().Spacing(theme::Gap).Active(false).Bind(v.account.issueShown).Children({
        Label("CodeLabel", "引き継ぎコード", kRowLabel).Height(Px(64)),
        Stack("CodePlate").Height(Px(150)).With(widgets::PanelFace(theme::SurfaceAlt)).Children({
            Label("Code", "", {theme::TypeTitle, theme::Ink, true, HAlign::Center, VAlign::Middle}).Fill()
                .Bind(v.account.issueCode),
        }),
        Label("Expiry", "", {theme::TypeLabel, theme::Ink, false, HAlign::Center, VAlign::Middle}).Height(Px(64))
            .Bind(v.account.issueExpiry),
        widgets::ActionButton("Copy", "コードをコピー", true, theme::TypeLabel).Width(Px(520)).AnchorX(Align::Center)
            .Height(Px(theme::TapHeight)).Bind(v.account.issueCopy),
        Label("CopyStatus", "", {theme::TypeSmall, theme::InkSoft, false, HAlign::Center, VAlign::Middle})
            .Height(Px(44)).Bind(v.account.issueCopyStatus),
        Label("Note",
              "新しい端末で「引き継ぎコードを入力」を選び、このコードと決めたパスワードを入力してください。"
              "コードは1回だけ使えます。引き継ぎが終わると、この端末ではデータを使えなくなります。"
              "コードとパスワードは他の人に教えないでください。",
              kNote).Height(Px(230)),
        Box("Gap").Height(Grow()),
        windowkit::CloseButton("CloseButton").Bind(v.account.issueClose),
        Box("Bottom").Height(Px(24)),
    });
    // Both panes are children of one Stack and fill it, so they cover the same area. OpenIssue and
    // SubmitIssue switch their active flags in pairs, which keeps one from being drawn over the
    // other.
    Decl body = Stack("Content").Children({std::move(ask), std::move(shown)});
    return Window("TransferIssueWindow", "引き継ぎ", 1240, std::move(body)).Bind(v.account.issueWindow);
}

Decl RedeemWindowDecl(TitleView& v) {
    using Account = engine::platform::ServerAccount;
    // The code field admits 20 characters although its hint speaks of 13, which leaves seven to
    // spare; SubmitRedeem has NormalizeCode judge the entry, not its raw length. The password
    // field has the same maximum as the one in the issue window, so a password that could be typed
    // there can be typed here.
    Decl ask = Column("Ask").Fill().Spacing(theme::Gap).Bind(v.account.redeemAsk).Children({
        Label("Note", "前の端末で発行した引き継ぎコードと、そのとき決めたパスワードを入力してください。", kNote)
            .Height(Px(130)),
        Label("CodeLabel", "引き継ぎコード", kRowLabel).Height(Px(64)),
        Field("Code", "13文字の英数字", 20, false, v.account.redeemCode),
        Label("PasswordLabel", "パスワード", kRowLabel).Height(Px(64)),
        Field("Password", "パスワード", Account::kPasswordMax, true, v.account.redeemPassword),
        Label("Status", "", kStatus).Height(Px(kStatusHeight)).Bind(v.account.redeemStatus),
        Label("Warning", "引き継ぐと、この端末のいまのデータは引き継いだアカウントのものに置き換わります。", kNote)
            .Height(Px(90)),
        Box("Gap").Height(Grow()),
        Row("Buttons").Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
            Button("Cancel", "もどる", false, v.account.redeemCancel, theme::TypeChoice),
            Button("Submit", "引き継ぐ", true, v.account.redeemSubmit, theme::TypeChoice),
        }),
        Box("Bottom").Height(Px(24)),
    });
    // Shown once a redeem has succeeded. The message is composed in SubmitRedeem because it can
    // contain the account's name, and the tall label leaves room for its several lines. The left
    // button closes the window, while the right one goes on to the cloud restore.
    Decl done = Column("Done").Fill().Spacing(theme::Gap).Active(false).Bind(v.account.redeemDone).Children({
        Label("Message", "", {theme::TypeLabel, theme::Ink, false, HAlign::Center, VAlign::Middle}).Height(Px(300))
            .Bind(v.account.redeemDoneText),
        Box("Gap").Height(Grow()),
        Row("Buttons").Height(Px(theme::TapHeight)).Spacing(theme::Gap).Children({
            Button("Later", "あとで", false, v.account.redeemLater, theme::TypeChoice),
            Button("Restore", "復元する", true, v.account.redeemRestore, theme::TypeChoice),
        }),
        Box("Bottom").Height(Px(24)),
    });
    // Arranged like the issue window: OpenRedeem brings the asking pane back each time, so a
    // finished redeem does not greet the next opening.
    Decl body = Stack("Content").Children({std::move(ask), std::move(done)});
    return Window("TransferRedeemWindow", "引き継ぎ", 1300, std::move(body)).Bind(v.account.redeemWindow);
}

}  // namespace zanbel::titleviews
