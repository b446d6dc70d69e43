#include "engine/ui/LineBreaker.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <string_view>
#include <vector>

#include "engine/backend/sdl/FontLibrary.h"
#include "engine/ui/FontMetrics.h"

namespace {

using engine::FixedFontMetrics;
using engine::FontLibrary;
using engine::LineBreaker;
using Lines = std::vector<std::string>;

// With size 10 a full-width character is 10 wide and an ASCII one 5.
constexpr float kSize = 10.0f;

struct Case {
    const char* name;
    const char* text;
    float width;
    Lines expected;
    bool sameWithoutIcu;  // the kinsoku rules alone give the same lines
};

const Case kCases[] = {
    {"plain wrap", "あいうえおかきくけこ", 40, {"あいうえ", "おかきく", "けこ"}, true},
    // A character-by-character fill would end the first line with 「.
    {"opening bracket moves down", "あいう「えお」", 40, {"あいう", "「えお」"}, true},
    // ...and would start a line with 。 / 、 / small kana / ー.
    {"full stop pulls a character down", "あいうえ。か", 40, {"あいう", "え。か"}, true},
    {"comma pulls a character down", "あいうえ、か", 40, {"あいう", "え、か"}, true},
    {"small hiragana", "あいちょう", 30, {"あい", "ちょう"}, true},
    {"small katakana", "アイチャイ", 30, {"アイ", "チャイ"}, true},
    {"long vowel mark", "コーヒーです", 30, {"コー", "ヒーで", "す"}, true},
    {"closing brackets after a stop", "ああ。」いい", 30, {"あ", "あ。」", "いい"}, true},
    {"explicit breaks and empty lines", "あい\n\nう\r\nえ\rお\n", 100, {"あい", "", "う", "え", "お", ""}, true},
    {"only a line feed", "\n", 100, {"", ""}, true},
    {"empty text", "", 100, {}, true},
    {"long ASCII word", "abcdefghij", 30, {"abcdef", "ghij"}, true},
    {"forced break keeps a full stop attached", "abcdefgh.", 20, {"abcd", "efg", "h."}, false},
    {"words wrap at spaces", "the quick brown fox", 50, {"the quick", "brown fox"}, false},
    // "the quick " is 50 wide with its space; the space at the wrap does not count.
    {"space at a wrap is not counted", "the quick brown fox", 45, {"the quick", "brown fox"}, false},
    {"Japanese and Latin", "答えはhelloです", 50, {"答えは", "helloです"}, false},
    {"ideographic space at a wrap", "あい　うえ", 20, {"あい", "うえ"}, true},
    {"narrower than one character", "あいう", 5, {"あ", "い", "う"}, true},
    {"narrower than one ASCII character", "ab", 1, {"a", "b"}, true},
    // Too narrow to obey the rules by wrapping: the mark hangs over the edge instead of starting a line.
    {"too narrow: stop hangs", "あ。い", 5, {"あ。", "い"}, true},
    {"too narrow: bracket stays with its text", "あ「い」", 15, {"あ", "「い」"}, true},
    {"too narrow: marks stay together", "シー）」、ね", 30, {"シー）」、", "ね"}, true},
};

// The line-start and line-end rules, without phrases (the cases are not words).
TEST(LineBreakerTest, BreaksTheTableOfCases) {
    const LineBreaker breaker(LineBreaker::Phrases::None);
    const LineBreaker perCharacter = LineBreaker::PerCharacter();
    ASSERT_TRUE(breaker.UsesIcu());
    ASSERT_FALSE(perCharacter.UsesIcu());
    const FixedFontMetrics metrics;
    for (const Case& c : kCases) {
        EXPECT_EQ(breaker.Break(c.text, c.width, kSize, metrics), c.expected) << c.name;
        if (c.sameWithoutIcu) {
            EXPECT_EQ(perCharacter.Break(c.text, c.width, kSize, metrics), c.expected) << c.name;
        }
    }
}

// Words that ICU's rules alone split (seen on the play screen) stay whole:
// lines end between phrases, and inside one only when it is wider than the line.
TEST(LineBreakerTest, PhrasesKeepWordsWhole) {
    const LineBreaker breaker;
    ASSERT_TRUE(breaker.UsesPhrases()) << "the MeCab dictionary (mecab-ipadic-utf8) is missing";
    const LineBreaker withoutPhrases(LineBreaker::Phrases::None);
    const FixedFontMetrics metrics;
    struct PhraseCase {
        const char* text;
        float width;
        Lines before, after;
    } cases[] = {
        {"ゲームをクリアしたらつぎへ進む", 60, {"ゲームをクリ", "アしたらつぎ", "へ進む"}, {"ゲームを", "クリアしたら", "つぎへ進む"}},
        {"この四字熟語は", 50, {"この四字熟", "語は"}, {"この", "四字熟語は"}},
        {"旗は「三色旗」と呼ばれた", 90, {"旗は「三色旗」と呼", "ばれた"}, {"旗は「三色旗」と", "呼ばれた"}},
        {"世界でよく知られる作品", 80, {"世界でよく知られ", "る作品"}, {"世界でよく", "知られる作品"}},
        {"この町において大切な", 60, {"この町におい", "て大切な"}, {"この", "町において", "大切な"}},
        // A space separates phrases; Latin words break at spaces as before.
        {"答えは hello world です", 60, {"答えは hello", "world です"}, {"答えは hello", "world です"}},
        // Wider than the line: broken inside, at ICU's opportunities.
        {"東海道新幹線で", 40, {"東海道新", "幹線で"}, {"東海道新", "幹線で"}},
        // Brackets and stops go with their phrase.
        {"答えは「東京」。次へ", 50, {"答えは「東", "京」。次へ"}, {"答えは", "「東京」。", "次へ"}},
    };
    for (const PhraseCase& c : cases) {
        EXPECT_EQ(withoutPhrases.Break(c.text, c.width, kSize, metrics), c.before) << c.text;
        EXPECT_EQ(breaker.Break(c.text, c.width, kSize, metrics), c.after) << c.text;
    }
}

// Without the dictionary the breaker still works, as it did without phrases,
// and says so once.
TEST(LineBreakerTest, MissingPhraseDictionaryFallsBackWithOneLogLine) {
    ::testing::internal::CaptureStderr();
    const LineBreaker missing = LineBreaker::WithPhraseDictionary("/nonexistent/zanbel-test-dictionary");
    const LineBreaker again = LineBreaker::WithPhraseDictionary("/nonexistent/zanbel-test-dictionary");
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(missing.UsesIcu());
    EXPECT_FALSE(missing.UsesPhrases());
    EXPECT_FALSE(again.UsesPhrases());
    EXPECT_LE(std::count(log.begin(), log.end(), '\n'), 1) << log;
    const LineBreaker withoutPhrases(LineBreaker::Phrases::None);
    const FixedFontMetrics metrics;
    const char* text = "ゲームをクリアしたらつぎへ進む";
    for (float width : {30.0f, 60.0f, 90.0f})
        EXPECT_EQ(missing.Break(text, width, kSize, metrics), withoutPhrases.Break(text, width, kSize, metrics));
}

TEST(LineBreakerTest, BreakToTextJoinsLinesWithLineFeeds) {
    const LineBreaker breaker;
    const FixedFontMetrics metrics;
    EXPECT_EQ(breaker.BreakToText("あいう「えお」", 40, kSize, metrics), "あいう\n「えお」");
    EXPECT_EQ(breaker.BreakToText("あ\r\n\r\nい", 40, kSize, metrics), "あ\n\nい");
    EXPECT_EQ(breaker.BreakToText("", 40, kSize, metrics), "");
}

// ---- properties over many widths ------------------------------------------

std::vector<char32_t> CodePoints(std::string_view s) {
    // The test texts are valid UTF-8.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        const std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
        for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(c);
        i += len;
    }
    return out;
}

