#include "app/Widgets.h"
#include "app/WindowKit.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "home/TitleView.h"

namespace zanbel::titleviews {

using namespace engine::layout;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

namespace {

const TextStyle kMessage{theme::TypeChoice, theme::Ink, false, HAlign::Center, VAlign::Middle};
// Longer: what happened to the player's data and what was kept.
const TextStyle kStorageMessage{theme::TypeSmall, theme::Ink, false, HAlign::Left, VAlign::Middle};

// A message of the dialog: its own text, and any button that belongs to it.
Decl Message(std::string name, const std::string& text) {
    // Messages fill the same area, so two active at once would draw over each other; each
    // therefore starts hidden.
    return Stack(std::move(name)).Fill().Active(false).Children({Label("Text", text, kMessage).Fill()});
}

}  // namespace

// The same size and face as the cloud layer's message dialog, so the two
// read as one dialog wherever a message comes from.
Decl DialogWindowDecl(TitleView& v) {
    return Stack("DialogWindow").Fill().Active(false).With(windowkit::Cover()).Bind(v.dialogWindow).Children({
        Stack("Panel").Size(840, 580).Anchor(Align::Center, Align::Center).With(windowkit::Rise()).Children({
            Box("Face").Fill().With(widgets::PanelFace(theme::Surface)),
            Column("Body").Fill().Padding(theme::Margin, theme::Margin).Spacing(theme::Gap).Children({
                Stack("DialogMessages").Height(Grow()).Bind(v.dialogMessages).Children({
                    Message("DialogServerFailure", "通信に失敗しました。\n電波の良い場所でもう一度お試しください。"),
                    Message("DialogDataNotFound", "クラウドにデータが見つかりませんでした。"),
                    Message("DialogUpdateFound", "新しいバージョンがあります。\nストアで更新してください。"),
                    // A storage problem: its text is set when it is shown.
                    Stack("DialogStorageProblem").Fill().Active(false).Children({
                        Label("Text", "", kStorageMessage).Fill().Bind(v.storageMessage),
                    }),
                }),
                Stack("Buttons").Height(Px(theme::ButtonHeight)).Bind(v.dialogButtons).Children({
                    widgets::ActionButton("OkButton", "OK").Width(Px(520)).AnchorX(Align::Center).Active(false)
                        .Bind(v.dialogOk),
                    Row("UpdateCloseButton").Spacing(theme::Gap).Active(false).Children({
                        widgets::ActionButton("Close", "あとで", false, theme::TypeChoice).Width(Grow()).Bind(v.updateClose),
                        widgets::ActionButton("Open", "ストアへ", true, theme::TypeChoice).Width(Grow()).Bind(v.updateOpen),
                    }),
                }),
            }),
        }),
    });
}

Decl ToastDecl(TitleView& v) {
    const TextStyle text{theme::TypeChoice, theme::OnDark, true, HAlign::Center, VAlign::Middle};
    // The plates are coloured rectangles under rounded caps; each toast fades
    // its own plate and caption.
    auto plate = [&](std::string name, const std::string& caption, engine::Handle<engine::Image>& plateHandle,
                     engine::Handle<engine::Image>& imageHandle) {
        return Stack(std::move(name)).Fill().Children({
            Box("Plate").Fill().With(windowkit::ToastFace()).With([](engine::Node& n) {
                n.GetComponent<engine::Image>()->SetEnabled(false);
            }).Bind(plateHandle),
            Box("Image").Fill().With([caption, text](engine::Node& n) {
                widgets::Words(caption, text)(n);
                auto& img = n.AddComponent<engine::Image>(engine::Color{255, 255, 255, 0});
                img.raycastTarget = false;
                img.SetEnabled(false);
            }).Bind(imageHandle),
        });
    };
    // In the title band between the top bar and the logo's letters, clear of
    // every label and button of the screen.
    return Stack("Toast").Size(820, 100).Anchor(Align::Center, Align::Start).Offset(0, 168).Active(false).With(windowkit::Slide()).Bind(v.toast)
        .Children({
            plate("SavePlate", "バックアップしました", v.toasSavePlate, v.toastCloudSaveAndroid),
            plate("LoadPlate", "データを復元しました", v.toastLoadPlate, v.toastCloudLoad),
            // A note whose words are set when it is shown (a share, a search).
            plate("MessagePlate", "", v.toastMessagePlate, v.toastMessage),
        });
}

}  // namespace zanbel::titleviews
