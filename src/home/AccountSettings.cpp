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

AccountSettings::AccountSettings(engine::Component& host, TitleView& view, const HomeManagers& managers)
    : host_(host), view_(view), m_(managers) {}

void AccountSettings::OnOptionWindowOpened() {
    if (!view_.serverAccount) return;
    Wire();
    auto* account = host_.App().TryService<ServerAccount>();
    if (!account || busy_) return;
    view_.nameField->SetTextWithoutNotify(account->DisplayName());
    view_.nameStatus->text = "";
}

void AccountSettings::Wire() {
    if (wired_) return;
    wired_ = true;
    auto click = [](engine::Handle<engine::Button>& b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    click(view_.nameSubmit, [this] { SubmitName(); });
    view_.nameField->onSubmit.AddListener([this](const std::string&) { SubmitName(); });
    click(view_.transferIssueButton, [this] { OpenIssue(); });
    click(view_.issueSubmit, [this] { SubmitIssue(); });
    view_.issuePassword->onSubmit.AddListener([this](const std::string&) { SubmitIssue(); });
    click(view_.issueCancel, [this] { CloseIssue(); });
    click(view_.issueClose, [this] { CloseIssue(); });
    click(view_.issueCopy, [this] { CopyCode(); });
    click(view_.transferRedeemButton, [this] { OpenRedeem(); });
    click(view_.redeemSubmit, [this] { SubmitRedeem(); });
    click(view_.redeemCancel, [this] { CloseRedeem(); });
    click(view_.redeemLater, [this] { CloseRedeem(); });
    click(view_.redeemRestore, [this] { Restore(); });
}

void AccountSettings::SubmitName() {
    auto* account = host_.App().TryService<ServerAccount>();
    if (!account || busy_) return;
    m_.PlayTap();
    const std::string name = view_.nameField->GetText();
    busy_ = true;
    view_.nameStatus->text = kSending;
    account->SetName(host_, name, [this, account](AccountAnswer a) {
        busy_ = false;
        if (a.ok) {
            view_.nameField->SetTextWithoutNotify(account->DisplayName());
            view_.nameStatus->text = "名前を「" + account->DisplayName() + "」にしました。";
            view_.nameStatus->color = theme::InkSoft;
        } else {
            view_.nameStatus->text = a.message;
            view_.nameStatus->color = theme::Accent;
        }
    });
}

void AccountSettings::OpenIssue() {
    if (busy_) return;
    m_.PlayTap();
    code_.clear();
    view_.issuePassword->SetTextWithoutNotify("");
    view_.issueStatus->text = "";
    view_.issueCopyStatus->text = "";
    view_.issueAsk->SetActive(true);
    view_.issueShown->SetActive(false);
    view_.issueWindow->SetActive(true);
}

void AccountSettings::SubmitIssue() {
    auto* account = host_.App().TryService<ServerAccount>();
    if (!account || busy_ || !view_.issueWindow->ActiveInHierarchy()) return;
    m_.PlayTap();
    const std::string password = view_.issuePassword->GetText();
    if (const std::string refusal = ServerAccount::CheckPassword(password); !refusal.empty()) {
        view_.issueStatus->text = ServerAccount::MessageFor(refusal);
        return;
    }
    busy_ = true;
    view_.issueStatus->text = kSending;
    account->IssueTransferCode(host_, password, [this](TransferCodeAnswer a) {
        busy_ = false;
        if (!a.result.ok) {
            view_.issueStatus->text = a.result.message;
            return;
        }
        view_.issuePassword->SetTextWithoutNotify("");
        code_ = a.code;
        view_.issueCode->text = ServerAccount::GroupCode(a.code);
        view_.issueExpiry->text = "有効期限：" + a.expires + " まで";
        view_.issueCopyStatus->text = "";
        view_.issueAsk->SetActive(false);
        view_.issueShown->SetActive(true);
    });
}

void AccountSettings::CopyCode() {
    m_.PlayTap();
    auto* share = host_.App().TryService<engine::platform::ShareFacility>();
    const bool copied = share && !code_.empty() && share->Copy(ServerAccount::GroupCode(code_));
    view_.issueCopyStatus->text = copied ? "コードをコピーしました" : "コピーできませんでした。コードを書き写してください";
}

void AccountSettings::CloseIssue() {
    m_.PlayCancel();
    code_.clear();
    view_.issueCode->text = "";
    view_.issueWindow->SetActive(false);
}

void AccountSettings::OpenRedeem() {
    if (busy_) return;
    m_.PlayTap();
    view_.redeemCode->SetTextWithoutNotify("");
    view_.redeemPassword->SetTextWithoutNotify("");
    view_.redeemStatus->text = "";
    view_.redeemAsk->SetActive(true);
    view_.redeemDone->SetActive(false);
    view_.redeemWindow->SetActive(true);
}

void AccountSettings::SubmitRedeem() {
    auto* account = host_.App().TryService<ServerAccount>();
    if (!account || busy_ || !view_.redeemWindow->ActiveInHierarchy()) return;
    m_.PlayTap();
    const std::string code = view_.redeemCode->GetText();
    const std::string password = view_.redeemPassword->GetText();
    if (ServerAccount::NormalizeCode(code).empty()) {
        view_.redeemStatus->text = ServerAccount::MessageFor("code_invalid");
        return;
    }
    if (const std::string refusal = ServerAccount::CheckPassword(password); !refusal.empty()) {
        view_.redeemStatus->text = ServerAccount::MessageFor(refusal);
        return;
    }
    busy_ = true;
    view_.redeemStatus->text = kSending;
    account->RedeemTransferCode(host_, code, password, [this, account](AccountAnswer a) {
        busy_ = false;
        if (!a.ok) {
            view_.redeemStatus->text = a.message;
            return;
        }
        view_.redeemPassword->SetTextWithoutNotify("");
        view_.redeemCode->SetTextWithoutNotify("");
        const std::string name = account->DisplayName();
        view_.redeemDoneText->text = std::string("引き継ぎが完了しました。") +
                                     (name.empty() ? "" : "\n（" + name + " さんのアカウント）") +
                                     "\n\nバックアップしたデータを、この端末に復元しますか？"
                                     "\n（あとからでもホーム画面の「復元」から復元できます）";
        view_.nameField->SetTextWithoutNotify(name);
        view_.redeemAsk->SetActive(false);
        view_.redeemDone->SetActive(true);
    });
}

void AccountSettings::CloseRedeem() {
    m_.PlayCancel();
    view_.redeemWindow->SetActive(false);
}

void AccountSettings::Restore() {
    // The cloud restore the game already has, from its own button: the
    // windows above the menu close first, so that it may open its own.
    m_.PlayTap();
    view_.redeemWindow->SetActive(false);
    view_.optionWindow->SetActive(false);
    if (view_.restoreButton) view_.restoreButton->onClick.Invoke();
}

}  // namespace zanbel
