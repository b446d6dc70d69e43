#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/SingletonManager.h"
#include "engine/assets/TextAsset.h"
#include "quiz/IQuizNumberResolver.h"
#include "quiz/QuizFileStamps.h"
#include "quiz/ISeenQuizzes.h"

namespace engine {
class Texture;
}

namespace zanbel {

class DebugData;

// The quiz bank: every line of the quiz files as a row of text fields, the
// play's question order and position in it, and the seen-quiz record.
//
// The bank is read again at the start of every play (Read), so rows, order
// and position never carry over from one play to the next. Fields are kept
// as text and parsed on every call.
//
// The current question is row random[currentRandomIndex]. The reads of the
// current question (GetData ... GetImage) are safe at any time: before a
// Read, or while the position is past the end of the order, they see an
// empty row (quiz number 0, type Skip, no picture).
//
// "No question": CheckQuizIndex and CheckQuizIndexForChance return false
// when a whole cycle of the order holds no acceptable row (or the order is
// empty); the position is then where the walk began and the current
// question must not be asked. The play must not wait for one: a failed
// regular walk ends the play the way a time-up does, with the answers so
// far; a failed chance walk drops the chance question and goes on to the
// clear. Read returns the number of drawable rows; with 0 the play screen
// says that no question is available instead of starting.
class QuizData final : public SingletonManager<QuizData>, public IQuizNumberResolver {
public:
    enum class QuizType : std::int32_t { Skip = 0, Normal = 1, MultiAnswer = 2 };

    // The declared record of one question, fields in column order. The bank
    // itself keeps rows as text; nothing fills this during a play.
    struct Quiz {
        std::int32_t quizNumber = 0;
        std::string genre;
        std::string todohuken;
        std::int32_t difficulty = 0;
        std::string quiestion;
        std::int32_t choiceCount = 0;
        std::vector<std::string> choices;
        std::string remarks;
        QuizType type = QuizType::Skip;
        std::int32_t correctCount = 0;
        float correctRate = 0.0f;
    };

    using Row = std::vector<std::string>;

    // Columns of a row.
    static constexpr int NumberIndex = 0;
    static constexpr int GenreIndex = 1;
    static constexpr int DifficultyIndex = 3;
    static constexpr int QuestionIndex = 4;
    static constexpr int AnswerIndex = 6;  // first of the Choice choice columns
    static constexpr int Choice = 4;
    static constexpr int RemarksIndex = 10;  // the explanation shown with the answers on the result screen
    static constexpr int TypeIndex = 11;
    static constexpr int ImageIndex = 12;
    static constexpr int CorrectCountIndex = 13;
    static constexpr int CorrectRateIndex = 15;
    // Fields a drawable row is meant to have; missing ones read as empty.
    static constexpr int FieldCount = 16;
    // Quiz pictures are loaded from here, followed by the name in ImageIndex.
    static constexpr std::string_view ImageFolder = "QuizImages/";
    // The difficulty that never counts as a regular question.
    static constexpr std::int32_t HardestDifficulty = 4;

    // Settings of the manager object.
    // Quiz files as resource paths, read in this order.
    std::vector<std::string> DataFile = {"quiz/quiz_a.tsv", "quiz/quiz_b.tsv", "quiz/quiz_c.tsv", "quiz/quiz_d.tsv",
                                         "quiz/quiz_e.tsv"};
    float difficulty3Range = 0.44f;  // a correct rate at or below this is difficulty 3
    float difficulty2Range = 0.64f;  // at or below this (and above the other) difficulty 2

    // Every row read, the end-marker row included; the position is the row index.
    std::vector<Row> datas;
    // Row indexes not yet placed in the order; empty once Read has built it.
    std::vector<std::int32_t> numbers;
    // The play order: a permutation of the drawable row indexes.
    std::vector<std::int32_t> random;
    std::int32_t currentRandomIndex = 0;
    // The four choice texts of the current question, refilled by GetAnswer.
    std::array<std::string, Choice> choiceText;

    void Awake() override;

    // Quiz files given as text instead of DataFile paths (tests, tools);
    // an empty list goes back to DataFile.
    void SetDataFileAssets(std::vector<engine::TextAsset> files);

    // Reads the quiz files again, draws a new question order and reloads the
    // seen-quiz record. Returns the number of drawable rows: the rows before
    // the first row whose first field is empty (the end marker; no later line
    // of any file is drawn). A file that cannot be loaded adds no rows.
    int Read();
    // Rows that can be drawn, as counted by the last Read.
    int DrawableRowCount() const { return drawableRows_; }

    // A drawable row that breaks the quiz row rules (QuizRowRules.h): Read
    // keeps it in its place, so every row index stays what the play order and
    // the seen-quiz record mean by it, but the walks never stop on it. Each
    // is reported on the standard error stream by row index and quiz number,
    // never with its text, at the first Read that finds it.
    struct RefusedRow {
        std::int32_t index;
        std::string reason;
    };
    // The refused rows of the last Read, by row index.
    const std::vector<RefusedRow>& RefusedRows() const { return refusedRows_; }
    bool IsRefusedRow(std::int32_t index) const;

