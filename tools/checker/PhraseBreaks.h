#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FontMetrics;
class LineBreaker;
}  // namespace engine

namespace zanbel {

// How often line breaks fall inside phrases (文節): the measure the line
// breaker is held to, shared by its test and `zanbel-tool linebreak --report`.
namespace PhraseBreaks {

// A text with the byte offsets between its phrases (0 < offset < size,
// ascending); spaces between two phrases count as boundary at both ends.
struct Marked {
    std::string text;
    std::vector<std::size_t> boundaries;
};

// "あの|花が" style: '|' marks a boundary and is removed.
Marked Parse(std::string_view marked);

struct Count {
    int breaks = 0;   // line ends inside the text (explicit line breaks not counted)
    int inside = 0;   // breaks inside a phrase that fits on a line of its own
    int overlong = 0; // breaks inside a phrase wider than the line (allowed)
    Count& operator+=(const Count& o) {
        breaks += o.breaks, inside += o.inside, overlong += o.overlong;
        return *this;
    }
    double InsideShare() const { return breaks ? static_cast<double>(inside) / breaks : 0.0; }
};

// Breaks `m.text` for a line of `width` at `pointSize` and counts where the lines end.
Count Measure(const engine::LineBreaker& breaker, const Marked& m, float width, float pointSize,
              const engine::FontMetrics& metrics);

// The questions and explanations of the quiz files (quiz/*.tsv under
// `assetDir`), each once, in file order; at most `limit`.
std::vector<std::string> BankSentences(const std::string& assetDir, std::size_t limit);

}  // namespace PhraseBreaks
}  // namespace zanbel
