/*
 * Rebuilds a row-keyed seen-quiz record under quiz numbers, collecting the rows that fail instead
 * of stopping at them. The JSON path parses the text and hands the map to Convert, and the result
 * shares its two lists as const data.
 */
#include "quiz/SeenQuizzesLegacyConverter.h"

#include "quiz/QuizErrors.h"
#include "quiz/Serialization.h"

namespace zanbel {

using Converter = SeenQuizzesLegacyConverter;

std::string Converter::SkippedLegacyEntry::ErrorMessage() const {
    // Rethrowing a null exception_ptr is undefined behaviour, so an entry without an error returns
    // empty text first.
    if (!error_) return {};
    try {
        std::rethrow_exception(error_);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

Converter::ConversionResult::ConversionResult(std::shared_ptr<const Map> convertedEntries,
                                              std::int32_t totalLegacyEntries,
                                              std::shared_ptr<const SkippedList> skippedEntries)
    : convertedEntries_(std::move(convertedEntries)),
      totalLegacyEntries_(totalLegacyEntries),
      skippedEntries_(std::move(skippedEntries)) {
    // The checks read the members because the parameters have already been moved from and would be
    // null here.
    if (!convertedEntries_) throw ArgumentNullError("convertedEntries");
    if (!skippedEntries_) throw ArgumentNullError("skippedEntries");
}

Converter::ConversionResult Converter::ConversionResult::Empty() {
    return ConversionResult(std::make_shared<const Map>(), 0, std::make_shared<const SkippedList>());
}

Converter::SeenQuizzesLegacyConverter(const IQuizNumberResolver* resolver) : resolver(resolver) {
    if (!resolver) throw ArgumentNullError("resolver");
}

Converter::ConversionResult Converter::ConvertFromJson(std::string_view legacyJson) const {
    if (legacyJson.empty()) return ConversionResult::Empty();
    auto read = Serialization<std::int32_t, SeenQuizzesLegacy::SeenQuiz>::FromJson(legacyJson);
    // Unreadable text gives a total of 0 and no skipped entries, so HasFailures cannot tell it
    // from an empty record.
    return Convert(read ? read->ToDictionary() : SeenQuizzesLegacy::Map());
}

Converter::ConversionResult Converter::Convert(const SeenQuizzesLegacy::Map& legacyDictionary) const {
    auto converted = std::make_shared<ConversionResult::Map>();
    auto skipped = std::make_shared<ConversionResult::SkippedList>();
    converted->Reserve(legacyDictionary.Size());
    for (const auto& [quizIndex, entry] : legacyDictionary) {
        // A skipped entry keeps the resolver's exception as its reason.
        std::exception_ptr error;
        std::optional<std::int32_t> number;
        try {
            // The resolver can fail by returning no number, with its reason in error, or by
            // throwing. Both leave number empty and lead to the skip below; an exception not
            // derived from std::exception ends the conversion.
            number = resolver->TryResolveQuizNumber(quizIndex, &error);
        } catch (const std::exception&) {
            error = std::current_exception();
        }
        if (!number) {
            skipped->emplace_back(quizIndex, error);
            continue;
        }
        // If rows 4 and 9 both resolve to 12, one entry remains with row 9's result: total 2,
        // converted 1, skipped 0. The counts need not add up.
        converted->Set(*number, SeenQuizzesBasedNumber::SeenQuiz{*number, entry.correctLastTime});
    }
    return ConversionResult(std::move(converted), static_cast<std::int32_t>(legacyDictionary.Size()),
                            std::move(skipped));
}

}  // namespace zanbel
