#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/ItemData.h"

namespace engine {
class AudioClip;
class Node;
class Texture;
}  // namespace engine

namespace zanbel {

class ItemContainer;
class ItemUsePopup;

// The home screen's item window: a row per item with the count held, the
// plays left and a use button that asks for a confirmation first. The
// component sits on the window's own node.
class ItemWindow : public engine::Component {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    using TexturePtr = std::shared_ptr<engine::Texture>;

    engine::Ref<ItemContainer> itemContainer01, itemContainer02, itemContainer03, itemContainer04, itemContainer05,
        itemContainer06;
    engine::Ref<ItemUsePopup> itemUsePopup;
    std::array<TexturePtr, 10> numberSprites;  // index = digit
    TexturePtr unusedSprite;                    // plays left of 0
    // The digit template: each digit is drawn this high, as wide as its picture at that height.
    float digitHeight = 64.0f;
    ClipPtr tapSE, useItemSE, cancelSE;

    void Initialize(ClipPtr tap, ClipPtr useItem, ClipPtr cancel);
    void OpenWindow();
    void CloseWindow();
    bool IsOpen() const;
    void SetItemProperty();
    // Draws a number as digit pictures under `parent`, centred in it. A
    // plays-left number of 0 shows the not-in-use picture; a negative number
    // (only a damaged store holds one) is drawn as 0.
    void SetNumber(engine::Node* parent, int number, bool isRemainingNumber);
    void OnClickUseButton(ItemData::Item* item);
    // Uses the item when it is usable; true when it was used.
    bool OnUseItem(ItemData::Item* item);

    std::array<ItemContainer*, ItemData::ItemTypeCount> Containers() const;
};

}  // namespace zanbel
