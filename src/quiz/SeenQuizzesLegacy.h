#pragma once
#include <cstdint>
#include <memory>

#include "quiz/ISeenQuizzes.h"
#include "quiz/ISeenQuizzesStorage.h"
#include "quiz/OrderedMap.h"

namespace zanbel {

// The earlier seen-quiz record, keyed by row index. The game no longer makes
// one: row indexes shift whenever the quiz files change, so the record now
// keys by quiz number. Its stored form is what SeenQuizzesLegacyConverter reads.
class SeenQuizzesLegacy final : public ISeenQuizzes {
public:
    struct SeenQuiz {
        std::int32_t quizIndex = 0;
        bool correctLastTime = false;
        bool operator==(const SeenQuiz&) const = default;
    };
    using Map = OrderedMap<std::int32_t, SeenQuiz>;

    // The storage is required (ArgumentNullError without one).
    explicit SeenQuizzesLegacy(std::shared_ptr<ISeenQuizzesStorage> storage);

    void DeleteSeenQuizList() override;
    // Reads "SeenQuizJson" when the key exists; unreadable text gives an empty record.
    void LoadSeenQuizList() override;
    // Drops any entry of the row and adds the new one at the end.
    void AddSeenQuiz(std::int32_t quizIndex, bool correctLastTime) override;
    // Writes "SeenQuizJson" only.
    void SaveSeenQuizList() override;
    bool IsSeenQuiz(std::int32_t quizIndex) const override;
    bool IsLastTimeCorrect(std::int32_t quizIndex) const override;

    const Map& SeenQuizDictionary() const { return seenQuizDictionary; }

private:
    Map seenQuizDictionary;
    std::shared_ptr<ISeenQuizzesStorage> storage;
};

}  // namespace zanbel
