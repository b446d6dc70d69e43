// The quiz bank reading any quiz file text, then every read of every row,
// every selection walk and the seen-quiz record through a save and a new read.
//
// Input: the text of the quiz files, one after another, separated by a form
// feed (\f). The order seed, the item limits and an earlier-format seen-quiz
// record to convert come from a hash of the whole input, so a seed file is a
// plain quiz file.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "engine/assets/TextAsset.h"
#include "common/SaveDataKey.h"
#include "items/ItemData.h"
#include "common/NumberText.h"
#include "quiz/QuizData.h"
#include "quiz/QuizErrors.h"
#include "quiz/SeenQuizzesBasedNumber.h"
#include "quiz/SeenQuizzesLegacy.h"
#include "quiz/Serialization.h"

namespace {

using zanbel::QuizData;
using QuizType = QuizData::QuizType;
using Row = QuizData::Row;
using zanbel::fuzz::FuzzWorld;
using zanbel::fuzz::HashOf;

// Rows looked at one by one per input, and the largest bank whose walks are
// checked against every row of the order. A longer bank is still read whole
// and walked by the selection; only its checks stop there, so that the cost
// of an input stays the reader's.
constexpr std::size_t kRowsLookedAt = 8;
constexpr std::int32_t kWalkCheckedRows = 32;
// Picture look-ups go to the file system; a few rows show the rule.
constexpr std::size_t kPicturesLookedAt = 4;
// Questions of a play.
constexpr std::int32_t kPlaySteps = 16;

std::string BankFingerprint(QuizData& bank, const zanbel::ItemData& items) {
    std::string out = "rows " + std::to_string(bank.datas.size()) + " drawable " +
                      std::to_string(bank.DrawableRowCount()) + " numbers " + std::to_string(bank.numbers.size()) +
                      " order " + std::to_string(bank.random.size()) + " at " +
                      std::to_string(bank.currentRandomIndex) + " missing " +
                      std::to_string(bank.missingFixedQuizNumbers.size()) + " items " +
                      std::to_string(items.maxDifficulty) + "/" + std::to_string(items.maxDifficultyPlus);
    for (const std::string& text : bank.choiceText) out += "|" + text;
    if (const auto* record = dynamic_cast<const zanbel::SeenQuizzesBasedNumber*>(&bank.SeenQuizzes()))
        out += " seen " + std::to_string(record->SeenQuizDictionary().Size());
    return out;
}

struct Bank {
    FuzzWorld world;
    zanbel::ItemData& items = world.Add<zanbel::ItemData>("ItemData");
    QuizData& bank = world.Add<QuizData>("QuizData");
    const std::int32_t maxDifficulty = items.maxDifficulty;
    const std::int32_t maxDifficultyPlus = items.maxDifficultyPlus;
    const std::string fresh = Fingerprint();

    std::string Fingerprint() { return world.Fingerprint() + "\n" + BankFingerprint(bank, items); }

