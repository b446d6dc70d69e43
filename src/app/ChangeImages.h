#pragma once
#include <memory>

namespace engine {
class Image;
class Node;
class Texture;
}  // namespace engine

namespace zanbel {

// Picture swaps shared by screens: the on/off sound buttons and the mark on
// the correct choice after a wrong answer.
class ChangeImages {
public:
    using TexturePtr = std::shared_ptr<engine::Texture>;

    void ChangeSoundButtonImages(engine::Image* on, engine::Image* off, TexturePtr onImage, TexturePtr offImage) const;
    // The first picture in `textbox` gets `correctBackground` and its first
    // child is shown. `answerBox` is not read.
    void IncorrectChangeButtonImage(engine::Node* textbox, TexturePtr correctBackground, engine::Node* answerBox) const;
};

}  // namespace zanbel
