/*
 * Builds a hidden dialog with a message picture, a line of text and an OK button, and lets the
 * caller choose what it says. Declare describes the node tree and puts the component on its root;
 * after that SetDialog picks the picture, SetText the text, and Open shows the window. Open
 * reports the message last chosen, so SetDialog belongs before it. The OK button only runs
 * onClickOKButtonAction, and closing the dialog is left to that action.
 */
#include "app/RankingDialog.h"

#include <memory>

#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/assets/Texture.h"
#include "engine/platform/PlatformCalls.h"
#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace zanbel {

using namespace engine::layout;

// These names serve both as picture file names, through SpritePath, and as the name Open reports,
// so changing one affects both. FailedToReport and values outside the enum share the final return.
const char* RankingDialog::MessageName(Message message) {
    switch (message) {
        case Message::ReportedRanking: return "ReportedRanking";
        case Message::NoInternet: return "NoInternet";
        case Message::SignIn: return "SignIn";
        case Message::AlreadyReported: return "AlreadyReported";
        case Message::FailedToLoad: return "FailedToLoad";
        case Message::FailedToReport: break;
    }
    return "FailedToReport";
}

std::string RankingDialog::SpritePath(Message message) { return std::string("Ranking/") + MessageName(message); }

void RankingDialog::SetDialog(Message message) {
    std::shared_ptr<engine::Texture> sprite;
    switch (message) {
        case Message::ReportedRanking: sprite = reportedRankingSprite; break;
        case Message::NoInternet: sprite = noInternetSprite; break;
        case Message::SignIn: sprite = androidSignInSprite; break;
        case Message::AlreadyReported: sprite = alreadyReportedSprite; break;
        case Message::FailedToLoad: sprite = failedToLoadSprite; break;
        default:
            // Rewritten so that the stored message matches the fallback picture when an unknown
            // value comes in.
            message = Message::FailedToReport;
            sprite = failedToReport;
            break;
    }
    // Stored before the image is looked at, so Open reports the right name even if the image is
    // gone.
    shown_ = message;
    if (engine::Image* image = imageUI.Get()) {
        image->SetSprite(sprite);
        // Without a picture there is no size to take, so the box keeps its present one, at first
        // the 840 by 240 from Declare.
        if (sprite) image->SetNativeSize();
    }
}

void RankingDialog::Open() {
    if (HasApp()) engine::platform::NoteDialog(App(), MessageName(shown_));
    GetNode().SetActive(true);
    GetNode().SetAsLastSibling();
}

void RankingDialog::Close() { GetNode().SetActive(false); }

// Asks about the whole hierarchy, so a dialog under an inactive parent counts as not open.
bool RankingDialog::IsOpen() const { return GetNode().ActiveInHierarchy(); }

void RankingDialog::OnClickOKButton() {
    if (onClickOKButtonAction) onClickOKButtonAction();
}

void RankingDialog::SetText(const std::string& text) {
    if (engine::Text* t = textUI.Get()) t->text = text;
}

Decl RankingDialog::Declare(std::string name) {
    using widgets::TextStyle;
    const TextStyle caption{theme::TypeSmall, theme::InkSoft, false, engine::Text::HorizontalAlignment::Center,
                            engine::Text::VerticalAlignment::Middle};
    // The parts the dialog drives, caught as they are made.
    struct Parts {
        engine::Ref<engine::Image> message;
        engine::Ref<engine::Text> text;
        engine::Ref<engine::Button> ok;
    };
    // Shared because the callbacks below keep their own copies and may run after Declare has
    // returned; all of them fill and read the same Parts.
    auto parts = std::make_shared<Parts>();
    Decl dialog = Stack(std::move(name)).Fill().Active(false).With(windowkit::Cover()).Children({
        widgets::Panel("Panel").Size(940, 720).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
            Column("Body").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                Stack("MessageArea").Height(Px(300)).Children({
                    Box("Message").Size(840, 240).Anchor(Align::Center, Align::Center).With([parts](engine::Node& n) {
                        auto& image = n.AddComponent<engine::Image>(theme::Surface);
                        image.raycastTarget = false;
                        parts->message = &image;
                    }),
                }),
                widgets::Label("Text", "", caption).Height(Px(80)).With([parts](engine::Node& n) {
                    parts->text = n.GetComponent<engine::Text>();
                }),
                widgets::ActionButton("OK", "OK").Width(Px(520)).AnchorX(Align::Center).With([parts](engine::Node& n) {
                    parts->ok = n.GetComponent<engine::Button>();
                }),
            }),
        }),
    });
    // Needs the callbacks of the inner nodes to have run first, since it reads the references they
    // stored; parts->ok must be set by then.
    dialog.With([parts](engine::Node& n) {
        auto& d = n.AddComponent<RankingDialog>();
        d.imageUI = parts->message.Get();
        d.textUI = parts->text.Get();
        // Without an application no pictures are loaded, and SetDialog then sets an empty sprite.
        if (engine::Application* app = n.App()) {
            auto& res = app->Res();
            d.reportedRankingSprite = res.LoadTexture(SpritePath(Message::ReportedRanking));
            d.noInternetSprite = res.LoadTexture(SpritePath(Message::NoInternet));
            d.androidSignInSprite = res.LoadTexture(SpritePath(Message::SignIn));
            d.alreadyReportedSprite = res.LoadTexture(SpritePath(Message::AlreadyReported));
            d.failedToReport = res.LoadTexture(SpritePath(Message::FailedToReport));
            d.failedToLoadSprite = res.LoadTexture(SpritePath(Message::FailedToLoad));
        }
        // Holds a plain reference to the component, which must therefore live as long as the
        // button can be clicked; both belong to the same dialog tree.
        parts->ok->onClick.AddListener([&d] { d.OnClickOKButton(); });
    });
    return dialog;
}

}  // namespace zanbel
