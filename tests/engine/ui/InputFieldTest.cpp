/*
 * Types into two InputFields through the host and checks focus, filtering and the order of their
 * events. FieldWorld writes the events of both fields into one log, so a single comparison shows
 * what fired, with which text and in what order. A field has to be tapped before it receives text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiWorld.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// Two fields one above the other and a plain backdrop; every event is logged.
struct FieldWorld : UiWorld {
    InputField* a = nullptr;
    InputField* b = nullptr;
    std::vector<std::string> log;

    FieldWorld() {
        Load([this](Node& c) {
            c.AddComponent<Image>().raycastTarget = true;
            for (int i = 0; i < 2; ++i) {
                auto& n = c.AddChild(i ? "B" : "A");
                n.rect = {100, 300.0f + 300.0f * static_cast<float>(i), 600, 120};
                auto& f = n.AddComponent<InputField>();
                f.textComponent = &n.AddChild("Text").AddComponent<Text>();
                // Captured by value below, because the listeners outlive this loop pass.
                const std::string name = i ? "b" : "a";
                f.onValueChanged.AddListener([this, name](const std::string& t) { log.push_back(name + " " + t); });
                f.onSubmit.AddListener([this, name](const std::string& t) { log.push_back(name + " submit " + t); });
                f.onEndEdit.AddListener([this, name](const std::string& t) { log.push_back(name + " end " + t); });
                (i ? b : a) = &f;
            }
        });
    }
    void TapOn(InputField* f) { Tap(f->GetNode().WorldRect().Center()); }
};

}  // namespace

TEST(InputField, ATapFocusesAndTypedTextGoesOnlyToTheFocusedField) {
    FieldWorld w;
    EXPECT_FALSE(w.host.TypeText("x")) << "nothing is edited before a tap";
    w.TapOn(w.a);
    EXPECT_TRUE(w.a->IsFocused());
    EXPECT_TRUE(w.host.TypeText("日本"));
    // The caret is part of the shown text alone; the events carry the text without it, as the log
    // below shows.
    EXPECT_EQ(w.a->textComponent->text, "日本|");  // the caret while editing
    w.TapOn(w.b);  // a press elsewhere ends the editing of the first field
    EXPECT_TRUE(w.b->IsFocused());
    w.host.TypeText("z");
    w.host.PressKey(EditKey::Backspace);
    w.host.PressKey(EditKey::Backspace);  // on an empty text: nothing
    w.host.TypeText("q");
    w.host.PressKey(EditKey::Enter);
    EXPECT_EQ(w.app.KeyboardFocus(), nullptr);
    // The first field ends before the second one changes. The second Backspace leaves no entry,
    // and Enter submits before it ends the editing.
    EXPECT_EQ(w.log, (std::vector<std::string>{"a 日本", "a end 日本", "b z", "b ", "b q", "b submit q", "b end q"}));
    EXPECT_EQ(w.b->textComponent->text, "q");
}

// A minus is accepted just at the start, so "-1-2a3" becomes "-123". The limit counts characters,
// not bytes: two kana pass a limit of 2 although they take six bytes in UTF-8. A limit of 0 means
// none.
TEST(InputField, TheContentTypeAndTheLimitFilterTypedText) {
    struct Case {
        InputField::ContentType type;
        int limit;
        std::vector<std::string> typed;
        std::string expected;
    };
    using T = InputField::ContentType;
    for (const Case& c : {Case{T::IntegerNumber, 0, {"-1-2a3"}, "-123"}, Case{T::IntegerNumber, 0, {"4", "-"}, "4"},
                          Case{T::IntegerNumber, 3, {"12345"}, "123"}, Case{T::Standard, 0, {"a\tb\nc"}, "abc"},
                          Case{T::Standard, 2, {"あいう"}, "あい"}}) {
        FieldWorld w;
        w.a->contentType = c.type;
        w.a->characterLimit = c.limit;
        w.TapOn(w.a);
        // The pieces are typed one by one so that the filter has to consider the text already
        // there: after "4" a minus is no longer at the start.
        for (const auto& t : c.typed) w.host.TypeText(t);
        EXPECT_EQ(w.a->GetText(), c.expected) << c.typed.front();
    }
}

TEST(InputField, AHiddenFieldLosesTheKeyboard) {
    FieldWorld w;
    w.TapOn(w.a);
    // No frame is stepped before typing, so the keyboard must be lost at once.
    w.a->GetNode().SetActive(false);
    EXPECT_FALSE(w.host.TypeText("1"));
    EXPECT_EQ(w.a->GetText(), "");
}
