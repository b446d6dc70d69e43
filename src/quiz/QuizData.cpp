/*
 * Loads quiz rows from tab-separated text, settles the order in which a play asks them, and
 * answers queries about the row the play stands on. Read comes first: it fills datas, marks rows
 * that break the rules, and turns numbers into random, the row indexes in play order.
 * CheckQuizIndex and CheckQuizIndexForChance then move the shared currentRandomIndex to an
 * acceptable row, the getters parse that row's text on demand, and AddQuizIndex steps past it
 * before the next search. Answers go by row index to a separate seen-quiz record. Without an
 * application, given assets still work, in file order and with default item limits.
 */
#include "quiz/QuizData.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

#include "common/DebugData.h"
#include "engine/core/Log.h"
#include "items/ItemData.h"
#include "common/NumberText.h"
#include "quiz/PersistentStoreSeenQuizzesStorage.h"
#include "quiz/QuizErrors.h"
#include "quiz/QuizRowRules.h"
#include "quiz/SeenQuizzesBasedNumber.h"

namespace zanbel {
namespace {

// Static, so that GetData can hand out a reference that stays valid when there is no current
// question.
const QuizData::Row& EmptyRow() {
    static const QuizData::Row empty;
    return empty;
}

// A field of a row; a column the row does not have reads as empty.
std::string_view FieldOf(const QuizData::Row& row, int column) {
    // The sign is tested before the cast, since a negative column would turn into a huge unsigned
    // value. The view points into the row's own string and must not outlive it.
    return column >= 0 && static_cast<std::size_t>(column) < row.size() ? std::string_view(row[column])
                                                                         : std::string_view();
}

// Positions 0..n-1 of a shrinking list, for finding the k-th one still in it
// in O(log n). Lets the order be drawn exactly as "take position k, remove it"
// without moving the rest of the list each time.
class RemainingPositions {
public:
    // A Fenwick tree, 1-based: node i counts the remaining positions in a block ending at i whose
    // length is the lowest set bit of i. Each node adds its finished count to its parent, so the
    // build is linear. For n = 5 nodes 1 to 5 hold 1, 2, 1, 4, 1.
    explicit RemainingPositions(std::size_t n) : tree_(n + 1, 0) {
        for (std::size_t i = 1; i <= n; ++i) {
            tree_[i] += 1;
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= n) tree_[parent] += tree_[i];
        }
        // The largest power of two not above n, where the descent in Take starts; 4 for n = 5.
        top_ = 1;
        while (top_ * 2 <= n) top_ *= 2;
    }

    // Removes the k-th remaining position (0-based) and returns it.
    std::size_t Take(std::size_t k) {
        // k must be below the number of positions still remaining. The descent skips each block
        // that holds fewer than left entries, so pos ends just before the wanted one. With n = 5,
        // Take(2) skips block 2 and returns 2; a second Take(2) also skips node 3, now 0, and
        // returns 3.
        std::size_t pos = 0;
        std::size_t left = k + 1;
        for (std::size_t step = top_; step > 0; step /= 2) {
            if (pos + step < tree_.size() && tree_[pos + step] < left) {
                pos += step;
                left -= tree_[pos];
            }
        }
        // The position found is node pos + 1; it and every node whose block covers it lose one, or
        // later calls would count it again.
        for (std::size_t i = pos + 1; i < tree_.size(); i += i & (~i + 1)) --tree_[i];
        return pos;
    }

private:
    std::vector<std::size_t> tree_;
    std::size_t top_ = 0;
};

}  // namespace

// Creates the record early; the const queries IsSeenQuiz and IsLastTimeCorrect do not create it
// themselves.
void QuizData::Awake() { SeenQuizzes(); }

ISeenQuizzes& QuizData::SeenQuizzes() {
    // Built on first use, so a record put in by SetSeenQuizzes beforehand is kept.
    if (!seenQuizzes) {
        // A bank outside any application keeps no record.
        auto storage = HasApp() ? std::make_shared<PersistentStoreSeenQuizzesStorage>(App().Store())
                                : std::make_shared<PersistentStoreSeenQuizzesStorage>();
        seenQuizzes = std::make_unique<SeenQuizzesBasedNumber>(this, std::move(storage));
    }
    return *seenQuizzes;
}

