/*
 * Shows the chosen option in a caption and, while open, keeps the option list as a separate node
 * tree under the scene root. A click toggles Show and Hide; an item's button leads through Pick to
 * Set, which clamps the value, updates the caption and then tells the listeners. The list is not a
 * child of the control, so list_ and the link's owner_ refer to each other and have to be cleared
 * together.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace engine {

// Sits on the overlay's root and ties it to its drop-down; whichever of the
// two goes first unties them, so neither ever reaches a dead one.
class Dropdown::ListLink : public Component {
public:
    explicit ListLink(Dropdown* owner) : owner_(owner) {}
    ~ListLink() override { Untie(); }
    void OnDestroy() override { Untie(); }

    void Update() override {
        if (!owner_) return;
        // The list hangs under the scene root, so disabling the control would not take it off the
        // screen without this check. Hide clears owner_, so nothing here may use it afterwards.
        if (!owner_->IsActiveAndEnabled() || App().GetInput().BackPressed()) owner_->Hide();
    }

    Dropdown* owner_;

private:
    void Untie() {
        if (owner_ && owner_->list_ == this) owner_->list_ = nullptr;
        owner_ = nullptr;
    }
};

Dropdown::~Dropdown() { Hide(); }

void Dropdown::OnDestroy() {
    Hide();
    Selectable::OnDestroy();
}

Text* Dropdown::Caption() const {
    if (captionText) return captionText;
    Node* label = GetNode().Child("Label");
    return label ? label->GetComponent<Text>() : nullptr;
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& options) {
    options_.insert(options_.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::AddOption(std::string option) {
    options_.push_back(std::move(option));
    RefreshShownValue();
}

void Dropdown::Set(int value, bool notify) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    if (options_.empty()) return;
    value = std::clamp(value, 0, static_cast<int>(options_.size()) - 1);
    // Compared after clamping: with 3 options and the value at 2, setting 7 changes nothing and
    // fires nothing.
    const bool changed = value != value_;
    value_ = value;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
    Text* caption = Caption();
    if (!caption) return;
    const bool valid = value_ >= 0 && static_cast<std::size_t>(value_) < options_.size();
    caption->text = valid ? options_[static_cast<std::size_t>(value_)] : std::string();
}

void Dropdown::OnClicked() {
    if (IsExpanded()) Hide();
    else Show();
}

Node* Dropdown::ListNode() const { return list_ ? &list_->GetNode() : nullptr; }

void Dropdown::Show() {
    if (IsExpanded() || options_.empty()) return;
    Scene* scene = GetNode().GetScene();
    if (!scene) return;

    const Rect at = GetNode().WorldRect();
    const float fullHeight = itemHeight * static_cast<float>(options_.size());
    const float height = std::min({fullHeight, maxListHeight, kCanvasHeight});
    float y = at.y + at.h;  // below the control, or above it when it does not fit there
    // On a canvas 1920 high, a control at y 1500 and 100 high with a 500 high list would end at
    // 2100, so the list goes above, at 1000. If there is no room above either, it is aligned with
    // the canvas bottom and may cover the control.
    if (y + height > kCanvasHeight) y = at.y - height >= 0.0f ? at.y - height : kCanvasHeight - height;

    Node& list = scene->Root().AddChild("Dropdown List");
    list.sortingOrder = kOverlayOrder;
    list.rect = {at.x, y, at.w, height};
    list_ = &list.AddComponent<ListLink>(this);
    list.AddComponent<Image>(listColor);

    // First child, so drawn and hit below the list: the rest of the screen.
    Node& blocker = list.AddChild("Blocker");
    // The rectangle is relative to the list, so the negative offset brings the blocker back to the
    // canvas origin.
    blocker.rect = {-at.x, -y, kCanvasWidth, kCanvasHeight};
    blocker.AddComponent<Image>(Color{0, 0, 0, 0});
    blocker.AddComponent<Button>().onClick.AddListener([this, &list] {
        // A tap on the list's own background between items keeps it open.
        const Vec2 p = App().GetInput().PointerPosition();
        if (!list.WorldRect().Contains(p)) Hide();
    });

    Node& view = list.AddChild("Viewport");
    view.rect = {0, 0, at.w, height};
    auto& scroll = view.AddComponent<ScrollView>();
    scroll.raycastTarget = false;
    Node& content = view.AddChild("Content");
    content.rect = {0, 0, at.w, fullHeight};
    scroll.content = &content;
    for (std::size_t i = 0; i < options_.size(); ++i) {
        Node& item = content.AddChild("Item " + std::to_string(i));
        item.rect = {0, itemHeight * static_cast<float>(i), at.w, itemHeight};
        item.AddComponent<Image>(static_cast<int>(i) == value_ ? selectedItemColor : itemColor);
        const int index = static_cast<int>(i);
        item.AddComponent<Button>().onClick.AddListener([this, index] { Pick(index); });
        Node& label = item.AddChild("Label");
        label.rect = {itemInset, 0, std::max(0.0f, at.w - 2 * itemInset), itemHeight};
        auto& text = label.AddComponent<Text>(options_[i], itemFontSize);
        text.color = itemTextColor;
        text.verticalAlignment = Text::VerticalAlignment::Middle;
        text.wrap = false;
    }
    // Bring the chosen option into view.
    const float chosenBottom = itemHeight * static_cast<float>(value_ + 1);
    // With items 100 high, the option at index 11 ends at 1200; in a list 900 high the offset
    // becomes 300, which puts it at the bottom edge.
    if (chosenBottom > height) scroll.SetScrollOffset(chosenBottom - height);
}

void Dropdown::Hide() {
    if (!list_) return;
    ListLink* link = list_;
    // Both pointers are cleared before Destroy, so the link's Untie finds nothing left to do, and
    // a second Hide, as from OnDestroy and then the destructor, returns at once.
    list_ = nullptr;
    link->owner_ = nullptr;
    link->GetNode().Destroy();
}

void Dropdown::Pick(int index) {
    // Closing first means that onValueChanged listeners already find IsExpanded() false.
    Hide();
    SetValue(index);
}

}  // namespace engine
