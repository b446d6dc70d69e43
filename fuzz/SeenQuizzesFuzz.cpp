// The seen-quiz record as stored: any JSON under "SeenQuizJson" with any
// format version loads without an exception, earlier-format text converts by
// its rules, and whatever is saved loads back as the same record.
//
// Input, line by line:
//   1. the text under "SeenQuizFormatVersion", or "none" for no such key
//   2. the first field of each bank row, separated by '|' ("8|3|x||5")
//   3. to the end: the text under "SeenQuizJson"
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "common/SaveDataKey.h"
#include "common/NumberText.h"
#include "quiz/QuizData.h"
#include "quiz/QuizErrors.h"
#include "quiz/SeenQuizzesBasedNumber.h"
#include "quiz/SeenQuizzesLegacy.h"
#include "quiz/SeenQuizzesLegacyConverter.h"
#include "quiz/Serialization.h"

namespace {

using zanbel::SaveDataKey;
using Current = zanbel::SeenQuizzesBasedNumber;
using Legacy = zanbel::SeenQuizzesLegacy;
using Converter = zanbel::SeenQuizzesLegacyConverter;
using zanbel::fuzz::UndocumentedException;

// Bank rows of an input; each is answered and looked up a few times, and
// each look-up of a row without a number costs the record an exception.
constexpr std::size_t kMaxRows = 8;

class MapStorage final : public zanbel::ISeenQuizzesStorage {
public:
    bool HasKey(std::string_view key) const override { return values.count(std::string(key)) != 0; }
    void SetString(std::string_view key, std::string_view value) override { values[std::string(key)] = value; }
    std::string GetString(std::string_view key) const override {
        auto it = values.find(std::string(key));
        return it == values.end() ? std::string() : it->second;
    }
    void DeleteKey(std::string_view key) override { values.erase(std::string(key)); }

    std::map<std::string, std::string> values;
};

// The next line of the input, without its line feed.
std::string_view TakeLine(std::string_view& rest) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

// The number the record files a row under, or none: held once per row
// against the resolver (whose refusals are exceptions, dear under the
// sanitizers), then read from the row.
std::optional<std::int32_t> Resolve(const zanbel::QuizData& bank, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= bank.datas.size()) return std::nullopt;
    return zanbel::QuizData::QuizNumberOf(bank.datas[static_cast<std::size_t>(index)]);
}

// The record asks TryResolveQuizNumber; it agrees with the throwing
// ResolveQuizNumber, whose contract is held for every row on a sample of
// inputs and for one row (chosen by the input's hash) on the others: an
// exception costs more under the sanitizers than the rest of a row's checks.
void CheckResolver(const zanbel::QuizData& bank, std::uint64_t h) {
    const std::int32_t rows = static_cast<std::int32_t>(bank.datas.size());
    const std::int32_t one = static_cast<std::int32_t>(h % static_cast<std::uint64_t>(rows + 2)) - 1;
    for (std::int32_t i = -1; i <= rows; ++i) {
        FUZZ_CHECK(bank.TryResolveQuizNumber(i) == Resolve(bank, i));
        if (!zanbel::fuzz::Sampled(h) && i != one) continue;
        std::optional<std::int32_t> resolved;
        try {
            resolved = bank.ResolveQuizNumber(i);
        } catch (const zanbel::ArgumentOutOfRangeError&) {
        } catch (const zanbel::FormatError&) {
        } catch (const std::exception& e) {
            UndocumentedException("ResolveQuizNumber", e.what());
        }
        FUZZ_CHECK(resolved == Resolve(bank, i));
    }
}

