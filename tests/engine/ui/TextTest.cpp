#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "UiWorld.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

using namespace engine;

namespace {

// A label 160 wide at (100, 200) with 40-point text: four full-width
// characters a line, 58 units from one line to the next.
struct TextWorld : UiWorld {
    Text* text = nullptr;
    RecordingRenderer r;
    TextWorld() {
        Load([this](Node& c) {
            auto& n = c.AddChild("Question");
            n.rect = {100, 200, 160, 300};
            // One phrase (a number) wider than the line: it breaks where the width does.
            text = &n.AddComponent<Text>("一二三四五六七八九十", 40.0f);
        });
    }
    std::vector<RecordingRenderer::Call> Lines() {
        r.Capture(app);
        return r.Of(RecordingRenderer::Kind::Text);
    }
};

std::vector<std::string> TextsOf(const std::vector<RecordingRenderer::Call>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.text);
    return out;
}

}  // namespace

TEST(Text, WrapsOnItsWidthAndDrawsLineByLine) {
    TextWorld w;
    auto lines = w.Lines();
    EXPECT_EQ(TextsOf(lines), (std::vector<std::string>{"一二三四", "五六七八", "九十"}));
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_FLOAT_EQ(lines[i].pos.x, 100.0f);
        EXPECT_FLOAT_EQ(lines[i].pos.y, 200.0f + 58.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(lines[i].pointSize, 40.0f);
    }

    w.text->GetNode().rect.w = 200;  // the layout follows the width
    EXPECT_EQ(TextsOf(w.Lines()), (std::vector<std::string>{"一二三四五", "六七八九十"}));
    w.text->text = "一\n\n二";  // explicit breaks and empty lines stay
    EXPECT_EQ(TextsOf(w.Lines()), (std::vector<std::string>{"一", "二"}));
    EXPECT_FLOAT_EQ(w.Lines()[1].pos.y, 200.0f + 2 * 58.0f);
    w.text->wrap = false;
    w.text->text = "一二三四五六七八九十";
    EXPECT_EQ(TextsOf(w.Lines()), std::vector<std::string>{"一二三四五六七八九十"});
}

TEST(Text, VisibleCharactersCountTheBrokenLinesSoNothingReflows) {
    struct Case {
        int visible;
        std::vector<std::string> lines;
    } cases[] = {
        {-1, {"一二三四", "五六七八", "九十"}},
        {0, {}},
        {3, {"一二三"}},
        {4, {"一二三四"}},
        {6, {"一二三四", "五六"}},
        {10, {"一二三四", "五六七八", "九十"}},
        {99, {"一二三四", "五六七八", "九十"}},
    };
    for (const auto& c : cases) {
        TextWorld w;
        w.text->visibleCharacters = c.visible;
        EXPECT_EQ(TextsOf(w.Lines()), c.lines) << c.visible;
    }
    TextWorld w;
    EXPECT_EQ(w.text->CharacterCount(), 10u);
    w.text->text = "ab\ncd";
    EXPECT_EQ(w.text->CharacterCount(), 4u) << "line breaks are not characters";
}

TEST(Text, AlignsEachLineAndTheBlock) {
    using H = Text::HorizontalAlignment;
    using V = Text::VerticalAlignment;
    struct Case {
        H h;
        V v;
        float x0, x2, y0;  // first line x, last line x ("九十", 80 wide), first line y
    } cases[] = {
        {H::Left, V::Top, 100, 100, 200},
        {H::Center, V::Top, 100, 140, 200},
        {H::Right, V::Top, 100, 180, 200},
        {H::Left, V::Middle, 100, 100, 200 + (300 - 174) / 2.0f},
        {H::Left, V::Bottom, 100, 100, 200 + 300 - 174},
    };
    for (const auto& c : cases) {
        TextWorld w;
        w.text->horizontalAlignment = c.h;
        w.text->verticalAlignment = c.v;
        w.text->visibleCharacters = 9;  // a part-shown line keeps its place
        auto lines = w.Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_FLOAT_EQ(lines[0].pos.x, c.x0);
        EXPECT_FLOAT_EQ(lines[2].pos.x, c.x2);
        EXPECT_FLOAT_EQ(lines[0].pos.y, c.y0);
    }
}

TEST(Text, ColourScaleAndBoldReachTheRenderer) {
    TextWorld w;
    w.text->color = {10, 20, 30, 255};
    w.text->bold = true;
    w.text->GetNode().alpha = 0.5f;
    // Scale doubles the drawn point size to 80 and the line step to 2 × 58 = 116, but must not
    // alter where lines break.
    w.text->GetNode().scale = 2.0f;
    auto lines = w.Lines();
    ASSERT_EQ(lines.size(), 3u) << "wrapping is on the unscaled width";
    EXPECT_FLOAT_EQ(lines[0].pointSize, 80.0f);
    EXPECT_FLOAT_EQ(lines[1].pos.y - lines[0].pos.y, 116.0f);
    EXPECT_TRUE(lines[0].bold);
    EXPECT_EQ(lines[0].color.r, 10);
    EXPECT_NEAR(lines[0].color.a, 128, 1);
    w.text->text.clear();
    EXPECT_TRUE(w.Lines().empty());
}

