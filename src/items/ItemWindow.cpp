/*
 * Runs the item window: it connects the rows to their item records, draws their numbers and
 * carries a use from tap to stored result. A tap on a row's button arrives in OnClickUseButton,
 * which opens the confirmation; its "yes" calls back into OnUseItem, and that redraws the rows.
 * Initialize must come before the first OpenWindow, because it gives the rows their records and
 * callbacks.
 */
#include "items/ItemWindow.h"

#include <string>

#include "app/SoundManager.h"
#include "engine/assets/Texture.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "items/ItemContainer.h"
#include "items/ItemUsePopup.h"

namespace zanbel {

std::array<ItemContainer*, ItemData::ItemTypeCount> ItemWindow::Containers() const {
    return {itemContainer01, itemContainer02, itemContainer03, itemContainer04, itemContainer05, itemContainer06};
}

void ItemWindow::Initialize(ClipPtr tap, ClipPtr useItem, ClipPtr cancel) {
    tapSE = std::move(tap);
    useItemSE = std::move(useItem);
    cancelSE = std::move(cancel);
    ItemData* items = ItemData::Instance(App());
    if (items) items->Initialize();
    const auto containers = Containers();
    for (std::size_t n = 0; n < containers.size(); ++n) {
        ItemContainer* c = containers[n];
        if (!c) continue;
        // The row's index is its item type. Without item data the row still gets its callbacks,
        // with a null record.
        ItemData::Item* record = items ? items->GetItem(static_cast<ItemData::ItemType>(n)) : nullptr;
        c->Initialize(
            record, [this](engine::Node* parent, int number, bool remaining) { SetNumber(parent, number, remaining); },
            [this](ItemData::Item* item) { OnClickUseButton(item); });
    }
    if (ItemUsePopup* popup = itemUsePopup) popup->Initialize(useItemSE, cancelSE);
}

void ItemWindow::OpenWindow() {
    GetNode().SetActive(true);
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(tapSE);
    // Redrawn at each opening, since the counts may have changed while the window was hidden.
    SetItemProperty();
}

void ItemWindow::CloseWindow() {
    GetNode().SetActive(false);
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(cancelSE);
}

bool ItemWindow::IsOpen() const { return GetNode().ActiveInHierarchy(); }

void ItemWindow::SetItemProperty() {
    for (ItemContainer* c : Containers())
        if (c) c->Refresh();
}

void ItemWindow::SetNumber(engine::Node* parent, int number, bool isRemainingNumber) {
    if (!parent) return;
    const std::string digits = std::to_string(number < 0 ? 0 : number);
    std::vector<TexturePtr> pictures;
    if (isRemainingNumber && digits == "0") {
        pictures.push_back(unusedSprite);
    } else {
        for (char c : digits) pictures.push_back(numberSprites[static_cast<std::size_t>(c - '0')]);
    }
    // The copies are kept and reused from one drawing to the next: removing
    // nodes in the middle of a frame would leave them drawn until its end.
    const auto& children = parent->Children();
    // `children` has to be a live reference to the parent's list: its size grows with each
    // AddChild, which is what ends this loop.
    while (children.size() < pictures.size()) {
        engine::Node& copy = parent->AddChild("Digit" + std::to_string(children.size()));
        copy.AddComponent<engine::Image>().raycastTarget = false;
    }
    float width = 0.0f;
    std::vector<float> widths;
    for (const TexturePtr& p : pictures) {
        const float h = digitHeight;
        // A picture 50 wide and 100 high drawn at height 64 becomes 32 wide. A picture that is
        // absent or has no height takes a square.
        const float w = p && p->Height() > 0 ? h * static_cast<float>(p->Width()) / static_cast<float>(p->Height()) : h;
        widths.push_back(w);
        width += w;
    }
    // Two digits of 32 in a parent 140 wide start at (140 - 64) / 2 = 38, and the second stands at
    // 70.
    float x = (parent->rect.w - width) * 0.5f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::Node& copy = *children[i];
        const bool shown = i < pictures.size();
        copy.SetActive(shown);
        if (!shown) continue;
        if (auto* image = copy.GetComponent<engine::Image>()) image->SetSprite(pictures[i]);
        copy.rect = {x, (parent->rect.h - digitHeight) * 0.5f, widths[i], digitHeight};
        x += widths[i];
    }
}

void ItemWindow::OnClickUseButton(ItemData::Item* item) {
    ItemUsePopup* popup = itemUsePopup;
    if (!popup || !item) return;
    popup->SetProperty(item->Type(), [this, item] { return OnUseItem(item); });
    popup->OpenPopUp();
    if (SoundManager* sound = SoundManager::Instance(App())) sound->PlaySESound(tapSE);
}

bool ItemWindow::OnUseItem(ItemData::Item* item) {
    // Checked again here, because the confirmation comes later than the tap. False makes the popup
    // play its cancel sound.
    if (!item || !item->IsUsable()) return false;
    item->Use();
    SetItemProperty();
    return true;
}

}  // namespace zanbel