void QuizData::SetDataFileAssets(std::vector<engine::TextAsset> files) { dataFileAssets = std::move(files); }

std::vector<QuizData::Row> QuizData::LoadRows(int* drawable) const {
    std::vector<engine::TextAsset> loaded;
    // Points at either the given assets or the local list, so given texts are not copied.
    const std::vector<engine::TextAsset>* files = &dataFileAssets;
    if (dataFileAssets.empty()) {
        loaded.reserve(DataFile.size());
        for (const std::string& path : DataFile) {
            std::optional<engine::TextAsset> text = HasApp() ? App().Res().LoadText(path) : std::nullopt;
            if (text) {
                loaded.push_back(std::move(*text));
            } else {
                engine::Log::Warning("quiz file missing: " + path);
            }
        }
        files = &loaded;
    }

    std::vector<Row> rows;
    int n = 0;
    bool ended = false;
    for (const engine::TextAsset& file : *files) {
        for (std::string_view line : file.Lines()) {
            // The row is stored before the test, so the end marker lands in the result without
            // being counted: three questions and a marker give four rows and n = 3. Row indexes
            // run on from one file to the next.
            rows.push_back(engine::TextAsset::SplitTabs(line));
            if (rows.back().front().empty()) {
                ended = true;
                break;
            }
            ++n;
        }
        // The marker ends the whole bank, not just its own file; without this the next file's rows
        // would follow it and the first n rows would no longer be exactly the drawable ones.
        if (ended) break;
    }
    if (drawable) *drawable = n;
    return rows;
}

std::optional<std::int32_t> QuizData::QuizNumberOf(const Row& row) {
    return NumberText::ParseInt(FieldOf(row, NumberIndex));
}

int QuizData::Read() {
    numbers.clear();
    random.clear();
    currentRandomIndex = 0;
    missingFixedQuizNumbers.clear();

    std::int32_t n = 0;
    // The parsed rows are kept across plays until a quiz file changes.
    std::optional<QuizFileStamps> stamps;
    // Taken before the files are loaded: if one changes in between, the older stamp will not match
    // at the next Read and the rows are parsed again. Given assets have no stamps, so they are
    // parsed on every Read.
    if (dataFileAssets.empty() && HasApp()) stamps = QuizFileStamps::Of(App().Res(), DataFile);
    if (stamps && rowsStamps_ == stamps) {
        n = drawableRows_;
    } else {
        datas = LoadRows(&n);
        // Stored even when none, so rows from given assets are not mistaken for the files' rows
        // after a switch back to DataFile.
        rowsStamps_ = std::move(stamps);
    }
    drawableRows_ = n;
    // Needs datas and drawableRows_ of this Read, so it follows both.
    RefuseBrokenRows();

    choiceText = {};
    numbers.resize(static_cast<std::size_t>(n));
    for (std::int32_t i = 0; i < n; ++i) numbers[static_cast<std::size_t>(i)] = i;
    // A false result may still leave fixed questions at the head of random; BuildOrder then
    // appends only what is left in numbers.
    if (!BuildDebugOrder()) BuildOrder();
    if (n == 0) engine::Log::Warning("quiz bank has no drawable row");

    // Emptied before loading, so answers added since the last save do not carry into this play.
    SeenQuizzes().DeleteSeenQuizList();
    SeenQuizzes().LoadSeenQuizList();
    return n;
}

