#include "engine/platform/LeaderboardView.h"

#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"
#include "engine/ui/PanelStyle.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace {

constexpr float kPanelW = 960, kPanelH = 1480;
constexpr float kPanelX = (kCanvasWidth - kPanelW) / 2, kPanelY = (kCanvasHeight - kPanelH) / 2;
constexpr float kTabW = 640, kTabH = 120, kTabOverhang = 15;
constexpr float kRowH = 96, kRowsTop = kTabH + 48;
constexpr float kButtonW = 520, kButtonH = 160;

Text& Label(Node& parent, const std::string& name, const std::string& text, Rect rect, float size,
            Text::HorizontalAlignment align, Color color, bool bold = false) {
    Node& n = parent.AddChild(name);
    n.rect = rect;
    auto& t = n.AddComponent<Text>(text, size);
    t.horizontalAlignment = align;
    t.verticalAlignment = Text::VerticalAlignment::Middle;
    t.color = color;
    t.bold = bold;
    t.wrap = false;
    return t;
}

// A rectangle in a colour, or the style's sliced sprite tinted by it.
Image& Face(Application& app, Node& n, const std::string& sprite, float slice, const PanelStyle& style, Color c) {
    auto& image = n.AddComponent<Image>(c);
    if (!sprite.empty()) {
        image.sprite = app.Res().LoadTexture(sprite);
        image.slice = slice;
        image.sliceScale = style.sliceScale;
    }
    return image;
}

void Entrance(Node& n, const PanelStyle& style, Vec2 from, float fromAlpha) {
    auto& m = n.AddComponent<Motion>();
    m.duration = style.openSeconds;
    m.from = from;
    m.fromAlpha = fromAlpha;
    m.Prime();
}

}  // namespace

LeaderboardView& LeaderboardView::Show(Application& app, const std::string& title,
                                       const std::vector<ScoreEntry>& entries, const std::string& localUserId,
                                       std::function<void()> onClosed) {
    const PanelStyle style = PanelStyle::Of(app);
    Node& root = app.Scenes().KeptScene().Root().AddChild(kNodeName);
    root.sortingOrder = kSortingOrder;
    root.rect = {0, 0, kCanvasWidth, kCanvasHeight};
    root.AddComponent<Image>(style.dim);  // the backdrop takes every touch
    Entrance(root, style, {0, 0}, 0.0f);
    auto& view = root.AddComponent<LeaderboardView>();
    view.onClosed_ = std::move(onClosed);

    Node& panel = root.AddChild("Panel");
    panel.rect = {kPanelX, kPanelY, kPanelW, kPanelH};
    Face(app, panel, style.panelSprite, style.panelSlice, style, style.face).raycastTarget = false;
    Entrance(panel, style, {0, style.rise}, 1.0f);

    // The title on a tab standing out of the panel's top edge.
    Node& tab = panel.AddChild("Tab");
    tab.rect = {(kPanelW - kTabW) / 2, -kTabOverhang, kTabW, kTabH};
    Face(app, tab, style.panelSprite, style.panelSlice, style, style.plate).raycastTarget = false;
    Label(panel, "Title", title, {(kPanelW - kTabW) / 2, -kTabOverhang - 6, kTabW, kTabH}, style.titleSize,
          Text::HorizontalAlignment::Center, style.onPlate, true);

    const float inner = kPanelW - 2 * style.margin;
    Node& rows = panel.AddChild("Rows");
    rows.rect = {style.margin, kRowsTop, inner, kRowH * kMaxRows};
    if (entries.empty())
        Label(rows, "Empty", "まだ記録がありません", {0, 0, inner, kRowH}, style.bodySize,
              Text::HorizontalAlignment::Center, style.inkSoft);
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(kMaxRows); ++i) {
        const ScoreEntry& e = entries[i];
        Node& row = rows.AddChild("Row" + std::to_string(i + 1));
        const float h = kRowH - 12;
        row.rect = {0, kRowH * static_cast<float>(i), inner, h};
        Face(app, row, style.panelSprite, style.panelSlice, style, e.userId == localUserId ? style.rowOwn : style.row)
            .raycastTarget = false;
        const Color c = i == 0 ? style.first : style.ink;
        Label(row, "Rank", std::to_string(e.rank), {32, 0, 100, h}, style.bodySize, Text::HorizontalAlignment::Left, c,
              true);
        Label(row, "Name", e.userName.empty() ? e.userId : e.userName, {140, 0, 440, h}, style.bodySize,
              Text::HorizontalAlignment::Left, style.ink);
        Label(row, "Score", std::to_string(e.value), {580, 0, inner - 580 - 32, h}, style.bodySize,
              Text::HorizontalAlignment::Right, c, true);
    }

    Node& close = panel.AddChild("Close");
    close.rect = {(kPanelW - kButtonW) / 2, kPanelH - kButtonH - style.margin, kButtonW, kButtonH};
    Face(app, close, style.buttonSprite, style.buttonSlice, style, style.buttonSprite.empty() ? style.button : Color{});
    auto& button = close.AddComponent<Button>();
    Ref<LeaderboardView> self(&view);
    button.onClick.AddListener([self] {
        if (self) self->Close();
    });
    Label(close, "Label", style.closeCaption, {0, -6, kButtonW, kButtonH}, style.buttonTextSize,
          Text::HorizontalAlignment::Center, style.onButton, true);
    return view;
}

void LeaderboardView::Update() {
    Input& input = App().GetInput();
    if (closed_ || !input.BackPressed()) return;
    // The view sits on the kept scene, updated before the screens: the press
    // that closes it reaches none of them.
    input.ConsumeBack();
    Close();
}

void LeaderboardView::Close() {
    if (closed_) return;
    closed_ = true;
    GetNode().Destroy();
    if (auto cb = std::move(onClosed_)) cb();
}

}  // namespace engine::platform
