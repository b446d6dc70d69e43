/*
 * Keeps the player's seen questions in memory under their quiz numbers, turning a row index into
 * its number on each add and lookup. Adding and deleting change memory alone; the store follows
 * when SaveSeenQuizList runs. Loading empties the map first, so unsaved changes are lost.
 */
#include "quiz/SeenQuizzesBasedNumber.h"

#include <string>

#include "common/SaveDataKey.h"
#include "common/NumberText.h"
#include "quiz/QuizErrors.h"
#include "quiz/SeenQuizzesLegacyConverter.h"
#include "quiz/Serialization.h"

namespace zanbel {

SeenQuizzesBasedNumber::SeenQuizzesBasedNumber(const IQuizNumberResolver* resolver,
                                               std::shared_ptr<ISeenQuizzesStorage> storage)
    : resolver(resolver), storage(std::move(storage)) {
    if (!this->resolver) throw ArgumentNullError("resolver");
    if (!this->storage) throw ArgumentNullError("storage");
}

void SeenQuizzesBasedNumber::DeleteSeenQuizList() { seenQuizDictionary.Clear(); }

void SeenQuizzesBasedNumber::LoadSeenQuizList() {
    seenQuizDictionary.Clear();
    if (!storage->HasKey(SaveDataKey::SeenQuizJson)) return;
    const std::string json = storage->GetString(SaveDataKey::SeenQuizJson);
    if (json.empty()) return;

    // The key test comes first so that a missing version is not parsed. Any version other than the
    // current one, a higher one included, goes to the converter.
    const bool current = storage->HasKey(SaveDataKey::SeenQuizFormatVersion) &&
                         NumberText::ParseInt(storage->GetString(SaveDataKey::SeenQuizFormatVersion)) ==
                             CurrentFormatVersion;
    if (!current) {
        SeenQuizzesLegacyConverter converter(resolver);
        seenQuizDictionary = converter.ConvertFromJson(json).ConvertedEntries();
        // Saving here also writes the version. Without it the next load would take the new quiz
        // numbers for row indexes and convert them again.
        SaveSeenQuizList();
        return;
    }
    if (auto read = Serialization<std::int32_t, SeenQuiz>::FromJson(json)) seenQuizDictionary = read->ToDictionary();
}

void SeenQuizzesBasedNumber::AddSeenQuiz(std::int32_t quizIndex, bool correctLastTime) {
    if (auto number = TryResolve(quizIndex)) seenQuizDictionary.Set(*number, SeenQuiz{*number, correctLastTime});
}

void SeenQuizzesBasedNumber::SaveSeenQuizList() {
    Serialization<std::int32_t, SeenQuiz> s(seenQuizDictionary);
    storage->SetString(SaveDataKey::SeenQuizJson, s.ToJson());
    storage->SetString(SaveDataKey::SeenQuizFormatVersion, std::to_string(CurrentFormatVersion));
}

bool SeenQuizzesBasedNumber::IsSeenQuiz(std::int32_t quizIndex) const {
    auto number = TryResolve(quizIndex);
    return number && seenQuizDictionary.Contains(*number);
}

// False covers three cases: the row has no number, the question was not seen, or its last answer
// was wrong.
bool SeenQuizzesBasedNumber::IsLastTimeCorrect(std::int32_t quizIndex) const {
    auto number = TryResolve(quizIndex);
    if (!number) return false;
    const SeenQuiz* q = seenQuizDictionary.Find(*number);
    return q && q->correctLastTime;
}

std::optional<std::int32_t> SeenQuizzesBasedNumber::TryResolve(std::int32_t quizIndex) const {
    return resolver->TryResolveQuizNumber(quizIndex);
}

}  // namespace zanbel
