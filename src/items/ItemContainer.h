#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/ItemData.h"

namespace engine {
class Button;
class Image;
class Node;
class Texture;
}  // namespace engine

namespace zanbel {

// One row of the item window: the count held, the plays left and the use
// button of one item.
class ItemContainer : public engine::Component {
public:
    using SetNumberFn = std::function<void(engine::Node* parent, int number, bool isRemainingNumber)>;
    using UseFn = std::function<void(ItemData::Item* item)>;

    ItemData::Item* item = nullptr;
    engine::Ref<engine::Button> useButton;
    engine::Ref<engine::Image> useButtonImage;
    std::shared_ptr<engine::Texture> usable, unusable;
    engine::Ref<engine::Node> pocessingNumberParent, remainingNumberParent;
    SetNumberFn setNumber;
    UseFn onUseItem;

    void Initialize(ItemData::Item* record, SetNumberFn draw, UseFn onUse);
    void Refresh();
    void SetProperty();
    void SetButtonState();
    // Bound to the use button.
    void OnClickUseButton();
};

}  // namespace zanbel