std::string WithoutSpaces(std::string_view s) {
    std::string out;
    for (char ch : s)
        if (ch != ' ') out.push_back(ch);
    return out;
}

TEST(LineBreakerTest, RulesHoldAndNothingIsLostAtEveryWidth) {
    const std::u32string noStart = U"、。，．・：；！？」』）】〕〉》ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶー.,!?)";
    const std::u32string noEnd = U"「『（【〔〈《(";
    const char* texts[] = {
        "日本の首都は「東京」です。ちょっと待って！」と彼は言った。",
        "答えは「ABC（エービーシー）」、つまりコーヒーです。",
        "The quick (brown) fox jumps over the lazy dog, twice!",
        "『シャーロック・ホームズ』の作者は？",
    };
    const FixedFontMetrics metrics;
    const LineBreaker breakers[] = {LineBreaker(), LineBreaker(LineBreaker::Phrases::None), LineBreaker::PerCharacter()};
    for (const LineBreaker& breaker : breakers) {
        for (const char* text : texts) {
            for (float width = 1; width <= 260; width += 3) {
                const Lines lines = breaker.Break(text, width, kSize, metrics);
                const std::string where = std::string(text) + " @" + std::to_string(width);
                std::string joined;
                for (const std::string& line : lines) {
                    ASSERT_FALSE(line.empty()) << where;
                    const std::vector<char32_t> cps = CodePoints(line);
                    EXPECT_EQ(noStart.find(cps.front()), std::u32string::npos) << where << " starts: " << line;
                    EXPECT_EQ(noEnd.find(cps.back()), std::u32string::npos) << where << " ends: " << line;
                    float w = 0;
                    for (char32_t c : cps) w += metrics.Advance(c, kSize);
                    // A line may be too wide only when the rules forbid every cut inside it.
                    if (w > width + 0.01f) {
                        for (std::size_t k = 1; k < cps.size(); ++k) {
                            const bool forbidden = noStart.find(cps[k]) != std::u32string::npos ||
                                                   noEnd.find(cps[k - 1]) != std::u32string::npos;
                            EXPECT_TRUE(forbidden) << where << " too wide: " << line;
                        }
                    }
                    joined += line;
                }
                EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(text)) << where;
            }
        }
    }
}

