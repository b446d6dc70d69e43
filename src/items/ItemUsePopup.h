#pragma once
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Geometry.h"
#include "engine/scene/Ref.h"
#include "items/ItemData.h"

namespace engine {
class AudioClip;
class Image;
class Texture;
}  // namespace engine

namespace zanbel {

// The confirmation before an item is used: its icon and what it does, "yes"
// and "no". The component sits on the popup's own node; showing the popup
// shows that node.
class ItemUsePopup : public engine::Component {
public:
    using ClipPtr = std::shared_ptr<engine::AudioClip>;
    using TexturePtr = std::shared_ptr<engine::Texture>;
    // Runs the use; true when the item was used, false when it was refused.
    using UseFn = std::function<bool()>;

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> itemEffectMessage;
    TexturePtr decreaseDifficultyMessage, decreaseChoicesMessage, slowTimeSpeedMessage;
    ClipPtr useItemSE, cancelSE;
    UseFn onUseItem;

    void Initialize(ClipPtr useSE, ClipPtr cancel);
    void SetProperty(ItemData::ItemType type, UseFn onUse);
    // The explanation of the item's kind: a strong form explains as its base
    // type does (DecreaseChoicesPlus shows the fewer-choices message).
    void SetItemEffectMessage(ItemData::ItemType type);
    void OpenPopUp();
    // "Yes": the use, then its sound when it went through, the cancel sound
    // when it was refused; the popup closes either way.
    void OnClickYesButton();
    void OnClickNoButton();
    void ClosePopup();

    // The base type a type explains as (itself for a base type).
    static ItemData::ItemType BaseType(ItemData::ItemType type);

private:
    engine::Rect messageRect_;  // where the layout put the message, kept centred
    bool initialized_ = false;
};

}  // namespace zanbel
