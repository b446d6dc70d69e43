/*
 * Switches a wheel button between its two looks, changing picture and tap area together so that a
 * greyed button takes no taps.
 */
#include "items/RouletteButtonSprite.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace zanbel {

void RouletteButtonSprite::ChangeButtonImageAble() {
    if (engine::Image* i = image) i->SetSprite(able);
    if (engine::Node* t = touchPanel) t->SetActive(true);
}

void RouletteButtonSprite::ChangeButtonImageUnable() {
    if (engine::Image* i = image) i->SetSprite(unable);
    if (engine::Node* t = touchPanel) t->SetActive(false);
}

}  // namespace zanbel
