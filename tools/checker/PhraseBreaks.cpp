/*
 * Measures how often a line breaker ends a line inside a phrase. Parse turns text with hand-set
 * marks into plain text and sorted byte offsets; Measure breaks that text, finds each resulting
 * line in it again and checks whether the gap before the line holds one of those offsets. Its
 * lookups are binary searches, so a Marked built elsewhere must also hold its offsets in ascending
 * order. BankSentences supplies unmarked sentences from the quiz files, which need boundaries from
 * another source before they can be measured.
 */
#include "checker/PhraseBreaks.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/ui/FontMetrics.h"
#include "engine/ui/LineBreaker.h"
#include "quiz/QuizData.h"

namespace zanbel::PhraseBreaks {

namespace {

// Knows three spaces: blank and tab, one byte each, and U+3000, three bytes in UTF-8. `len` is set
// only on true, and `i` may equal the size but not exceed it, since substr throws beyond the end.
bool IsSpaceAt(std::string_view s, std::size_t i, std::size_t& len) {
    if (i < s.size() && (s[i] == ' ' || s[i] == '\t')) return len = 1, true;
    if (s.substr(i, 3) == "\xE3\x80\x80") return len = 3, true;
    return false;
}

float Width(std::string_view s, float size, const engine::FontMetrics& metrics) {
    float w = 0;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
        // A sequence cut off at the end of the text is shortened to the bytes that are there, so
        // the loop below cannot read past it.
        len = std::min(len, s.size() - i);
        // The shift leaves the payload bits of the lead byte: for E3 80 80, len 3 gives the mask
        // 0x0F and c = 3, and the two following bytes make it 0xC0 and then 0x3000.
        char32_t c = len == 1 ? b : b & (0x3F >> (len - 1));
        for (std::size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        w += metrics.Advance(c, size);
        i += len;
    }
    return w;
}

}  // namespace

Marked Parse(std::string_view marked) {
    Marked m;
    std::vector<std::size_t> marks;
    for (char c : marked) {
        if (c == '|') marks.push_back(m.text.size());
        else m.text.push_back(c);
    }
    // Spaces on either side of a mark are part of the boundary.
    auto spaceBefore = [&](std::size_t at) -> std::size_t {
        std::size_t len;
        // The length test makes sure that the space ends exactly at `at`.
        if (at >= 1 && IsSpaceAt(m.text, at - 1, len) && len == 1) return 1;
        if (at >= 3 && IsSpaceAt(m.text, at - 3, len) && len == 3) return 3;
        return 0;
    };
    for (std::size_t b : marks) {
        m.boundaries.push_back(b);
        // Walks outward over the whole run of spaces, as a break may fall at either end of it: "a
        // |b" has its mark at 2 and yields 2 and 1.
        for (std::size_t at = b, len; (len = spaceBefore(at)) != 0;) m.boundaries.push_back(at -= len);
        for (std::size_t at = b, len; IsSpaceAt(m.text, at, len);) m.boundaries.push_back(at += len);
    }
    // A mark at the very start or end separates nothing. Two marks touching the same run of spaces
    // yield equal offsets, which the sort and unique below merge.
    std::erase_if(m.boundaries, [&](std::size_t b) { return b == 0 || b >= m.text.size(); });
    std::sort(m.boundaries.begin(), m.boundaries.end());
    m.boundaries.erase(std::unique(m.boundaries.begin(), m.boundaries.end()), m.boundaries.end());
    return m;
}

Count Measure(const engine::LineBreaker& breaker, const Marked& m, float width, float pointSize,
              const engine::FontMetrics& metrics) {
    Count count;
    const std::string& text = m.text;
    const std::vector<std::string> lines = breaker.Break(text, width, pointSize, metrics);
    std::size_t cursor = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Dropped spaces and explicit breaks lie between the lines.
        const std::size_t at = text.find(lines[i], cursor);
        if (at == std::string::npos) break;
        // With no line break ahead the search gives npos, the largest value, so the comparison is
        // false.
        const bool hardBefore = text.find_first_of("\r\n", cursor) < at;
        if (i > 0 && !hardBefore) {
            ++count.breaks;
            // The break lies between the previous line's end and this line's start.
            bool between = false;
            for (std::size_t b = cursor; b <= at && !between; ++b)
                between = std::binary_search(m.boundaries.begin(), m.boundaries.end(), b);
            if (!between) {
                // No boundary lies at `at`, so its neighbours enclose the broken phrase: with
                // boundaries 6 and 12 and a break at 9, the phrase is bytes 6 to 12.
                const auto next = std::upper_bound(m.boundaries.begin(), m.boundaries.end(), at);
                const std::size_t end = next == m.boundaries.end() ? text.size() : *next;
                const std::size_t start = next == m.boundaries.begin() ? 0 : *(next - 1);
                if (Width(std::string_view(text).substr(start, end - start), pointSize, metrics) > width + 0.01f)
                    ++count.overlong;
                else
                    ++count.inside;
            }
        }
        cursor = at + lines[i].size();
    }
    return count;
}

std::vector<std::string> BankSentences(const std::string& assetDir, std::size_t limit) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(assetDir) / "quiz", ec))
        if (e.path().extension() == ".tsv") files.push_back(e.path());
    // Directory order is unspecified; sorting makes a limited selection repeatable.
    std::sort(files.begin(), files.end());
    std::vector<std::string> out;
    std::set<std::string> seen;
    for (const fs::path& f : files) {
        std::ifstream in(f, std::ios::binary);
        for (std::string line; std::getline(in, line) && out.size() < limit;) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> fields;
            std::stringstream row(line);
            for (std::string field; std::getline(row, field, '\t');) fields.push_back(field);
            for (int k : {QuizData::QuestionIndex, QuizData::RemarksIndex})
                if (const auto i = static_cast<std::size_t>(k);
                    i < fields.size() && !fields[i].empty() && seen.insert(fields[i]).second && out.size() < limit)
                    out.push_back(fields[i]);
        }
    }
    return out;
}

}  // namespace zanbel::PhraseBreaks