    // Puts back the world and the bank as they were made: an empty read
    // clears the rows, the order and the record; the vectors' memory is given
    // back so that an input's allocations end within its run.
    void End() {
        world.End();
        bank.SetDataFileAssets({engine::TextAsset("empty.tsv", "")});
        bank.Read();
        bank.SetDataFileAssets({});
        bank.datas = {};
        bank.numbers = {};
        bank.random = {};
        bank.missingFixedQuizNumbers = {};
        items.maxDifficulty = maxDifficulty;
        items.maxDifficultyPlus = maxDifficultyPlus;
    }
};

// The quiz number of a row by the documented contract of the resolver: a
// number, ArgumentOutOfRangeError off the rows, FormatError for a first
// field that is not a whole number; nothing else may come out. The rows'
// own reading of the number agrees. Exceptions are dear under the
// sanitizers, so the contract is held once per row looked at, and the
// other checks take the number from NumberOf.
std::optional<std::int32_t> Resolve(const QuizData& bank, std::int32_t index) {
    const bool inRange = index >= 0 && static_cast<std::size_t>(index) < bank.datas.size();
    const std::optional<std::int32_t> tried = bank.TryResolveQuizNumber(index);
    FUZZ_CHECK(tried == (inRange ? QuizData::QuizNumberOf(bank.datas[static_cast<std::size_t>(index)]) : std::nullopt));
    try {
        const std::int32_t number = bank.ResolveQuizNumber(index);
        FUZZ_CHECK(inRange);
        FUZZ_CHECK(zanbel::NumberText::ParseInt(bank.datas[static_cast<std::size_t>(index)][0]) == number);
        FUZZ_CHECK(QuizData::QuizNumberOf(bank.datas[static_cast<std::size_t>(index)]) == number);
        return number;
    } catch (const zanbel::ArgumentOutOfRangeError& e) {
        FUZZ_CHECK(!inRange);
        FUZZ_CHECK(e.ParamName() == "quizIndex");
    } catch (const zanbel::FormatError& e) {
        FUZZ_CHECK(inRange);
        FUZZ_CHECK(!QuizData::QuizNumberOf(bank.datas[static_cast<std::size_t>(index)]));
        const std::string expected = "quiz index " + std::to_string(index) +
                                     " has invalid quiz number: " + bank.datas[static_cast<std::size_t>(index)][0];
        // what() is a C string: a NUL in the field ends the message there.
        FUZZ_CHECK(std::string_view(e.what()) == std::string_view(expected.c_str()));
    } catch (const std::exception& e) {
        zanbel::fuzz::UndocumentedException("ResolveQuizNumber", e.what());
    }
    return std::nullopt;
}

// The quiz number of a row as Resolve gives it, without an exception.
std::optional<std::int32_t> NumberOf(const QuizData& bank, std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= bank.datas.size()) return std::nullopt;
    return QuizData::QuizNumberOf(bank.datas[static_cast<std::size_t>(index)]);
}

std::string_view FieldOf(const Row& row, int column) {
    return static_cast<std::size_t>(column) < row.size() ? std::string_view(row[static_cast<std::size_t>(column)])
                                                         : std::string_view();
}

int ReadBank(QuizData& bank) {
    try {
        return bank.Read();
    } catch (const std::exception& e) {
        zanbel::fuzz::UndocumentedException("QuizData::Read", e.what());
    }
}

// Counts and order after a read.
void CheckRead(const QuizData& bank, int n) {
    FUZZ_CHECK(n >= 0);
    FUZZ_CHECK(bank.DrawableRowCount() == n);
    FUZZ_CHECK(bank.random.size() == static_cast<std::size_t>(n));
    FUZZ_CHECK(bank.numbers.empty());
    FUZZ_CHECK(bank.currentRandomIndex == 0);
    // Drawable rows, then at most the end marker.
    const std::size_t rows = static_cast<std::size_t>(n);
    FUZZ_CHECK(bank.datas.size() == rows || bank.datas.size() == rows + 1);
    for (std::size_t i = 0; i < bank.datas.size(); ++i) {
        FUZZ_CHECK(!bank.datas[i].empty());
        FUZZ_CHECK(bank.datas[i][0].empty() == (i == static_cast<std::size_t>(n)));
    }
    // The order is a permutation of the drawable rows.
    std::vector<bool> seen(static_cast<std::size_t>(n), false);
    for (std::int32_t row : bank.random) {
        FUZZ_CHECK(row >= 0 && row < n);
        FUZZ_CHECK(!seen[static_cast<std::size_t>(row)]);
        seen[static_cast<std::size_t>(row)] = true;
    }
}

// The model of the seen-quiz record: quiz number -> last answer correct.
using SeenModel = std::map<std::int32_t, bool>;

