/*
 * Builds the leaderboard overlay as a tree of nodes and then runs it until it is closed. Show lays
 * out the backdrop, panel, rows, optional scroll bar and close button in one pass, and leaves the
 * component with references to the scroll view and the thumb. Each frame Update listens for the
 * back key and LateUpdate places the thumb from the scroll position. The button and the back key
 * both end in Close, which takes effect once.
 */
#include "engine/platform/LeaderboardView.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Motion.h"
#include "engine/ui/PanelStyle.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine::platform {
namespace {

constexpr float kPanelW = 960, kPanelH = 1480;
constexpr float kPanelX = (kCanvasWidth - kPanelW) / 2, kPanelY = (kCanvasHeight - kPanelH) / 2;
constexpr float kTabW = 640, kTabH = 120, kTabOverhang = 15;
// The list starts at 120 + 48 = 168 below the panel's top, clear of the tab.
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

// Prime() is called last, once the duration and the starting values are in place.
void Entrance(Node& n, const PanelStyle& style, Vec2 from, float fromAlpha) {
    auto& m = n.AddComponent<Motion>();
    m.duration = style.openSeconds;
    m.from = from;
    m.fromAlpha = fromAlpha;
    m.Prime();
}

// Whether ranks are missing between entry i - 1 and entry i. Tied players
// share a rank and the next rank counts them all (1, 2, 2, 4): the rank after
// a run of ties is the run's rank plus its length.
bool SkipsRanks(const std::vector<ScoreEntry>& entries, std::size_t i) {
    const std::int64_t prev = entries[i - 1].rank;
    std::int64_t tied = 0;
    // The test comes before the decrement, so the walk goes from i - 1 down to 0 without wrapping
    // the unsigned index; i must be at least 1. For ranks 1, 2, 2, 4 at the last entry, two are
    // tied and 4 > 2 + 2 is false: no gap. A 9 there would be one.
    for (std::size_t j = i; j-- > 0 && entries[j].rank == prev;) ++tied;
    return entries[i].rank > prev + tied;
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
    // The backdrop starts at alpha 0, while the panel starts at 1 and differs only in position.
    Entrance(panel, style, {0, style.rise}, 1.0f);

    // The title on a tab standing out of the panel's top edge.
    Node& tab = panel.AddChild("Tab");
    tab.rect = {(kPanelW - kTabW) / 2, -kTabOverhang, kTabW, kTabH};
    Face(app, tab, style.panelSprite, style.panelSlice, style, style.plate).raycastTarget = false;
    Label(panel, "Title", title, {(kPanelW - kTabW) / 2, -kTabOverhang - 6, kTabW, kTabH}, style.titleSize,
          Text::HorizontalAlignment::Center, style.onPlate, true);

    // The list's window reaches down to the close button; a longer list scrolls.
    const float inner = kPanelW - 2 * style.margin;
    const float closeTop = kPanelH - kButtonH - style.margin;
    // What is left between the top of the rows and the button. With a margin of 40 and a gap of
    // 20, the button starts at 1480 - 160 - 40 = 1280 and the window is 1280 - 20 - 168 = 1092
    // high.
    const float windowH = closeTop - style.gap - kRowsTop;
    Node& rows = panel.AddChild("Rows");
    rows.rect = {style.margin, kRowsTop, inner, windowH};
    auto& scroll = rows.AddComponent<ScrollView>();
    view.scroll_ = &scroll;
    Node& list = rows.AddChild("List");
    scroll.content = &list;
    if (entries.empty())
        Label(list, "Empty", "まだ記録がありません", {0, 0, inner, kRowH}, style.bodySize,
              Text::HorizontalAlignment::Center, style.inkSoft);
    // `y` is the top of the next row inside the list; `ownY` stays at -1 while the player's row
    // has not been met.
    float y = 0, ownY = -1;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ScoreEntry& e = entries[i];
        if (i > 0 && SkipsRanks(entries, i)) {
            Label(list, "Gap" + std::to_string(i), "…", {0, y, inner, kRowH - 12}, style.bodySize,
                  Text::HorizontalAlignment::Center, style.inkSoft, true);
            // A gap takes a full row's height and is added before `ownY` is noted, so centring on
            // the player's row counts it too.
            y += kRowH;
        }
        // An empty local id matches no row, even an entry whose own id is empty.
        const bool own = !localUserId.empty() && e.userId == localUserId;
        if (own && ownY < 0) ownY = y;
        Node& row = list.AddChild("Row" + std::to_string(i + 1));
        const float h = kRowH - 12;
        row.rect = {0, y, inner, h};
        Face(app, row, style.panelSprite, style.panelSlice, style, own ? style.rowOwn : style.row).raycastTarget = false;
        // Goes by rank, not by position, so each player tied for first gets this colour.
        const Color c = e.rank == 1 ? style.first : style.ink;
        Label(row, "Rank", std::to_string(e.rank), {24, 0, 150, h}, style.bodySize, Text::HorizontalAlignment::Left, c,
              true)
            .shrinkToFit = true;
        Label(row, "Name", e.userName.empty() ? kDefaultName : e.userName, {184, 0, 416, h}, style.bodySize,
              Text::HorizontalAlignment::Left, style.ink, own)
            .shrinkToFit = true;
        // The columns share the row's width: the name covers 184 to 600, and the score runs from
        // 616 to 32 short of the right edge.
        Label(row, "Score", std::to_string(e.value), {616, 0, inner - 616 - 32, h}, style.bodySize,
              Text::HorizontalAlignment::Right, c, true)
            .shrinkToFit = true;
        y += kRowH;
    }
    // At least one row high, which leaves room for the message of an empty board.
    list.rect = {0, 0, inner, std::max(y, kRowH)};
    // The player's row in the middle of the window (as near as the ends allow).
    if (ownY >= 0) scroll.SetScrollOffset(ownY + kRowH / 2 - windowH / 2);