void QuizData::RefuseBrokenRows() {
    // A play reads the same files again: only refusals the last Read did not
    // have are reported, and a file full of broken rows gives a few lines and
    // a count, not one line each.
    constexpr std::size_t kReportedPerRead = 20;
    std::set<std::string> reported;
    std::size_t printed = 0, unprinted = 0;
    refusedRows_.clear();
    // Covers drawable rows only; IsRefusedRow answers false for any index outside, the end
    // marker's included.
    refused_.assign(static_cast<std::size_t>(drawableRows_), false);
    for (std::int32_t i = 0; i < drawableRows_; ++i) {
        const Row& row = datas[static_cast<std::size_t>(i)];
        if (TypeOf(row) == QuizType::Skip) continue;  // never asked anyway
        const std::vector<QuizRowFault> faults = QuizRowRules::Check(row);
        if (faults.empty()) continue;
        std::string reason;
        for (const QuizRowFault& fault : faults) reason += (reason.empty() ? "" : "; ") + QuizRowRules::Describe(fault);
        refused_[static_cast<std::size_t>(i)] = true;
        const auto number = QuizNumberOf(row);
        std::string line = "quiz row " + std::to_string(i) + " (" +
                           (number ? "quiz " + std::to_string(*number) : std::string("no quiz number")) +
                           ") is never asked: " + reason;
        // The whole line is the key, so a row that moves or breaks a different rule is reported
        // afresh. With 25 new refusals, 20 are printed and the closing line counts 5.
        if (!reported_.count(line)) {
            if (printed < kReportedPerRead) {
                std::fprintf(stderr, "zanbel: %s\n", line.c_str());
                ++printed;
            } else {
                ++unprinted;
            }
        }
        // Unprinted lines are remembered too, so they do not surface one batch at a time in later
        // plays. The set replaces reported_, so a row that is mended and breaks again is reported
        // again.
        reported.insert(std::move(line));
        refusedRows_.push_back({i, std::move(reason)});
    }
    if (unprinted > 0) std::fprintf(stderr, "zanbel: and %zu more quiz rows are never asked\n", unprinted);
    reported_ = std::move(reported);
}

bool QuizData::IsRefusedRow(std::int32_t index) const {
    return index >= 0 && static_cast<std::size_t>(index) < refused_.size() && refused_[static_cast<std::size_t>(index)];
}

bool QuizData::BuildDebugOrder() {
    const DebugData* debug = HasApp() ? DebugData::Instance(App()) : nullptr;
    if (!debug) return false;
    // The first drawable row holding a quiz number, none when no row does.
    auto rowOf = [&](std::int32_t quizNumber) -> std::optional<std::int32_t> {
        // The scan includes refused rows: a fixed question that is refused still gets its place in
        // the order, but Walk passes over it.
        for (std::int32_t i = 0; i < drawableRows_; ++i)
            if (QuizNumberOf(datas[static_cast<std::size_t>(i)]) == quizNumber) return i;
        return std::nullopt;
    };
    // Takes a row out of the rows still to be placed; false when it was placed already.
    auto take = [&](std::int32_t row) {
        auto it = std::find(numbers.begin(), numbers.end(), row);
        if (it == numbers.end()) return false;
        numbers.erase(it);
        return true;
    };
    // A number the bank does not hold is reported and left out, so a switch
    // set for another version of the quiz files still gives a play.
    if (debug->FixedQuizNumFlag) {
        if (auto row = rowOf(debug->FixedQuizNum)) {
            // Removed from numbers so that the rest of the order does not bring it up again. The
            // repeats make random longer than the bank: n drawable rows give n + 6 entries.
            take(*row);
            random.insert(random.end(), FixedQuizNumRepeat, *row);
        } else {
            missingFixedQuizNumbers.push_back(debug->FixedQuizNum);
        }
    }
    if (debug->FixedQuizFlag) {
        for (std::int32_t number : FixedQuizNumbers) {
            auto row = rowOf(number);
            if (!row) {
                missingFixedQuizNumbers.push_back(number);
                continue;
            }
            // Already at the head as the one fixed question: not twice.
            if (take(*row)) random.push_back(*row);
        }
    }
    const bool ascending = debug->InAscendingOrderOfIDFlag;
    // Ascending wins when both switches are on. With neither, the fixed questions stay in random
    // and the caller shuffles the rest.
    if (!ascending && !debug->InDescendingOrderOfIDFlag) return false;
    // The id of a question is its quiz number; rows without one keep their file order among themselves.
    auto id = [&](std::int32_t row) { return QuizNumberOf(datas[static_cast<std::size_t>(row)]).value_or(0); };
    // Rows without a number sort as 0, ahead of positive numbers when ascending and behind them
    // when descending. The stable sort keeps rows with equal ids in file order.
    std::stable_sort(numbers.begin(), numbers.end(), [&](std::int32_t a, std::int32_t b) {
        return ascending ? id(a) < id(b) : id(a) > id(b);
    });
    random.insert(random.end(), numbers.begin(), numbers.end());
    numbers.clear();
    return true;
}

