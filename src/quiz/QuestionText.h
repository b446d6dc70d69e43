#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace zanbel {

// The question label: the text broken into lines for the label's width
// under Japanese line rules, revealed character by character.
class QuestionText : public engine::Component {
public:
    engine::Ref<engine::Text> textArea;
    engine::Ref<engine::Node> rectTranceform;
    std::string question;

    // Remembers the label, shows the text and starts the reveal over `duration` seconds.
    void ShowTextStart(engine::Node* textAreaObject, const std::string& quiztext, float duration);
    // Sets the label to the text broken into lines for its width.
    void ShowText(const std::string& quiztext);

    // `text` broken into lines for a label of this width and size (the
    // choice buttons use it too, so what is judged is what is shown). With
    // `ruby`, the text's readings ({base|reading}) stay whole and keep their
    // markup, and with `showReadings` a reading wider than its word widens it.
    static std::string Break(engine::Component& anyComponent, const std::string& text, float width, float size,
                             bool bold, bool ruby = false, bool showReadings = true);
};

}  // namespace zanbel