    // The questions the developer menu's fixed-question switch puts first, in this order.
    static constexpr std::array<std::int32_t, 15> FixedQuizNumbers = {
        6505, 6506, 6510, 6512, 6513, 6514, 6515, 6517, 6518, 6519, 6520, 6522, 6523, 6524, 6525};
    // How many times the one fixed question (FixedQuizNum) heads the order.
    static constexpr int FixedQuizNumRepeat = 7;
    // Quiz numbers the developer switches asked for at the last Read that no
    // drawable row holds; they were left out, the rest of the order stands.
    std::vector<std::int32_t> missingFixedQuizNumbers;

    // The rows of the quiz files as Read takes them (up to and including the
    // end marker), without touching the bank: for checking the files while a
    // play may be running. `drawable` receives the number of drawable rows.
    std::vector<Row> LoadRows(int* drawable = nullptr) const;
    // The quiz number of a row, none when column 0 is not a whole number.
    static std::optional<std::int32_t> QuizNumberOf(const Row& row);

    // Reads of the current question.
    const Row& GetData() const;
    std::int32_t GetQuizNumber() const;  // 0 when the field is not a number
    std::string GetGenre() const;
    std::string GetQuestion() const;
    std::int32_t GetQuizDifficulty() const;  // the effective difficulty
    bool IsDifficulty4Quiz() const;
    QuizType GetQuizType() const;
    bool IsSkipQuiz() const;
    bool IsMultiAnswerQuiz() const;
    std::array<std::string, Choice>& GetAnswer();
    std::int32_t GetCorrectCount() const;
    // The explanation of the current question (empty when the row has none).
    std::string GetRemarks() const;
    bool IsImageQuiz() const;
    // The picture, or none when there is no picture name or no such resource.
    std::shared_ptr<engine::Texture> GetImage();

    std::int32_t ResolveQuizNumber(std::int32_t quizIndex) const override;
    std::optional<std::int32_t> TryResolveQuizNumber(std::int32_t quizIndex,
                                                     std::exception_ptr* error = nullptr) const override;

    // Selection. Each moves currentRandomIndex forward (wrapping to the start)
    // to the next acceptable row; false when none is (see "No question").
    bool CheckQuizIndex(bool decreaseDifficulty, bool decreaseDifficultyPlus);
    bool CheckQuizIndexForChance();
    void AddQuizIndex();
    // The current question is harder than the item inventory's limits allow.
    bool IsNotProperDifficultyByItem() const;
    bool IsNotProperDifficultyByItemPlus() const;

    // Seen-quiz record of the current question.
    bool IsSeenQuiz() const;
    bool IsLastTimeCorrect() const;
    void AddSeenQuizList(bool correct);
    // Writes the record to the persistent store (the caller saves the store).
    void SaveSeenQuizzes();
    // Empties the record in memory only; the store keeps the last saved record.
    void ClearSeenQuiz();

    ISeenQuizzes& SeenQuizzes();
    // Replaces the record (tests, the debug menu).
    void SetSeenQuizzes(std::unique_ptr<ISeenQuizzes> record) { seenQuizzes = std::move(record); }

    // The effective difficulty and the type of any row, by the rules above;
    // the asset checker reads the shipped files with these too.
    std::int32_t EffectiveDifficulty(const Row& row) const;
    QuizType TypeOf(const Row& row) const;

private:
    // The row index of the current question, none when the position is off the order.
    std::optional<std::int32_t> CurrentRow() const;
    std::string_view Field(int column) const;
    // A limit that is none does not apply.
    bool IsRegularQuestion(const Row& row, std::optional<std::int32_t> maxDifficulty,
                           std::optional<std::int32_t> maxDifficultyPlus) const;
    bool IsChanceQuestion(const Row& row) const;
    // A switch of the developer menu; off when there is no menu data.
    bool DebugSwitch(bool DebugData::*flag) const;
    template <class Accept>
    bool Walk(Accept accept);
    void BuildOrder();
    // The developer switches' part of the order: the fixed questions first,
    // then the rest in id order when asked; true when the rest is placed.
    bool BuildDebugOrder();
    void ItemLimits(std::int32_t& maxDifficulty, std::int32_t& maxDifficultyPlus) const;

    void RefuseBrokenRows();

    std::vector<engine::TextAsset> dataFileAssets;
    std::vector<RefusedRow> refusedRows_;
    std::vector<bool> refused_;  // by row index
    // The refusals of the last Read, so the next play does not repeat them.
    std::set<std::string> reported_;
    std::unique_ptr<ISeenQuizzes> seenQuizzes;
    int drawableRows_ = 0;
    // The quiz files the rows in `datas` were parsed from, as they were then;
    // none when the rows came from given assets.
    std::optional<QuizFileStamps> rowsStamps_;
};

}  // namespace zanbel