TEST(Utf8, CountsAndCutsByCodePointAndSurvivesBadBytes) {
    struct Case {
        std::string text;
        std::size_t count;
        std::size_t prefix2Bytes;
    } cases[] = {
        {"", 0, 0},
        {"ab", 2, 2},
        {"あい", 2, 6},
        {"a𠮷b", 3, 5},
        {"\xE3\x81", 2, 2},        // a cut-off sequence: one replacement per byte
        {"\xFF" "a", 2, 2},
        {"\xC0\xAF", 1, 2},        // an overlong form is one bad character
    };
    // Prefix returns whole characters, so its size is in bytes: two characters of "a𠮷b" are 1 + 4
    // = 5. When fewer than two exist, as with the overlong form, the whole string comes back.
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Count(c.text), c.count) << c.text;
        EXPECT_EQ(Utf8::Prefix(c.text, 2).size(), c.prefix2Bytes) << c.text;
    }
    // Next moves pos past the character it decodes, here four bytes, so repeated calls can walk a
    // string.
    std::size_t pos = 0;
    EXPECT_EQ(Utf8::Next("𠮷", pos), U'𠮷');
    EXPECT_EQ(pos, 4u);
}

TEST(Text, CountsItsCharactersAsWrappedEvenBeforeItIsFirstDrawn) {
    Text* label = nullptr;
    UiWorld w([&](Node& c) {
        auto& n = c.AddChild("Label");
        n.rect = {0, 0, 100, 200};  // room for "abcd" (4 × 25) on a line at size 50
        label = &n.AddComponent<Text>("abcd efgh", 50.0f);
    });
    // The space at the wrap is dropped, as drawing will drop it.
    EXPECT_EQ(label->CharacterCount(), 8u);
}

// Readings: drawn at half the size, centred above their base, in a band of
// 0.3 em above every line; a reading wider than its base widens the group.
// Off, only the bases are drawn and the lines keep their plain height.
TEST(Text, DrawsReadingsCentredAboveTheirBasesAndMeasuresTheirBand) {
    TextWorld w;
    Text& t = *w.text;
    t.rubyMarkup = true;
    t.text = "{一二|いちに}三{四|よんよん}";  // 四's reading (80 at size 20) is wider than 四 (40)
    t.GetNode().rect.w = 400;
    const FixedFontMetrics m;
    auto calls = w.Lines();
    // 一二 at x 100; いちに (60 wide) centred over it (80 wide); 三 at 180; then 四
    // padded by (80 - 40) / 2 on each side, its reading starting at 220.
    struct Drawn {
        std::string text;
        float x, y, size;
    };
    const Drawn expected[] = {
        {"いちに", 110, 200 + 12 - 16.8f, 20}, {"一二", 100, 212, 40}, {"三", 180, 212, 40},
        {"よんよん", 220, 212 - 16.8f, 20}, {"四", 240, 212, 40},
    };
    ASSERT_EQ(calls.size(), std::size(expected)) << testing::PrintToString(TextsOf(calls));
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(calls[i].text, expected[i].text);
        EXPECT_NEAR(calls[i].pos.x, expected[i].x, 0.01f);
        EXPECT_NEAR(calls[i].pos.y, expected[i].y, 0.01f);
        EXPECT_FLOAT_EQ(calls[i].pointSize, expected[i].size);
    }
    EXPECT_FLOAT_EQ(t.PreferredHeight(m), 58.0f + 12.0f);
    EXPECT_FLOAT_EQ(t.DrawnExtent(m).width, 80 + 40 + 80);
    EXPECT_EQ(t.CharacterCount(), 4u);  // the bases: 一二三四

    // Revealed: a reading shows with the first character of its base.
    t.visibleCharacters = 1;
    EXPECT_EQ(TextsOf(w.Lines()), (std::vector<std::string>{"いちに", "一"}));
    t.visibleCharacters = 3;
    EXPECT_EQ(TextsOf(w.Lines()), (std::vector<std::string>{"いちに", "一二", "三"}));
    t.visibleCharacters = -1;

    t.showRuby = false;
    EXPECT_EQ(TextsOf(w.Lines()), (std::vector<std::string>{"一二三四"}));
    EXPECT_FLOAT_EQ(w.Lines()[0].pos.y, 200.0f);
    EXPECT_FLOAT_EQ(t.PreferredHeight(m), 58.0f);
    EXPECT_FLOAT_EQ(t.DrawnExtent(m).width, 160.0f);

    // Without markup the braces are text.
    t.rubyMarkup = false;
    t.GetNode().rect.w = 1000;
    EXPECT_EQ(TextsOf(w.Lines()), std::vector<std::string>{"{一二|いちに}三{四|よんよん}"});
}