void QuizData::BuildOrder() {
    // Draw k uniformly from the remaining length, take numbers[k], remove it.
    random.reserve(random.size() + numbers.size());
    // Holds positions in numbers, not row indexes, so numbers must stay unchanged until the loop
    // is done.
    RemainingPositions remaining(numbers.size());
    for (std::size_t left = numbers.size(); left > 0; --left) {
        // k has to stay below left, the count Take still has to choose from. Without an
        // application k is 0 each time, which gives plain file order.
        const int k = HasApp() ? App().Rand().Range(0, static_cast<int>(left)) : 0;
        random.push_back(numbers[remaining.Take(static_cast<std::size_t>(k))]);
    }
    numbers.clear();
}

std::optional<std::int32_t> QuizData::CurrentRow() const {
    // AddQuizIndex does not wrap, so the position can stand past the end until the next walk; that
    // reads as no current question.
    if (currentRandomIndex < 0 || static_cast<std::size_t>(currentRandomIndex) >= random.size()) return std::nullopt;
    const std::int32_t row = random[static_cast<std::size_t>(currentRandomIndex)];
    if (row < 0 || static_cast<std::size_t>(row) >= datas.size()) return std::nullopt;
    return row;
}

const QuizData::Row& QuizData::GetData() const {
    auto row = CurrentRow();
    // The reference points into datas and lasts only until a Read parses the files again.
    return row ? datas[static_cast<std::size_t>(*row)] : EmptyRow();
}

std::string_view QuizData::Field(int column) const { return FieldOf(GetData(), column); }

std::int32_t QuizData::GetQuizNumber() const { return NumberText::ParseInt(Field(NumberIndex)).value_or(0); }

std::string QuizData::GetGenre() const { return std::string(Field(GenreIndex)); }

std::string QuizData::GetQuestion() const { return std::string(Field(QuestionIndex)); }

std::int32_t QuizData::EffectiveDifficulty(const Row& row) const {
    // A correct rate, when given, overrides the written difficulty, except for the hardest. With
    // the default ranges a row of difficulty 1 becomes 3 at rate 0.3, 2 at 0.5, and stays 1 at
    // 0.9.
    const std::int32_t d = NumberText::ParseInt(FieldOf(row, DifficultyIndex)).value_or(0);
    const std::string_view rateText = FieldOf(row, CorrectRateIndex);
    if (rateText.empty()) return d;
    // Text that is not a number counts as rate 0 and so gives 3, unlike an empty field, which
    // keeps the written difficulty. A negative rate keeps it as well.
    const float rate = NumberText::ParseFloat(rateText).value_or(0.0f);
    if (rate < 0.0f || d == HardestDifficulty) return d;
    // The smaller range is tested first; difficulty3Range must stay below difficulty2Range or 2 is
    // never returned.
    if (rate <= difficulty3Range) return 3;
    if (rate <= difficulty2Range) return 2;
    return 1;
}

QuizData::QuizType QuizData::TypeOf(const Row& row) const {
    // A missing or unreadable type becomes 0 and so Skip, which is why the empty row is a skip
    // question.
    switch (NumberText::ParseInt(FieldOf(row, TypeIndex)).value_or(0)) {
        case 1: return QuizType::Normal;
        case 2: return QuizType::MultiAnswer;
        default: return QuizType::Skip;
    }
}

std::int32_t QuizData::GetQuizDifficulty() const { return EffectiveDifficulty(GetData()); }

bool QuizData::IsDifficulty4Quiz() const { return GetQuizDifficulty() == HardestDifficulty; }

QuizData::QuizType QuizData::GetQuizType() const { return TypeOf(GetData()); }

bool QuizData::IsSkipQuiz() const { return GetQuizType() == QuizType::Skip; }

bool QuizData::IsMultiAnswerQuiz() const { return GetQuizType() == QuizType::MultiAnswer; }

