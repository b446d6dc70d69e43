#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "quiz/IQuizNumberResolver.h"
#include "quiz/SeenQuizzesBasedNumber.h"
#include "quiz/SeenQuizzesLegacy.h"

namespace zanbel {

// Turns an earlier seen-quiz record (keyed by row index) into the current one
// (keyed by quiz number) by resolving each row through the loaded bank.
class SeenQuizzesLegacyConverter {
public:
    // A legacy entry whose row did not resolve, with the error the resolver raised.
    class SkippedLegacyEntry {
    public:
        SkippedLegacyEntry(std::int32_t quizIndex, std::exception_ptr error)
            : quizIndex_(quizIndex), error_(std::move(error)) {}
        std::int32_t QuizIndex() const { return quizIndex_; }
        const std::exception_ptr& Error() const { return error_; }
        // The error's what() text.
        std::string ErrorMessage() const;

    private:
        std::int32_t quizIndex_;
        std::exception_ptr error_;
    };

    // What a conversion gave: the converted record, how many legacy entries
    // there were, and the ones that were dropped. Cheap to copy; read-only.
    class ConversionResult {
    public:
        using Map = SeenQuizzesBasedNumber::Map;
        using SkippedList = std::vector<SkippedLegacyEntry>;

        // Both lists are required: a null one throws ArgumentNullError naming
        // "convertedEntries" or "skippedEntries".
        ConversionResult(std::shared_ptr<const Map> convertedEntries, std::int32_t totalLegacyEntries,
                         std::shared_ptr<const SkippedList> skippedEntries);
        // No entries at all.
        static ConversionResult Empty();

        const Map& ConvertedEntries() const { return *convertedEntries_; }
        std::int32_t TotalLegacyEntries() const { return totalLegacyEntries_; }
        const SkippedList& SkippedEntries() const { return *skippedEntries_; }
        std::int32_t ConvertedEntryCount() const { return static_cast<std::int32_t>(convertedEntries_->Size()); }
        std::int32_t SkippedEntryCount() const { return static_cast<std::int32_t>(skippedEntries_->size()); }
        bool HasFailures() const { return SkippedEntryCount() > 0; }

    private:
        std::shared_ptr<const Map> convertedEntries_;
        std::int32_t totalLegacyEntries_;
        std::shared_ptr<const SkippedList> skippedEntries_;
    };

    // Required: a null resolver throws ArgumentNullError naming "resolver".
    // Not owned; it must outlive the converter.
    explicit SeenQuizzesLegacyConverter(const IQuizNumberResolver* resolver);

    // Empty text gives Empty(); text that is not an earlier-format record
    // converts as an empty one.
    ConversionResult ConvertFromJson(std::string_view legacyJson) const;
    // Each entry in order: its row's quiz number takes the entry's result (a
    // later entry with the same number wins); a row that does not resolve is
    // skipped and the conversion goes on.
    ConversionResult Convert(const SeenQuizzesLegacy::Map& legacyDictionary) const;

private:
    const IQuizNumberResolver* resolver;
};

}  // namespace zanbel
