/*
 * Splits text into lines and lines into tab-separated fields in single forward passes. Lines are
 * views into the source text, while fields are copies.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

// The views point into text_, so they must not be used after this asset is gone.
std::vector<std::string_view> TextAsset::Lines() const { return SplitLines(text_); }

std::vector<std::string_view> TextAsset::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || c == '\r') {
            lines.push_back(text.substr(start, i - start));
            // Skips the LF of a CR LF pair, which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

std::vector<std::string> TextAsset::SplitTabs(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            // Reached for every line, so an empty line gives one empty field, never none.
            fields.emplace_back(line.substr(start));
            return fields;
        }
        fields.emplace_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

}  // namespace engine