std::array<std::string, QuizData::Choice>& QuizData::GetAnswer() {
    // Copies into the one shared buffer: the next call overwrites what an earlier caller still
    // refers to, while changes made by a caller leave datas untouched.
    for (int i = 0; i < Choice; ++i) choiceText[static_cast<std::size_t>(i)] = std::string(Field(AnswerIndex + i));
    return choiceText;
}

std::string QuizData::GetRemarks() const { return std::string(Field(RemarksIndex)); }

std::int32_t QuizData::GetCorrectCount() const {
    const Row& row = GetData();
    // A row too short to have the column means one correct answer; a column that is there but
    // unreadable gives 0.
    if (row.size() <= static_cast<std::size_t>(CorrectCountIndex)) return 1;
    return NumberText::ParseInt(row[CorrectCountIndex]).value_or(0);
}

bool QuizData::IsImageQuiz() const { return !Field(ImageIndex).empty(); }

std::shared_ptr<engine::Texture> QuizData::GetImage() {
    const std::string_view name = Field(ImageIndex);
    if (name.empty() || !HasApp()) return nullptr;
    return App().Res().LoadTexture(std::string(ImageFolder) + std::string(name));
}

std::int32_t QuizData::ResolveQuizNumber(std::int32_t quizIndex) const {
    std::exception_ptr error;
    if (auto number = TryResolveQuizNumber(quizIndex, &error)) return *number;
    // error is set on each path that returns no number, so there is always an exception to
    // rethrow.
    std::rethrow_exception(error);
}

// The exception is made without being thrown: a look-up that finds no number is common (the end marker,
// a row without one) and a throw costs far more than the look-up.
std::optional<std::int32_t> QuizData::TryResolveQuizNumber(std::int32_t quizIndex, std::exception_ptr* error) const {
    // The bound is all of datas, so the end marker's index passes here and ends in the format
    // error below, its number field being empty.
    if (quizIndex < 0 || static_cast<std::size_t>(quizIndex) >= datas.size()) {
        if (error) *error = std::make_exception_ptr(ArgumentOutOfRangeError("quizIndex"));
        return std::nullopt;
    }
    const std::string_view text = FieldOf(datas[static_cast<std::size_t>(quizIndex)], NumberIndex);
    auto number = NumberText::ParseInt(text);
    if (!number && error)
        *error = std::make_exception_ptr(
            FormatError("quiz index " + std::to_string(quizIndex) + " has invalid quiz number: " + std::string(text)));
    return number;
}

void QuizData::ItemLimits(std::int32_t& maxDifficulty, std::int32_t& maxDifficultyPlus) const {
    const ItemData* items = HasApp() ? ItemData::Instance(App()) : nullptr;
    if (items) {
        maxDifficulty = items->maxDifficulty;
        maxDifficultyPlus = items->maxDifficultyPlus;
        return;
    }
    const ItemData defaults;
    maxDifficulty = defaults.maxDifficulty;
    maxDifficultyPlus = defaults.maxDifficultyPlus;
}

bool QuizData::DebugSwitch(bool DebugData::*flag) const {
    const DebugData* debug = HasApp() ? DebugData::Instance(App()) : nullptr;
    return debug && debug->*flag;
}

bool QuizData::IsRegularQuestion(const Row& row, std::optional<std::int32_t> maxDifficulty,
                                 std::optional<std::int32_t> maxDifficultyPlus) const {
    const QuizType type = TypeOf(row);
    if (type == QuizType::Skip) return false;
    const std::int32_t difficulty = EffectiveDifficulty(row);
    // When both limits are given, both must hold, so the lower one decides.
    if (maxDifficultyPlus && difficulty > *maxDifficultyPlus) return false;
    if (maxDifficulty && difficulty > *maxDifficulty) return false;
    if (difficulty == HardestDifficulty || type == QuizType::MultiAnswer) return false;
    // The developer switch for trying the picture layout: picture questions only.
    if (DebugSwitch(&DebugData::OnlyImageQuizFlag)) return !FieldOf(row, ImageIndex).empty();
    return true;
}

