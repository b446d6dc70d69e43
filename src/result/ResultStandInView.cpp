/*
 * Declares one tappable stack filling the canvas, with a centred title, summary and hint in a
 * column, and builds it under the given root. The summary starts empty and its handle is bound, so
 * the score text can be filled in later.
 */
#include "result/ResultStandInView.h"

#include "app/Widgets.h"
#include "common/Theme.h"
#include "engine/scene/Node.h"

namespace zanbel {

using namespace engine::layout;
using HAlign = engine::Text::HorizontalAlignment;
using VAlign = engine::Text::VerticalAlignment;

void ResultStandInView::Build(engine::Node& root, ResultStandInView& v) {
    // OnTap gets no handler here; the button is bound to v.tap, and the owner of the view adds its
    // listener there once the view is built.
    Decl screen = Stack("Canvas").Fill().With(widgets::Paint(theme::Background, true)).With(widgets::OnTap(nullptr))
                      .Bind(v.tap).Children({
                          Column("Content").Fill().Padding(theme::Margin, 600).Spacing(theme::Gap * 2).Children({
                              widgets::Label("Title", "けっか", {theme::TypeDisplay, theme::Ink, true, HAlign::Center, VAlign::Middle})
                                  .Height(Px(200)),
                              widgets::Label("Summary", "", {theme::TypeTitle, theme::Ink, true, HAlign::Center, VAlign::Middle})
                                  .Height(Px(200)).Bind(v.summary),
                              widgets::Label("Hint", "タップしてタイトルへ", {theme::TypeLabel, theme::InkSoft, false, HAlign::Center, VAlign::Middle})
                                  .Height(Px(120)),
                          }),
                      });
    engine::layout::Build(root, screen, {0, 0, engine::kCanvasWidth, engine::kCanvasHeight});
}

}  // namespace zanbel
