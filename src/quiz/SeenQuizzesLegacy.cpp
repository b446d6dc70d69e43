/*
 * Keeps the seen-quiz record by row index, with no resolver between the caller's index and the map
 * key. Load and save exchange the whole map with the store as JSON; adding or deleting changes
 * memory only.
 */
#include "quiz/SeenQuizzesLegacy.h"

#include "common/SaveDataKey.h"
#include "quiz/QuizErrors.h"
#include "quiz/Serialization.h"

namespace zanbel {

SeenQuizzesLegacy::SeenQuizzesLegacy(std::shared_ptr<ISeenQuizzesStorage> storage) : storage(std::move(storage)) {
    if (!this->storage) throw ArgumentNullError("storage");
}

void SeenQuizzesLegacy::DeleteSeenQuizList() { seenQuizDictionary.Clear(); }

void SeenQuizzesLegacy::LoadSeenQuizList() {
    seenQuizDictionary.Clear();
    if (!storage->HasKey(SaveDataKey::SeenQuizJson)) return;
    if (auto read = Serialization<std::int32_t, SeenQuiz>::FromJson(storage->GetString(SaveDataKey::SeenQuizJson)))
        seenQuizDictionary = read->ToDictionary();
}

void SeenQuizzesLegacy::AddSeenQuiz(std::int32_t quizIndex, bool correctLastTime) {
    // Setting an existing key would keep its old place. With rows 8, 3 stored, adding 8 again
    // gives 3, 8.
    seenQuizDictionary.Erase(quizIndex);
    seenQuizDictionary.Set(quizIndex, SeenQuiz{quizIndex, correctLastTime});
}

void SeenQuizzesLegacy::SaveSeenQuizList() {
    Serialization<std::int32_t, SeenQuiz> s(seenQuizDictionary);
    // No format version is written, and its absence is what makes SeenQuizzesBasedNumber convert
    // this text.
    storage->SetString(SaveDataKey::SeenQuizJson, s.ToJson());
}

bool SeenQuizzesLegacy::IsSeenQuiz(std::int32_t quizIndex) const { return seenQuizDictionary.Contains(quizIndex); }

bool SeenQuizzesLegacy::IsLastTimeCorrect(std::int32_t quizIndex) const {
    const SeenQuiz* q = seenQuizDictionary.Find(quizIndex);
    return q && q->correctLastTime;
}

}  // namespace zanbel
