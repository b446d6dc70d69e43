// Line breaks of bank sentences at the widths the play and the result list
// lay them out at, against phrases an editor marked by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../result/ResultWorld.h"
#include "PlayWorld.h"
#include "checker/PhraseBreaks.h"
#include "common/TextLimits.h"
#include "engine/backend/sdl/FontLibrary.h"
#include "engine/scene/Node.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"
#include "engine/ui/Text.h"
#include "quiz/QuestionText.h"

namespace zanbel {
namespace {

namespace PB = PhraseBreaks;

// Gives one marked sentence per line, leaving out empty lines and those starting with '#'. A file
// that cannot be opened gives an empty list, which the size check in the test catches.
std::vector<PB::Marked> Fixture() {
    std::ifstream in(std::string(ZANBEL_SOURCE_DIR) + "/tests/fixtures/bank-phrases.txt", std::ios::binary);
    std::vector<PB::Marked> out;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') out.push_back(PB::Parse(line));
    return out;
}

// The width is what is left for text after the insets. Width and type size are both in pixels.
struct Box {
    std::string name;
    float width, size;
    bool bold;
};

// The text boxes of the play (question and choices, both text sizes) and of
// the result list (question, answer row, explanation), measured on the screens.
std::vector<Box> ScreenBoxes() {
    std::vector<Box> boxes;
    {
        // Kept in a scope of its own, so this game is gone before the result world below starts
        // another.
        testing::PlayWorld pw;
        const engine::Node& question = pw.View().questionText->GetNode();
        const engine::Text& questionLabel = *question.GetComponent<engine::Text>();
        const float questionWidth = question.rect.w - questionLabel.insetLeft - questionLabel.insetRight;
        boxes.push_back({"play question", questionWidth, questionLabel.fontSize, questionLabel.bold});
        // The large text is measured against the same box width: only the type size changes, taken
        // from the shared limits.
        boxes.push_back({"play question, large text", questionWidth,
                         static_cast<float>(TextLimits::QuestionBox.size), questionLabel.bold});
        // The first choice label stands for all four.
        const engine::Text& choice = *pw.View().answerLabels[0];
        const float choiceWidth = choice.GetNode().rect.w - choice.insetLeft - choice.insetRight;
        boxes.push_back({"choice", choiceWidth, choice.fontSize, choice.bold});
        boxes.push_back({"choice, large text", choiceWidth, static_cast<float>(TextLimits::ChoiceBox.size), choice.bold});
    }
    testing::ResultWorld rw;
    testing::ResultWorld::Record r = testing::ResultWorld::Normal("問題", "答え", false);
    // Filled in because the explanation box is measured below.
    r.remarks = "解説";
    auto& rc = rw.Enter(1, 3, {r}, 450);
    engine::Node* block = rc.Screen().scrollContent->Child("Question1");
    // A failed ASSERT leaves only this lambda, so a missing node is reported and its box skipped
    // while the others are still measured.
    auto add = [&](const std::string& name, engine::Node* node) {
        ASSERT_NE(node, nullptr) << name;
        const engine::Text& t = *node->GetComponent<engine::Text>();
        boxes.push_back({name, node->rect.w - t.insetLeft - t.insetRight, t.fontSize, t.bold});
    };
    add("result question", block->Child("QuestionText"));
    add("result answer", block->Child("Answers")->Child("Answer0")->Child("Label"));
    add("result explanation", block->Child("Remarks")->Child("Text"));
    return boxes;
}

TEST(PhraseLineBreak, AtMostTwoPercentOfBreaksFallInsideHandMarkedPhrasesAtEveryScreenWidth) {
    const std::vector<PB::Marked> fixture = Fixture();
    ASSERT_GE(fixture.size(), 100u);
    engine::FontLibrary fonts;
    const engine::FixedFontMetrics fixed;
    // The second breaker ignores phrases and gives the share to compare against.
    const engine::LineBreaker breaker, withoutPhrases(engine::LineBreaker::Phrases::None);
    ASSERT_TRUE(breaker.UsesPhrases()) << "the MeCab dictionary (mecab-ipadic-utf8) is missing";
    // Summed over all the boxes, while the count with phrases starts afresh for each, so every
    // width has to meet the limit by itself.
    PB::Count before;
    for (const Box& box : ScreenBoxes()) {
        SCOPED_TRACE(box.name + " " + std::to_string(box.width) + " px, " + std::to_string(box.size) + " px type");
        // The box must be wider than eight times the type size: with 40 px type, more than 320 px.
        ASSERT_GT(box.width, box.size * 8) << "the box was not laid out";
        // Uses fixed metrics where no fonts are available, and otherwise the weight the box is
        // drawn in, since bold text may wrap elsewhere.
        const engine::FontMetrics& metrics =
            !fonts.Available() ? static_cast<const engine::FontMetrics&>(fixed) : box.bold ? fonts.Bold() : fonts;
        PB::Count after;
        for (const PB::Marked& m : fixture) {
            after += PB::Measure(breaker, m, box.width, box.size, metrics);
            before += PB::Measure(withoutPhrases, m, box.width, box.size, metrics);
        }
        // With too few breaks the share below would say little. At 51 breaks one inside a phrase
        // is 1.96 percent and passes, while two are 3.9 percent and fail.
        EXPECT_GT(after.breaks, 50) << "the fixture wraps at this width";
        EXPECT_LE(after.InsideShare(), 0.02) << after.inside << " of " << after.breaks << " breaks inside a phrase";
    }
    // ICU's rules alone break inside phrases most of the time: the fixture shows the fault.
    EXPECT_GT(before.InsideShare(), 0.5);
}

}  // namespace
}  // namespace zanbel
