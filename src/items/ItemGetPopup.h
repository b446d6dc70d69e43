#pragma once
#include <memory>
#include <vector>

#include "engine/core/Flow.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "items/ItemData.h"
#include "items/RouletteRewardSetting.h"

namespace engine {
class AudioClip;
class Image;
class Particles;
class Text;
}  // namespace engine

namespace zanbel {

class NumberImage;

// The item-got popup: the won item's icon and how many pieces, with a burst
// of confetti and a fanfare for a prize of the wheel. The component sits on
// the popup's own node.
class ItemGetPopup : public engine::Component {
public:
    struct AudioClips {
        std::shared_ptr<engine::AudioClip> fanfareSE;
    };

    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Text> itemName;  // the item's name under its icon
    engine::Ref<NumberImage> _numberRemaining;
    // Confetti in several colours, one burst each; optional.
    std::vector<engine::Ref<engine::Particles>> _particleConfetti;
    AudioClips audioClips;
    float confettiSeconds = 1.0f;

    void SetIcon(ItemData::ItemType type);
    void OpenPopUp();
    // Brings the popup to the front with the prize; with the particle switch,
    // confetti and the fanfare for a second. The popup stays open.
    engine::Flow<> OpenItemGetWindow(RouletteRewardSetting::RewardItem reward, bool enableParticle);
    void ClosePopup(bool useSE);
    bool IsOpen() const;
};

}  // namespace zanbel