TEST(LineBreakerTest, SurvivesMalformedInputAndOddWidths) {
    const LineBreaker breaker;
    const FixedFontMetrics metrics;
    const std::string bad = "ab\xFF\xC3(\xE3\x81";  // stray bytes and a truncated sequence
    std::string joined;
    for (const std::string& line : breaker.Break(bad, 6, kSize, metrics)) joined += line;
    EXPECT_EQ(joined, bad);  // every byte is kept, in order
    EXPECT_EQ(breaker.Break("あいう", 0, kSize, metrics), (Lines{"あ", "い", "う"}));
    EXPECT_EQ(breaker.Break("あいう", -5, kSize, metrics), (Lines{"あ", "い", "う"}));
    EXPECT_EQ(breaker.Break("あいう", 1e30f, kSize, metrics), (Lines{"あいう"}));
    // Spaces alone are not dropped or turned into empty lines.
    EXPECT_EQ(breaker.Break("   ", 100, kSize, metrics), (Lines{"   "}));
}

// ---- the real font --------------------------------------------------------

TEST(FontLibraryTest, MissingFamilyIsAnErrorNotACrash) {
    FontLibrary fonts("Zanbel Test No Such Family");
    EXPECT_FALSE(fonts.Available());
    EXPECT_NE(fonts.Error().find("Zanbel Test No Such Family"), std::string::npos) << fonts.Error();
    EXPECT_EQ(fonts.Get(20), nullptr);
    // Layout still works, with fixed widths.
    EXPECT_FLOAT_EQ(fonts.Advance(U'あ', 20), 20);
    EXPECT_GT(fonts.LineHeight(20), 20);
}

TEST(FontLibraryTest, MeasuresWhatTheRendererDraws) {
    FontLibrary fonts;
    if (!fonts.Available()) GTEST_SKIP() << fonts.Error();
    EXPECT_FALSE(fonts.FilePath().empty());
    TTF_Font* font = fonts.Get(40);
    ASSERT_NE(font, nullptr) << fonts.Error();
    EXPECT_EQ(fonts.Get(40), font);  // opened once per size
    // The collection holds several faces; the one opened must be the Japanese one.
    EXPECT_STREQ(TTF_FontFaceFamilyName(font), FontLibrary::kDefaultFamily);

    EXPECT_NEAR(fonts.Advance(U'あ', 40), 40, 0.5);  // kana are one em
    EXPECT_LT(fonts.Advance(U'i', 40), fonts.Advance(U'W', 40));
    EXPECT_NEAR(fonts.Advance(U'あ', 40.4f), 40.4f, 0.5);  // between integer sizes: scaled
    EXPECT_GT(fonts.LineHeight(40), 40);

    TTF_Font* bold = fonts.Get(40, true);
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, font);

    // Lines measured with these metrics fit when SDL_ttf renders them.
    const std::string text = "日本でいちばん高い山は「富士山」です。Its height is 3,776 metres above sea level.";
    const LineBreaker breaker;
    const float width = 400;
    const Lines lines = breaker.Break(text, width, 40, fonts);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        ASSERT_EQ(TTF_SizeUTF8(font, line.c_str(), &w, &h), 0);
        EXPECT_LE(w, width + 2) << line;
        EXPECT_FALSE(line.starts_with("。")) << line;
        EXPECT_FALSE(line.ends_with("「")) << line;
        joined += line;
    }
    EXPECT_EQ(WithoutSpaces(joined), WithoutSpaces(text));
}

}  // namespace
