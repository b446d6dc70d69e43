#pragma once
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/ItemData.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace zanbel {

class ItemViewSetting;
class NumberImage;

// One item drawn with its pictures and numbers (the prize wheel's sectors).
// Every part is optional and used only when present.
class ItemInfoPanel : public engine::Component {
public:
    std::shared_ptr<const ItemViewSetting> _itemSetting;
    bool _shadowSprite = false;  // the icon's shadowed version
    engine::Ref<engine::Image> _imageName, _imageIcon, _imageInformation, _imageSector;
    engine::Ref<NumberImage> _numbertNum, _numberRemaining;
    engine::Ref<engine::Node> _layoutItemNumberMoreThanOne, _layoutNumberRemaining, _layoutNotRemaining;

    // Draws one item: its pictures, `num` pieces (the count group only above
    // one) and `remaining` plays (its group above 0, the "none" group otherwise).
    void SetView(ItemData::ItemType itemType, int num, int remaining);
};

}  // namespace zanbel