// Reading the stored form never throws; a record it gives writes back to a
// text that reads as the same record and writes the same text again.
template <class Value>
std::optional<typename zanbel::Serialization<std::int32_t, Value>::Map> CheckStoredForm(std::string_view json) {
    using S = zanbel::Serialization<std::int32_t, Value>;
    std::optional<S> read;
    try {
        read = S::FromJson(json);
    } catch (const std::exception& e) {
        UndocumentedException("Serialization::FromJson", e.what());
    }
    if (!read) return std::nullopt;
    FUZZ_CHECK(read->ToDictionary().Size() <= std::min(read->keys.size(), read->values.size()));
    S copy(read->ToDictionary());
    const std::string written = copy.ToJson();
    FUZZ_CHECK(written.find_first_of(" \t\r\n") == std::string::npos);
    const std::optional<S> again = S::FromJson(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(again->ToDictionary() == read->ToDictionary());
    S copyAgain(again->ToDictionary());
    FUZZ_CHECK(copyAgain.ToJson() == written);
    return read->ToDictionary();
}

// The conversion's accounting and its "later entry wins" rule.
Converter::ConversionResult CheckConversion(const zanbel::QuizData& bank, std::string_view json,
                                            const std::optional<Legacy::Map>& legacy) {
    const Converter converter(&bank);
    std::optional<Converter::ConversionResult> result;
    try {
        result = converter.ConvertFromJson(json);
    } catch (const std::exception& e) {
        UndocumentedException("ConvertFromJson", e.what());
    }
    const std::int32_t total = legacy ? static_cast<std::int32_t>(legacy->Size()) : 0;
    FUZZ_CHECK(result->TotalLegacyEntries() == total);

    std::map<std::int32_t, bool> expected;
    std::int32_t unresolved = 0;
    if (legacy) {
        for (const auto& [index, entry] : *legacy) {
            if (auto number = Resolve(bank, index)) {
                expected[*number] = entry.correctLastTime;
            } else {
                ++unresolved;
            }
        }
    }
    FUZZ_CHECK(result->SkippedEntryCount() == unresolved);
    FUZZ_CHECK(result->HasFailures() == (unresolved > 0));
    FUZZ_CHECK(result->ConvertedEntryCount() == static_cast<std::int32_t>(expected.size()));
    for (const auto& [number, entry] : result->ConvertedEntries()) {
        FUZZ_CHECK(entry.quizNumber == number);
        FUZZ_CHECK(expected.count(number) == 1 && expected[number] == entry.correctLastTime);
    }
    for (const auto& skipped : result->SkippedEntries()) {
        FUZZ_CHECK(!Resolve(bank, skipped.QuizIndex()).has_value());
        FUZZ_CHECK(skipped.Error() != nullptr);
        FUZZ_CHECK(!skipped.ErrorMessage().empty());
    }
    return std::move(*result);
}

template <class Record>
void Load(Record& record, const char* where) {
    try {
        record.LoadSeenQuizList();
    } catch (const std::exception& e) {
        UndocumentedException(where, e.what());
    }
}

// The record the game uses, loaded from the store as the input left it.
void CheckCurrentRecord(const zanbel::QuizData& bank, const MapStorage& stored,
                        const std::optional<Current::Map>& currentForm, const Converter::ConversionResult& converted) {
    auto storage = std::make_shared<MapStorage>(stored);
    Current record(&bank, storage);
    Load(record, "SeenQuizzesBasedNumber::LoadSeenQuizList");

    const std::string json = stored.GetString(SaveDataKey::SeenQuizJson);
    const bool hasJson = stored.HasKey(SaveDataKey::SeenQuizJson) && !json.empty();
    const bool isCurrent = stored.HasKey(SaveDataKey::SeenQuizFormatVersion) &&
                           zanbel::NumberText::ParseInt(stored.GetString(SaveDataKey::SeenQuizFormatVersion)) ==
                               Current::CurrentFormatVersion;
    if (!hasJson) {
        FUZZ_CHECK(record.SeenQuizDictionary().Empty());
        FUZZ_CHECK(storage->values == stored.values);
    } else if (isCurrent) {
        // Unreadable current-format text starts empty and leaves the store alone.
        FUZZ_CHECK(record.SeenQuizDictionary() == currentForm.value_or(Current::Map()));
        FUZZ_CHECK(storage->values == stored.values);
    } else {
        // Converted and written back at once in the current form.
        FUZZ_CHECK(storage->GetString(SaveDataKey::SeenQuizFormatVersion) == "2");
        const auto written =
            zanbel::Serialization<std::int32_t, Current::SeenQuiz>::FromJson(storage->GetString(SaveDataKey::SeenQuizJson));
        FUZZ_CHECK(written.has_value() && written->ToDictionary() == record.SeenQuizDictionary());
        FUZZ_CHECK(converted.ConvertedEntries() == record.SeenQuizDictionary());
    }

    // Questions look themselves up by the number of their row.
    for (std::int32_t i = -1; i <= static_cast<std::int32_t>(bank.datas.size()); ++i) {
        const auto number = Resolve(bank, i);
        const Current::SeenQuiz* entry = number ? record.SeenQuizDictionary().Find(*number) : nullptr;
        FUZZ_CHECK(record.IsSeenQuiz(i) == (entry != nullptr));
        FUZZ_CHECK(record.IsLastTimeCorrect(i) == (entry && entry->correctLastTime));
    }

    // Answers (each row twice, the later answer counting; rows may share a
    // number), a save and a new load give back the same record.
    std::map<std::int32_t, bool> answered;
    for (const Current::Map::Entry& e : record.SeenQuizDictionary()) answered[e.first] = e.second.correctLastTime;
    const std::int32_t rows = static_cast<std::int32_t>(bank.datas.size());
    for (std::int32_t pass = 0; pass < 2; ++pass) {
        for (std::int32_t k = -1; k <= rows; ++k) {
            const std::int32_t i = pass == 0 ? k : rows - 1 - k;
            const bool correct = (i + pass) % 3 == 0;
            record.AddSeenQuiz(i, correct);
            if (auto number = Resolve(bank, i)) answered[*number] = correct;
        }
    }
    FUZZ_CHECK(record.SeenQuizDictionary().Size() == answered.size());
    for (std::int32_t i = -1; i <= rows; ++i) {
        const auto number = Resolve(bank, i);
        FUZZ_CHECK(record.IsSeenQuiz(i) == number.has_value());
        FUZZ_CHECK(record.IsLastTimeCorrect(i) == (number && answered[*number]));
    }
    record.SaveSeenQuizList();
    FUZZ_CHECK(storage->GetString(SaveDataKey::SeenQuizFormatVersion) == "2");
    Current reloaded(&bank, storage);
    Load(reloaded, "SeenQuizzesBasedNumber::LoadSeenQuizList after a save");
    FUZZ_CHECK(reloaded.SeenQuizDictionary() == record.SeenQuizDictionary());
}

// The earlier record keeps loading its own form the same way.
void CheckLegacyRecord(const MapStorage& stored, const std::optional<Legacy::Map>& legacyForm) {
    auto storage = std::make_shared<MapStorage>(stored);
    Legacy record(storage);
    Load(record, "SeenQuizzesLegacy::LoadSeenQuizList");
    const bool hasKey = stored.HasKey(SaveDataKey::SeenQuizJson);
    FUZZ_CHECK(record.SeenQuizDictionary() == (hasKey ? legacyForm.value_or(Legacy::Map()) : Legacy::Map()));
    record.AddSeenQuiz(7, true);
    record.SaveSeenQuizList();
    Legacy reloaded(storage);
    Load(reloaded, "SeenQuizzesLegacy::LoadSeenQuizList after a save");
    FUZZ_CHECK(reloaded.SeenQuizDictionary() == record.SeenQuizDictionary());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only the rows' first fields matter to the record; no application is needed.
    static zanbel::QuizData bank;

    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const std::string_view version = TakeLine(rest);
    const std::string_view numbers = TakeLine(rest);
    const std::string_view json = rest;

    bank.datas.clear();
    for (std::size_t start = 0; start <= numbers.size() && bank.datas.size() < kMaxRows;) {
        const std::size_t end = std::min(numbers.find('|', start), numbers.size());
        bank.datas.push_back({std::string(numbers.substr(start, end - start)), "genre"});
        start = end + 1;
    }

    MapStorage stored;
    if (version != "none") stored.SetString(SaveDataKey::SeenQuizFormatVersion, version);
    stored.SetString(SaveDataKey::SeenQuizJson, json);

    CheckResolver(bank, zanbel::fuzz::HashOf(std::string_view(reinterpret_cast<const char*>(data), size)));
    const auto currentForm = CheckStoredForm<Current::SeenQuiz>(json);
    const auto legacyForm = CheckStoredForm<Legacy::SeenQuiz>(json);
    const Converter::ConversionResult converted = CheckConversion(bank, json, legacyForm);
    CheckCurrentRecord(bank, stored, currentForm, converted);
    CheckLegacyRecord(stored, legacyForm);
    bank.datas = {};  // the memory of the input goes back within its run
    return 0;
}
