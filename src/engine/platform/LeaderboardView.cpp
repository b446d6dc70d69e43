#include "engine/platform/LeaderboardView.h"

#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace {

constexpr float kPanelX = 90, kPanelY = 300, kPanelW = 900, kPanelH = 1320;
constexpr float kRowH = 90, kRowsTop = 170;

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

}  // namespace

LeaderboardView& LeaderboardView::Show(Application& app, const std::string& title,
                                       const std::vector<ScoreEntry>& entries, const std::string& localUserId,
                                       std::function<void()> onClosed) {
    Node& root = app.Scenes().KeptScene().Root().AddChild(kNodeName);
    root.sortingOrder = kSortingOrder;
    root.rect = {0, 0, kCanvasWidth, kCanvasHeight};
    root.AddComponent<Image>(Color{0, 0, 0, 180});  // the backdrop takes every touch
    auto& view = root.AddComponent<LeaderboardView>();
    view.onClosed_ = std::move(onClosed);

    Node& panel = root.AddChild("Panel");
    panel.rect = {kPanelX, kPanelY, kPanelW, kPanelH};
    panel.AddComponent<Image>(Color{36, 40, 56, 255});
    const Color light{240, 240, 245, 255}, dim{170, 175, 190, 255}, gold{255, 210, 90, 255};
    Label(panel, "Title", title, {40, 30, kPanelW - 80, 110}, 64, Text::HorizontalAlignment::Center, light, true);

    Node& rows = panel.AddChild("Rows");
    rows.rect = {40, kRowsTop, kPanelW - 80, kRowH * kMaxRows};
    if (entries.empty())
        Label(rows, "Empty", "まだ記録がありません", {0, 0, kPanelW - 80, kRowH}, 44,
              Text::HorizontalAlignment::Center, dim);
    for (std::size_t i = 0; i < entries.size() && i < static_cast<std::size_t>(kMaxRows); ++i) {
        const ScoreEntry& e = entries[i];
        Node& row = rows.AddChild("Row" + std::to_string(i + 1));
        row.rect = {0, kRowH * static_cast<float>(i), kPanelW - 80, kRowH - 8};
        auto& bg = row.AddComponent<Image>(e.userId == localUserId ? Color{70, 80, 120, 255} : Color{48, 52, 70, 255});
        bg.raycastTarget = false;
        const Color c = i == 0 ? gold : light;
        Label(row, "Rank", std::to_string(e.rank), {20, 0, 100, kRowH - 8}, 44, Text::HorizontalAlignment::Left, c, true);
        Label(row, "Name", e.userName.empty() ? e.userId : e.userName, {130, 0, 440, kRowH - 8}, 40,
              Text::HorizontalAlignment::Left, c);
        Label(row, "Score", std::to_string(e.value), {560, 0, kPanelW - 80 - 580, kRowH - 8}, 44,
              Text::HorizontalAlignment::Right, c, true);
    }

    Node& close = panel.AddChild("Close");
    close.rect = {(kPanelW - 420) / 2, kPanelH - 180, 420, 140};
    close.AddComponent<Image>(Color{90, 150, 240, 255});
    auto& button = close.AddComponent<Button>();
    Ref<LeaderboardView> self(&view);
    button.onClick.AddListener([self] {
        if (self) self->Close();
    });
    Label(close, "Label", "閉じる", {0, 0, 420, 140}, 52, Text::HorizontalAlignment::Center, light, true);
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
