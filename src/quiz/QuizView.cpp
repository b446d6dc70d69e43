#include "quiz/QuizView.h"

#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"

namespace zanbel {

using namespace engine::layout;
using widgets::Label;
using widgets::TextStyle;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

void QuizView::Build(engine::Node& root, QuizView& v) {
    const TextStyle onWood{56, theme::OnDark, true, HAlign::Center, VAlign::Middle};
    Decl counter = widgets::DigitRow("Correct", 1, 96, 132);
    Decl clear = widgets::DigitRow("Clear", 1, 96, 132);
    widgets::BindSlots(counter, v.correctCounter);
    widgets::BindSlots(clear, v.clearNumber);
    Decl screen = Stack("Canvas").Bind(v.canvas).Children({
        Box("Background").Fill().With(widgets::Paint(engine::Color::Rgb(0xE3F1FF))),
        Column("Content").Fill().Padding(theme::Margin * 2, 700).Spacing(theme::Gap * 3).Children({
            Label("Message", "ここでクイズが始まります",
                  {theme::TypeTitle, theme::Ink, false, HAlign::Center, VAlign::Middle})
                .Height(Px(200)),
            widgets::Panel("CounterPanel", theme::Calm).Size(500, 200).AnchorX(Align::Center).Children({
                Row("Counter").Fill().Padding(30, 0).Justify(Align::Center).Children({
                    Label("Label", "正解", onWood).Width(Px(150)),
                    std::move(counter).AnchorY(Align::Center),
                    Label("Slash", "/", onWood).Width(Px(60)),
                    std::move(clear).AnchorY(Align::Center),
                }),
            }),
            widgets::ActionButton("BackPanel", "タイトルへもどる").Width(Px(700)).AnchorX(Align::Center).Bind(v.back),
        }),
    });
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

}  // namespace zanbel