    // A thin bar beside the list tells how long it is and where the window is.
    if (list.rect.h > windowH) {
        Node& bar = panel.AddChild("ScrollBar");
        bar.rect = {style.margin + inner + 10, kRowsTop, 12, windowH};
        bar.AddComponent<Image>(Color{style.inkSoft.r, style.inkSoft.g, style.inkSoft.b, 50}).raycastTarget = false;
        Node& thumb = bar.AddChild("Thumb");
        // The thumb takes the share of the bar that the window takes of the list: a window of 1000
        // over a list of 4000 gives 250. The floor of 48 keeps it visible for very long lists.
        thumb.rect = {0, 0, 12, std::max(48.0f, windowH * windowH / list.rect.h)};
        thumb.AddComponent<Image>(style.inkSoft).raycastTarget = false;
        view.thumb_ = &thumb;
    }
    // Puts the thumb at the opening scroll position at once, not only after the first frame.
    view.LateUpdate();

    Node& close = panel.AddChild("Close");
    close.rect = {(kPanelW - kButtonW) / 2, closeTop, kButtonW, kButtonH};
    Face(app, close, style.buttonSprite, style.buttonSlice, style, style.buttonSprite.empty() ? style.button : Color{});
    auto& button = close.AddComponent<Button>();
    // The listener holds a Ref and tests it, so a click that comes after the view is gone does
    // nothing.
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
    // Once closed, the view leaves a back press unconsumed for others to handle.
    if (closed_ || !input.BackPressed()) return;
    // The view sits on the kept scene, updated before the screens: the press
    // that closes it reaches none of them.
    input.ConsumeBack();
    Close();
}

// A normalized position of 1 puts the thumb at the top and 0 at the bottom. With a bar of 1000 and
// a thumb of 250 the travel is 750, so 0.5 gives y = 375. A list that fits its window has no
// thumb, and this returns early.
void LeaderboardView::LateUpdate() {
    Node* thumb = thumb_.Get();
    const ScrollView* scroll = scroll_.Get();
    if (!thumb || !scroll || !thumb->Parent()) return;
    const float travel = thumb->Parent()->rect.h - thumb->rect.h;
    thumb->rect.y = travel * (1.0f - scroll->VerticalNormalizedPosition());
}

// The flag is set before anything else, so a callback that calls Close again returns at once. The
// callback is moved into a local and runs from there, after the node has been told to go.
void LeaderboardView::Close() {
    if (closed_) return;
    closed_ = true;
    GetNode().Destroy();
    if (auto cb = std::move(onClosed_)) cb();
}

}  // namespace engine::platform