void CheckCurrentRow(QuizData& bank, const SeenModel& seen, bool picture) {
    const std::size_t p = static_cast<std::size_t>(bank.currentRandomIndex);
    const std::int32_t index = bank.random[p];
    const Row& row = bank.datas[static_cast<std::size_t>(index)];
    FUZZ_CHECK(&bank.GetData() == &row);

    const std::optional<std::int32_t> number = NumberOf(bank, index);
    FUZZ_CHECK(bank.GetQuizNumber() == number.value_or(0));
    FUZZ_CHECK(bank.GetGenre() == FieldOf(row, QuizData::GenreIndex));
    FUZZ_CHECK(bank.GetQuestion() == FieldOf(row, QuizData::QuestionIndex));
    const QuizType type = bank.GetQuizType();
    FUZZ_CHECK(type == bank.TypeOf(row));
    FUZZ_CHECK(type == QuizType::Skip || type == QuizType::Normal || type == QuizType::MultiAnswer);
    FUZZ_CHECK(bank.IsSkipQuiz() == (type == QuizType::Skip));
    FUZZ_CHECK(bank.IsMultiAnswerQuiz() == (type == QuizType::MultiAnswer));
    const std::int32_t difficulty = bank.GetQuizDifficulty();
    FUZZ_CHECK(difficulty == bank.EffectiveDifficulty(row));
    FUZZ_CHECK(bank.IsDifficulty4Quiz() == (difficulty == QuizData::HardestDifficulty));
    // A correct rate, when the row gives one, maps the difficulty into 1..3 unless the file says 4.
    const std::string_view rate = FieldOf(row, QuizData::CorrectRateIndex);
    if (!rate.empty() && difficulty != QuizData::HardestDifficulty) {
        const float value = zanbel::NumberText::ParseFloat(rate).value_or(0.0f);
        if (value >= 0.0f) FUZZ_CHECK(difficulty >= 1 && difficulty <= 3);
    }
    const auto& answers = bank.GetAnswer();
    for (int i = 0; i < QuizData::Choice; ++i)
        FUZZ_CHECK(answers[static_cast<std::size_t>(i)] == FieldOf(row, QuizData::AnswerIndex + i));
    const std::int32_t correctCount = bank.GetCorrectCount();
    if (row.size() <= static_cast<std::size_t>(QuizData::CorrectCountIndex)) FUZZ_CHECK(correctCount == 1);
    FUZZ_CHECK(bank.IsImageQuiz() == !FieldOf(row, QuizData::ImageIndex).empty());
    if (picture) FUZZ_CHECK(bank.GetImage() == nullptr);  // the asset folder has no pictures
    (void)bank.IsNotProperDifficultyByItem();
    (void)bank.IsNotProperDifficultyByItemPlus();

    const auto model = number ? seen.find(*number) : seen.end();
    FUZZ_CHECK(bank.IsSeenQuiz() == (model != seen.end()));
    FUZZ_CHECK(bank.IsLastTimeCorrect() == (model != seen.end() && model->second));
}

void CheckEveryRow(QuizData& bank, const SeenModel& seen) {
    const std::size_t rows = std::min(bank.random.size(), kRowsLookedAt);
    for (std::size_t p = 0; p < rows; ++p) {
        bank.currentRandomIndex = static_cast<std::int32_t>(p);
        CheckCurrentRow(bank, seen, p < kPicturesLookedAt);
    }
}

// Positions off the order read as an empty row and record nothing.
void CheckOffOrder(QuizData& bank) {
    const std::int32_t n = bank.DrawableRowCount();
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    for (std::int32_t p : {-1, n, n + 1, kMax, kMin}) {
        bank.currentRandomIndex = p;
        FUZZ_CHECK(bank.GetData().empty());
        FUZZ_CHECK(bank.GetQuizNumber() == 0);
        FUZZ_CHECK(bank.GetQuizType() == QuizType::Skip);
        FUZZ_CHECK(bank.GetQuestion().empty());
        FUZZ_CHECK(!bank.IsImageQuiz());
        FUZZ_CHECK(bank.GetImage() == nullptr);
        for (const std::string& answer : bank.GetAnswer()) FUZZ_CHECK(answer.empty());
        FUZZ_CHECK(!bank.IsSeenQuiz());
        FUZZ_CHECK(!bank.IsLastTimeCorrect());
        bank.AddSeenQuizList(true);
    }
}

// A row that breaks the quiz row rules is kept but never asked.
bool IsRefused(const QuizData& bank) {
    const auto p = static_cast<std::size_t>(bank.currentRandomIndex);
    return bank.currentRandomIndex >= 0 && p < bank.random.size() && bank.IsRefusedRow(bank.random[p]);
}