bool QuizData::IsChanceQuestion(const Row& row) const {
    const QuizType type = TypeOf(row);
    if (type == QuizType::Skip) return false;
    // The developer switch for trying the multi-answer chance question.
    if (DebugSwitch(&DebugData::OnlyMultiAnswerQuizFlag)) return type == QuizType::MultiAnswer;
    // A picture question of ordinary type and difficulty passes here and in IsRegularQuestion, so
    // either walk may stop on it.
    return !FieldOf(row, ImageIndex).empty() || EffectiveDifficulty(row) == HardestDifficulty ||
           type == QuizType::MultiAnswer;
}

// Steps through the order from the current position, wrapping at the end,
// until a row is accepted. One full cycle without an acceptable row ends the
// walk where it began.
template <class Accept>
bool QuizData::Walk(Accept accept) {
    const std::size_t n = random.size();
    // A position past the end, as left by AddQuizIndex after the last entry, starts over at the
    // first.
    if (currentRandomIndex < 0 || static_cast<std::size_t>(currentRandomIndex) >= n) currentRandomIndex = 0;
    for (std::size_t tried = 0; tried < n; ++tried) {
        const std::int32_t row = random[static_cast<std::size_t>(currentRandomIndex)];
        // Stops on the accepted row without stepping past it: a second walk with no AddQuizIndex
        // between finds the same question again.
        if (row >= 0 && static_cast<std::size_t>(row) < datas.size() && !IsRefusedRow(row) &&
            accept(datas[static_cast<std::size_t>(row)]))
            return true;
        // After n steps the position is back at its start: with n = 3 and position 2 the walk
        // tries 2, 0, 1 and ends at 2.
        if (static_cast<std::size_t>(++currentRandomIndex) >= n) currentRandomIndex = 0;
    }
    return false;
}

bool QuizData::CheckQuizIndex(bool decreaseDifficulty, bool decreaseDifficultyPlus) {
    std::optional<std::int32_t> limit, limitPlus;
    if (decreaseDifficulty || decreaseDifficultyPlus) {
        std::int32_t maxDifficulty = 0, maxDifficultyPlus = 0;
        ItemLimits(maxDifficulty, maxDifficultyPlus);
        // A limit stays none unless its item is in use, and IsRegularQuestion ignores a limit that
        // is none.
        if (decreaseDifficulty) limit = maxDifficulty;
        if (decreaseDifficultyPlus) limitPlus = maxDifficultyPlus;
    }
    return Walk([&](const Row& row) { return IsRegularQuestion(row, limit, limitPlus); });
}

bool QuizData::CheckQuizIndexForChance() {
    return Walk([&](const Row& row) { return IsChanceQuestion(row); });
}

void QuizData::AddQuizIndex() { ++currentRandomIndex; }

bool QuizData::IsNotProperDifficultyByItem() const {
    std::int32_t maxDifficulty = 0, maxDifficultyPlus = 0;
    ItemLimits(maxDifficulty, maxDifficultyPlus);
    // The limit itself is still allowed: with a limit of 2, difficulty 2 is proper and 3 is not.
    return GetQuizDifficulty() > maxDifficulty;
}

bool QuizData::IsNotProperDifficultyByItemPlus() const {
    std::int32_t maxDifficulty = 0, maxDifficultyPlus = 0;
    ItemLimits(maxDifficulty, maxDifficultyPlus);
    return GetQuizDifficulty() > maxDifficultyPlus;
}

bool QuizData::IsSeenQuiz() const {
    auto row = CurrentRow();
    // Being const, this does not create the record; without one, or without a current question,
    // the answer is false.
    return row && seenQuizzes && seenQuizzes->IsSeenQuiz(*row);
}

bool QuizData::IsLastTimeCorrect() const {
    auto row = CurrentRow();
    return row && seenQuizzes && seenQuizzes->IsLastTimeCorrect(*row);
}

void QuizData::AddSeenQuizList(bool correct) {
    // Must run before AddQuizIndex, or the answer is booked on the following question. With no
    // current question nothing is recorded.
    if (auto row = CurrentRow()) SeenQuizzes().AddSeenQuiz(*row, correct);
}

void QuizData::SaveSeenQuizzes() { SeenQuizzes().SaveSeenQuizList(); }

void QuizData::ClearSeenQuiz() { SeenQuizzes().DeleteSeenQuizList(); }

}  // namespace zanbel
