#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "quiz/IQuizNumberResolver.h"
#include "quiz/ISeenQuizzes.h"
#include "quiz/ISeenQuizzesStorage.h"
#include "quiz/OrderedMap.h"

namespace zanbel {

// The seen-quiz record the game uses: keyed by quiz number, so it survives
// changes of the quiz files that move rows around.
//
// Stored form: "SeenQuizJson" holds
//   {"keys":[8,3],"values":[{"quizNumber":8,"correctLastTime":true},{"quizNumber":3,"correctLastTime":false}]}
// (no white space, entries in the order their numbers were first added) and
// "SeenQuizFormatVersion" holds "2". Text without that version is the earlier
// row-index form and is converted on load.
class SeenQuizzesBasedNumber final : public ISeenQuizzes {
public:
    struct SeenQuiz {
        std::int32_t quizNumber = 0;
        bool correctLastTime = false;
        bool operator==(const SeenQuiz&) const = default;
    };
    using Map = OrderedMap<std::int32_t, SeenQuiz>;

    static constexpr std::int32_t CurrentFormatVersion = 2;

    // Both are required: a null one throws ArgumentNullError naming "resolver"
    // or "storage". The resolver is not owned and must outlive the record.
    SeenQuizzesBasedNumber(const IQuizNumberResolver* resolver, std::shared_ptr<ISeenQuizzesStorage> storage);

    void DeleteSeenQuizList() override;
    // Empties the record and reads the store. Earlier-format text is converted
    // and written back at once in the current form; entries whose row no longer
    // resolves are dropped. Current-format text that cannot be read starts an
    // empty record and leaves the store as it is (the next save replaces it).
    void LoadSeenQuizList() override;
    // Keys the row by its quiz number; a row without a valid number is not recorded.
    void AddSeenQuiz(std::int32_t quizIndex, bool correctLastTime) override;
    void SaveSeenQuizList() override;
    bool IsSeenQuiz(std::int32_t quizIndex) const override;
    bool IsLastTimeCorrect(std::int32_t quizIndex) const override;

    const Map& SeenQuizDictionary() const { return seenQuizDictionary; }

private:
    // The row's quiz number, none when it does not resolve.
    std::optional<std::int32_t> TryResolve(std::int32_t quizIndex) const;

    const IQuizNumberResolver* resolver;
    std::shared_ptr<ISeenQuizzesStorage> storage;
    Map seenQuizDictionary;
};

}  // namespace zanbel