bool IsRegular(QuizData& bank, bool limit, bool limitPlus) {
    if (IsRefused(bank)) return false;
    if (bank.IsSkipQuiz() || bank.IsMultiAnswerQuiz() || bank.IsDifficulty4Quiz()) return false;
    if (limit && bank.IsNotProperDifficultyByItem()) return false;
    if (limitPlus && bank.IsNotProperDifficultyByItemPlus()) return false;
    return true;
}

bool IsChance(QuizData& bank) {
    return !IsRefused(bank) && !bank.IsSkipQuiz() &&
           (bank.IsImageQuiz() || bank.IsDifficulty4Quiz() || bank.IsMultiAnswerQuiz());
}

// A walk from `start`: on success the current row is acceptable; on failure
// the position is where the walk began and no row of the order is acceptable.
template <class Walk, class Accept>
void CheckWalk(QuizData& bank, std::int32_t start, Walk walk, Accept accept) {
    const std::int32_t n = bank.DrawableRowCount();
    bank.currentRandomIndex = start;
    const bool found = walk();
    const std::int32_t begin = start >= 0 && start < n ? start : 0;
    if (found) {
        FUZZ_CHECK(bank.currentRandomIndex >= 0 && bank.currentRandomIndex < n);
        FUZZ_CHECK(accept());
        if (n > kWalkCheckedRows) return;
        // The first acceptable row from the start, wrapping.
        for (std::int32_t p = begin; p != bank.currentRandomIndex; p = (p + 1) % n) {
            const std::int32_t at = bank.currentRandomIndex;
            bank.currentRandomIndex = p;
            FUZZ_CHECK(!accept());
            bank.currentRandomIndex = at;
        }
        return;
    }
    FUZZ_CHECK(bank.currentRandomIndex == begin);
    if (n > kWalkCheckedRows) return;
    for (std::int32_t p = 0; p < n; ++p) {
        bank.currentRandomIndex = p;
        FUZZ_CHECK(!accept());
    }
}

// Two starts per input, one of them at the ends of the order or past them,
// with item limits drawn from the input: over a run every pairing comes up.
void CheckWalks(QuizData& bank, std::uint64_t h) {
    const std::int32_t n = bank.DrawableRowCount();
    const std::int32_t edges[] = {0, n - 1, n, -1};
    const std::int32_t starts[] = {edges[(h >> 40) % 4], static_cast<std::int32_t>(h % 1000) % (n + 1)};
    for (int k = 0; k < 2; ++k) {
        const std::uint64_t flags = h >> (44 + 2 * k);
        const bool limit = flags & 1, limitPlus = flags & 2;
        CheckWalk(bank, starts[k], [&] { return bank.CheckQuizIndex(limit, limitPlus); },
                  [&] { return IsRegular(bank, limit, limitPlus); });
        CheckWalk(bank, starts[k], [&] { return bank.CheckQuizIndexForChance(); }, [&] { return IsChance(bank); });
    }
}

