/*
 * Turns presses and submits in the title screen's account windows into calls on the ServerAccount
 * service and writes the answers back into the view. OnOptionWindowOpened has to run first, since
 * it attaches the listeners through Wire. The issue and redeem windows then follow one path: the
 * open step resets the window, the submit step checks the input and sends it, and the answer's
 * callback swaps the asking pane for the result pane. The three requests share busy_, so a second
 * one cannot start until the first answer has cleared it.
 */
#include "home/AccountSettings.h"

#include "common/Theme.h"
#include "engine/platform/ServerAccount.h"
#include "engine/platform/ShareFacility.h"
#include "engine/scene/Application.h"
#include "engine/scene/Component.h"
#include "home/HomeManagers.h"
#include "home/TitleView.h"

namespace zanbel {

using engine::platform::AccountAnswer;
using engine::platform::ServerAccount;
using engine::platform::TransferCodeAnswer;

namespace {
constexpr const char* kSending = "通信中…";
}

// Keeps references only, so the host, the view and the managers must outlive this object.
AccountSettings::AccountSettings(engine::Component& host, TitleView& view, const HomeManagers& managers)
    : host_(host), view_(view), m_(managers) {}

void AccountSettings::OnOptionWindowOpened() {
    if (!view_.serverAccount) return;
    Wire();
    auto* account = host_.App().TryService<ServerAccount>();
    // While a call is on its way the rows stay as they are, so the typed name and the sending text
    // are not wiped before the answer comes.
    if (!account || busy_) return;
    view_.account.nameField->SetTextWithoutNotify(account->DisplayName());
    view_.account.nameStatus->text = "";
}

void AccountSettings::Wire() {
    // The window can open many times; without this guard one press would run its handler once for
    // every opening so far.
    if (wired_) return;
    wired_ = true;
    // Skips a button that is not bound. The two input fields below are dereferenced unchecked, so
    // they must be bound whenever view_.serverAccount is set.
    auto click = [](engine::Handle<engine::Button>& b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    click(view_.account.nameSubmit, [this] { SubmitName(); });
    view_.account.nameField->onSubmit.AddListener([this](const std::string&) { SubmitName(); });
    click(view_.account.transferIssueButton, [this] { OpenIssue(); });
    click(view_.account.issueSubmit, [this] { SubmitIssue(); });
    view_.account.issuePassword->onSubmit.AddListener([this](const std::string&) { SubmitIssue(); });
    click(view_.account.issueCancel, [this] { CloseIssue(); });
    click(view_.account.issueClose, [this] { CloseIssue(); });
    click(view_.account.issueCopy, [this] { CopyCode(); });
    click(view_.account.transferRedeemButton, [this] { OpenRedeem(); });
    click(view_.account.redeemSubmit, [this] { SubmitRedeem(); });
    click(view_.account.redeemCancel, [this] { CloseRedeem(); });
    click(view_.account.redeemLater, [this] { CloseRedeem(); });
    click(view_.account.redeemRestore, [this] { Restore(); });
}

void AccountSettings::SubmitName() {
    auto* account = host_.App().TryService<ServerAccount>();
    if (!account || busy_) return;
    m_.PlayTap();
    const std::string name = view_.account.nameField->GetText();
    // Set before the call is made, so that an answer delivered from within the call would still be
    // the last to write the flag.
    busy_ = true;
    view_.account.nameStatus->text = kSending;
    account->SetName(host_, name, [this, account](AccountAnswer a) {
        busy_ = false;
        if (a.ok) {
            // Refilled from the account rather than from the submitted text, so the field shows
            // the name the account now holds.
            view_.account.nameField->SetTextWithoutNotify(account->DisplayName());
            view_.account.nameStatus->text = "名前を「" + account->DisplayName() + "」にしました。";
            view_.account.nameStatus->color = theme::InkSoft;
        } else {
            view_.account.nameStatus->text = a.message;
            // Set on failure too, because an earlier success leaves the label in the soft ink.
            view_.account.nameStatus->color = theme::Accent;
        }
    });
}

void AccountSettings::OpenIssue() {
    if (busy_) return;
    m_.PlayTap();
    code_.clear();
    view_.account.issuePassword->SetTextWithoutNotify("");
    // A successful issue leaves the sending text in this label behind the hidden pane, so it is
    // cleared before the pane shows again.
    view_.account.issueStatus->text = "";
    view_.account.issueCopyStatus->text = "";
    view_.account.issueAsk->SetActive(true);
    view_.account.issueShown->SetActive(false);
    view_.account.issueWindow->SetActive(true);
}

void AccountSettings::SubmitIssue() {
    auto* account = host_.App().TryService<ServerAccount>();
    // The password field's submit event leads here as well as the button, so a submit that comes
    // while the window is hidden is dropped.
    if (!account || busy_ || !view_.account.issueWindow->ActiveInHierarchy()) return;
    m_.PlayTap();
    const std::string password = view_.account.issuePassword->GetText();
    // An empty result means the password is accepted; otherwise it is a code that MessageFor turns
    // into the text to show. A refusal returns before busy_ is set, so the player can correct the
    // entry at once.
    if (const std::string refusal = ServerAccount::CheckPassword(password); !refusal.empty()) {
        view_.account.issueStatus->text = ServerAccount::MessageFor(refusal);
        return;
    }
    busy_ = true;
    view_.account.issueStatus->text = kSending;
    account->IssueTransferCode(host_, password, [this](TransferCodeAnswer a) {
        busy_ = false;
        if (!a.result.ok) {
            view_.account.issueStatus->text = a.result.message;
            return;
        }
        view_.account.issuePassword->SetTextWithoutNotify("");
        // The code is kept as it came; grouping is applied only where it is displayed or copied.
        code_ = a.code;
        view_.account.issueCode->text = ServerAccount::GroupCode(a.code);
        view_.account.issueExpiry->text = "有効期限：" + a.expires + " まで";
        view_.account.issueCopyStatus->text = "";
        view_.account.issueAsk->SetActive(false);
        view_.account.issueShown->SetActive(true);
    });
}

void AccountSettings::CopyCode() {
    m_.PlayTap();
    auto* share = host_.App().TryService<engine::platform::ShareFacility>();
    // Copy is reached only with a share service and a code to give; lacking either counts as a
    // failed copy and shows the advice to write the code down.
    const bool copied = share && !code_.empty() && share->Copy(ServerAccount::GroupCode(code_));
    view_.account.issueCopyStatus->text = copied ? "コードをコピーしました" : "コピーできませんでした。コードを書き写してください";
}

void AccountSettings::CloseIssue() {
    m_.PlayCancel();
    code_.clear();
    view_.account.issueCode->text = "";
    view_.account.issueWindow->SetActive(false);
}

void AccountSettings::OpenRedeem() {
    if (busy_) return;
    m_.PlayTap();
    view_.account.redeemCode->SetTextWithoutNotify("");
    view_.account.redeemPassword->SetTextWithoutNotify("");
    view_.account.redeemStatus->text = "";
    view_.account.redeemAsk->SetActive(true);
    view_.account.redeemDone->SetActive(false);
    view_.account.redeemWindow->SetActive(true);
}

void AccountSettings::SubmitRedeem() {
    auto* account = host_.App().TryService<ServerAccount>();
    if (!account || busy_ || !view_.account.redeemWindow->ActiveInHierarchy()) return;
    m_.PlayTap();
    const std::string code = view_.account.redeemCode->GetText();
    const std::string password = view_.account.redeemPassword->GetText();
    // The normalised form serves only as a test here; the code goes to the account as it was
    // typed.
    if (ServerAccount::NormalizeCode(code).empty()) {
        view_.account.redeemStatus->text = ServerAccount::MessageFor("code_invalid");
        return;
    }
    if (const std::string refusal = ServerAccount::CheckPassword(password); !refusal.empty()) {
        view_.account.redeemStatus->text = ServerAccount::MessageFor(refusal);
        return;
    }
    busy_ = true;
    view_.account.redeemStatus->text = kSending;
    account->RedeemTransferCode(host_, code, password, [this, account](AccountAnswer a) {
        busy_ = false;
        if (!a.ok) {
            view_.account.redeemStatus->text = a.message;
            return;
        }
        view_.account.redeemPassword->SetTextWithoutNotify("");
        view_.account.redeemCode->SetTextWithoutNotify("");
        const std::string name = account->DisplayName();
        // The name line is left out when the account has no name, so the message has five lines
        // with a name and four without, counting the blank one and before any wrapping.
        view_.account.redeemDoneText->text = std::string("引き継ぎが完了しました。") +
                                     (name.empty() ? "" : "\n（" + name + " さんのアカウント）") +
                                     "\n\nバックアップしたデータを、この端末に復元しますか？"
                                     "\n（あとからでもホーム画面の「復元」から復元できます）";
        view_.account.nameField->SetTextWithoutNotify(name);
        view_.account.redeemAsk->SetActive(false);
        view_.account.redeemDone->SetActive(true);
    });
}

void AccountSettings::CloseRedeem() {
    m_.PlayCancel();
    view_.account.redeemWindow->SetActive(false);
}

void AccountSettings::Restore() {
    // The cloud restore the game already has, from its own button: the
    // windows above the menu close first, so that it may open its own.
    m_.PlayTap();
    view_.account.redeemWindow->SetActive(false);
    view_.optionWindow->SetActive(false);
    if (view_.restoreButton) view_.restoreButton->onClick.Invoke();
}

}  // namespace zanbel
