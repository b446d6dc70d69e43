// Line and tab splitting of text assets: any bytes split into lines that put
// the text back together exactly, and every line into fields that do too.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "engine/assets/TextAsset.h"

namespace {

// The length of the line ending at text[pos], 0 when there is none.
std::size_t EndingAt(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    if (text[pos] == '\n') return 1;
    if (text[pos] != '\r') return 0;
    return pos + 1 < text.size() && text[pos + 1] == '\n' ? 2 : 1;
}

void CheckFields(std::string_view line) {
    const std::vector<std::string> fields = engine::TextAsset::SplitTabs(line);
    FUZZ_CHECK(!fields.empty());
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        FUZZ_CHECK(fields[i].find('\t') == std::string::npos);
        if (i) joined += '\t';
        joined += fields[i];
    }
    FUZZ_CHECK(joined == line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::TextAsset asset("fuzz.tsv", text);
    const std::vector<std::string_view> lines = asset.Lines();
    FUZZ_CHECK(lines == engine::TextAsset::SplitLines(text));

    // text = line (ending line)* [ending]: each line is a slice of the text in
    // place, lines are separated by exactly one ending, and only the last
    // line may go without one.
    std::size_t pos = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        FUZZ_CHECK(line.data() == asset.Text().data() + pos);
        FUZZ_CHECK(line.find_first_of("\r\n") == std::string_view::npos);
        pos += line.size();
        const std::size_t ending = EndingAt(text, pos);
        FUZZ_CHECK(ending > 0 || pos == text.size());
        pos += ending;
        CheckFields(line);
    }
    FUZZ_CHECK(pos == text.size());
    // An empty text has no lines; any other has at least one.
    FUZZ_CHECK(lines.empty() == text.empty());
    return 0;
}
