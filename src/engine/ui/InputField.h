#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Text;

// A one-line text entry. A tap gives it the keyboard focus; typed text is
// appended (filtered by the content type and the length limit), Backspace
// takes off the last character, Enter submits and ends the editing, and a
// press anywhere else ends it too. The text shows in `textComponent`
// (with a caret while editing), the placeholder while the text is empty.
class InputField : public Selectable {
public:
    enum class ContentType {
        Standard,       // any printable text
        IntegerNumber,  // digits, and a minus sign as the first character
    };

    ContentType contentType = ContentType::Standard;
    // Most characters (code points) the text may hold; 0 for no limit.
    int characterLimit = 0;
    // A password: each character shows as a dot.
    bool masked = false;
    Ref<Text> textComponent;
    Ref<Text> placeholder;

    // Each change of the text, typed or set with SetText.
    Listeners<std::string> onValueChanged;
    // Enter was pressed.
    Listeners<std::string> onSubmit;
    // The editing ended (Enter, or the focus went elsewhere).
    Listeners<std::string> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Replaces the text as it is, without the typing filter (a value put in
    // by the program is the program's business); notifies when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);

    bool IsFocused() const;
    // Gives the field the keyboard focus, as a tap does.
    void Focus();

    void Start() override;
    void LateUpdate() override;
    void OnTextInput(const std::string& typed) override;
    void OnEditKey(EditKey key) override;
    void OnFocusLost() override;

    // Whether `c` may be appended to `text` under the content type.
    static bool Accepts(ContentType type, const std::string& text, char32_t c);

protected:
    void OnClicked() override { Focus(); }

private:
    void ShowText();
    std::string text_;
    std::string shown_;
};

}  // namespace engine