// A play's use of the bank: walk, answer, record, step on; ends when no
// question is left to ask or after a round of the order (kPlaySteps at most).
void Play(QuizData& bank, std::uint64_t h, SeenModel& seen) {
    const bool limit = h & 1, limitPlus = h & 2;
    bank.currentRandomIndex = 0;
    const std::int32_t steps = std::min<std::int32_t>(bank.DrawableRowCount() + 2, kPlaySteps);
    for (std::int32_t i = 0; i < steps; ++i) {
        if (!bank.CheckQuizIndex(limit, limitPlus)) break;
        const bool correct = (h >> (i % 60)) & 4;
        const std::int32_t index = bank.random[static_cast<std::size_t>(bank.currentRandomIndex)];
        bank.AddSeenQuizList(correct);
        const auto number = NumberOf(bank, index);
        if (number) seen[*number] = correct;
        FUZZ_CHECK(bank.IsSeenQuiz() == number.has_value());
        bank.AddQuizIndex();
    }
    if (bank.CheckQuizIndexForChance()) {
        const std::int32_t index = bank.random[static_cast<std::size_t>(bank.currentRandomIndex)];
        bank.AddSeenQuizList(false);
        if (auto number = NumberOf(bank, index)) seen[*number] = false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Bank fixture;
    QuizData& bank = fixture.bank;
    engine::MemoryStore& store = fixture.world.Store();

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::uint64_t h = HashOf(input);
    fixture.world.Begin(h);
    fixture.items.maxDifficulty = static_cast<std::int32_t>((h >> 8) % 7) - 1;
    fixture.items.maxDifficultyPlus = static_cast<std::int32_t>((h >> 16) % 7) - 1;

    std::vector<engine::TextAsset> files;
    for (std::size_t start = 0; start <= input.size();) {
        const std::size_t end = std::min(input.find('\f', start), input.size());
        const std::string name = "quiz" + std::to_string(files.size()) + ".tsv";
        files.emplace_back(name, std::string(input.substr(start, end - start)));
        start = end + 1;
    }

    // An earlier-format record of some rows, to be converted by the read.
    zanbel::SeenQuizzesLegacy::Map legacy;
    const bool hasLegacy = (h >> 24) & 1;
    if (hasLegacy) {
        for (int i = 0; i < 8; ++i) {
            const std::int32_t index = static_cast<std::int32_t>((h >> (25 + 4 * i)) % 24) - 1;
            legacy.Set(index, {index, ((h >> (26 + 4 * i)) & 1) != 0});
        }
        zanbel::Serialization<std::int32_t, zanbel::SeenQuizzesLegacy::SeenQuiz> text(legacy);
        store.SetString(zanbel::SaveDataKey::SeenQuizJson, text.ToJson());
    }

    bank.SetDataFileAssets(files);
    const int n = ReadBank(bank);
    CheckRead(bank, n);

    // The conversion: each legacy row's quiz number takes its entry, a later one winning.
    SeenModel seen;
    for (const auto& [index, entry] : legacy)
        if (auto number = NumberOf(bank, index)) seen[*number] = entry.correctLastTime;
    if (hasLegacy) FUZZ_CHECK(store.GetString(zanbel::SaveDataKey::SeenQuizFormatVersion) == "2");

    const std::int32_t pastRows = static_cast<std::int32_t>(bank.datas.size());
    // The throwing resolver's contract: every row looked at on a sample of
    // inputs, one of them (by the hash) and the ends on the others. The look-ups
    // of the game go through TryResolveQuizNumber, held against the rows below.
    const bool sampled = zanbel::fuzz::Sampled(h);
    const std::size_t oneRow = static_cast<std::size_t>(h >> 32) % std::min(bank.datas.size() + 1, kRowsLookedAt);
    for (std::int32_t index : {-1, pastRows, std::numeric_limits<std::int32_t>::max()})
        FUZZ_CHECK(!(sampled || index == -1 ? Resolve(bank, index) : bank.TryResolveQuizNumber(index)));
    for (std::size_t i = 0; i < bank.datas.size() && i < kRowsLookedAt; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        if (sampled || i == oneRow) Resolve(bank, index);
        else FUZZ_CHECK(bank.TryResolveQuizNumber(index) == NumberOf(bank, index));
    }
    if (!bank.datas.empty() && sampled) Resolve(bank, pastRows - 1);

    CheckOffOrder(bank);
    if (n > 0) CheckWalks(bank, h);
    Play(bank, h, seen);
    CheckEveryRow(bank, seen);

    // Saved, then read again from the same files: same rows, same record.
    bank.SaveSeenQuizzes();
    const std::vector<Row> before = bank.datas;
    FUZZ_CHECK(ReadBank(bank) == n);
    FUZZ_CHECK(bank.datas == before);
    CheckRead(bank, n);
    CheckEveryRow(bank, seen);

    // Emptied in memory only: nothing reads as seen until the next read.
    bank.ClearSeenQuiz();
    CheckEveryRow(bank, {});

    fixture.End();
    zanbel::fuzz::CheckPutBack(h, fixture.fresh, fixture.Fingerprint());
    return 0;
}
