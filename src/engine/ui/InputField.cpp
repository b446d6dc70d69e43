/*
 * Edits one line of UTF-8 text by whole code points. Typing and Backspace build a new string and
 * hand it to SetText(), which stores it, refreshes the display and then notifies. The application
 * holds the keyboard focus, so the caret and placeholder are worked out again from it in
 * ShowText(), which also runs every LateUpdate().
 */
#include "engine/ui/InputField.h"

#include "engine/scene/Application.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {

// Encodes one code point in one to four bytes: U+3042 becomes E3 81 82.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// Byte length of the text without its last code point.
std::size_t WithoutLast(const std::string& text) {
    // UTF-8 is walked from the front, with `last` trailing one code point behind: "aé" is three
    // bytes and gives 1. Empty text gives 0.
    std::size_t pos = 0, last = 0;
    while (pos < text.size()) {
        last = pos;
        Utf8::Next(text, pos);
    }
    return last;
}

}  // namespace

bool InputField::Accepts(ContentType type, const std::string& text, char32_t c) {
    // Control characters (line breaks, tabs) never enter a one-line field,
    // nor does the replacement character of a malformed byte.
    if (c < 0x20 || c == 0x7F || c == 0xFFFD) return false;
    switch (type) {
        case ContentType::Standard: return true;
        case ContentType::IntegerNumber: return (c >= '0' && c <= '9') || (c == '-' && text.empty());
    }
    return false;
}

void InputField::SetText(std::string text) {
    // Equal text ends here, so a listener that sets the same value again does not loop.
    if (text == text_) return;
    text_ = std::move(text);
    ShowText();
    onValueChanged.Invoke(text_);
}

void InputField::SetTextWithoutNotify(std::string text) {
    text_ = std::move(text);
    ShowText();
}

bool InputField::IsFocused() const { return HasApp() && App().KeyboardFocus() == this; }

void InputField::Focus() {
    if (!HasApp() || !IsInteractable()) return;
    App().SetKeyboardFocus(this);
    ShowText();
}

void InputField::Start() {
    Selectable::Start();
    ShowText();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    // The caret follows the focus, which may have moved without a word to this field.
    ShowText();
}

void InputField::OnTextInput(const std::string& typed) {
    // Working on a copy makes one batch of typing notify at most once.
    std::string next = text_;
    std::size_t count = Utf8::Count(next);
    for (std::size_t pos = 0; pos < typed.size();) {
        const char32_t c = Utf8::Next(typed, pos);
        // Only accepted characters use up the limit. With a limit of 3, digits only and "12"
        // present, typing "a34" skips the a, adds 3 and stops at 4. Longer text put in by
        // SetText() is not cut, it just takes no more.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(contentType, next, c)) continue;
        AppendUtf8(next, c);
        ++count;
    }
    SetText(std::move(next));
}

void InputField::OnEditKey(EditKey key) {
    switch (key) {
        case EditKey::Backspace:
            if (!text_.empty()) SetText(text_.substr(0, WithoutLast(text_)));
            break;
        case EditKey::Enter: {
            // The copy keeps the submitted value steady if a listener changes the text. Listeners
            // may also move the focus, hence the check before clearing it.
            const std::string submitted = text_;
            onSubmit.Invoke(submitted);
            // Ends the editing: OnFocusLost reports the end.
            if (IsFocused()) App().SetKeyboardFocus(nullptr);
            break;
        }
    }
}

void InputField::OnFocusLost() {
    ShowText();
    onEndEdit.Invoke(text_);
}

void InputField::ShowText() {
    const bool focused = IsFocused();
    if (Text* t = textComponent) {
        std::string shown;
        if (masked)
            for (std::size_t i = 0, n = Utf8::Count(text_); i < n; ++i) shown += "●";
        else
            shown = text_;
        if (focused) shown += "|";
        // Comparing with the component's own text as well restores the display after something
        // else has written to it.
        if (shown != shown_ || t->text != shown) {
            t->text = shown;
            shown_ = std::move(shown);
        }
    }
    if (Text* p = placeholder) p->GetNode().SetActive(text_.empty() && !focused);
}

}  // namespace engine
