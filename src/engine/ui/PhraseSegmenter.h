#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Splits Japanese text into phrases (文節): a content word with the function
// words that follow it — particles, auxiliaries, suffixes, non-independent
// verbs and adjectives — so that a line breaker can keep words whole
// (「呼ばれた」, not 「呼ば／れた」). Words come from the MeCab morphological
// analyser with its IPA dictionary; consecutive nouns stay together as one
// compound (「四字熟語の」), an opening bracket joins what follows it, closing
// brackets and stops join what precedes them, and a space always separates.
//
// The dictionary is loaded once per process and shared. When it cannot be
// loaded, Available() is false, Boundaries() gives nothing and one line on
// stderr says so; callers then break as they would without phrases.
//
// Results are cached per text, so laying out the same text again costs a
// lookup. Not thread-safe: use one per thread.
class PhraseSegmenter {
public:
    // The dictionary MeCab's own settings name (the system's default),
    // falling back to the Debian UTF-8 IPA dictionary's folder.
    PhraseSegmenter();
    // The dictionary in `dictionaryDir` only (for tests and tools).
    explicit PhraseSegmenter(const std::string& dictionaryDir);
    ~PhraseSegmenter();
    PhraseSegmenter(const PhraseSegmenter&) = delete;
    PhraseSegmenter& operator=(const PhraseSegmenter&) = delete;

    bool Available() const;

    // Byte offsets inside `paragraph` (0 < offset < size) where one phrase
    // ends and the next begins, ascending. Where spaces separate two
    // phrases, both ends of the spaces count. Empty when the analyser is
    // unavailable or the text has no boundary.
    const std::vector<std::size_t>& Boundaries(std::string_view paragraph) const;

    // The phrases of `paragraph` joined with `separator` (for tools and tests).
    std::string Marked(std::string_view paragraph, std::string_view separator = "|") const;

private:
    struct Analyser;
    std::unique_ptr<Analyser> analyser_;
    mutable std::unordered_map<std::string, std::vector<std::size_t>> cache_;
};

}  // namespace engine
