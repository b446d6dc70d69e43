/*
 * Turns the play counters of the persistent store into achievement gauges for the rank stored
 * under AchievementMaxNumber. A rank's information file is read into lines, the lines are copied
 * into shared thresholds, and one common routine compares counters with thresholds, writes the
 * gauges and lists the names of those that just became full. The same thresholds are also loaded
 * when another rank is selected, so they have to be read again before the counters are judged.
 * Separate event checks fill a gauge, or raise a counter or flag, at the moment something happens,
 * without waiting for a result.
 */
#include "result/AchievementDataManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "common/SavePolicy.h"
#include "engine/assets/TextAsset.h"
#include "engine/storage/PersistentStore.h"
#include "common/SaveDataKey.h"
#include "result/AchievementSaveDataKey.h"
#include "result/AchievementValueSaveData.h"
#include "result/AchievementValueTable.h"
#include "result/IllustrationSaveData.h"

namespace zanbel {
namespace {

using Key = AchievementSaveDataKey;
using Value = AchievementValueSaveData;
using Info = AchievementDataManager::Information;

constexpr std::array<std::int32_t Info::*, AchievementDataManager::InformationFieldCount> kFields = {
    &Info::continuesClearNumber, &Info::continuesClearCount, &Info::clearCount,
    &Info::totalCount, &Info::totalPlayCount, &Info::perfectCount,
    &Info::continuousPlayCount, &Info::totalPoint, &Info::answerTime,
    &Info::correctAnswerTime, &Info::totalPlay, &Info::onePlayLimit,
    &Info::onePlayLimitCount, &Info::imageQuizCorrect, &Info::notContinueClear,
    &Info::shareCount, &Info::zanbelChanceCorrectCount, &Info::revengeCount,
    &Info::multiAnswerQuizCorrectCount, &Info::resisteredRankingCount, &Info::usedItemTotalCount,
    &Info::usedItemEachCount,
};
// Index of answerTime in kFields; the two have to move together, or the wrong field is scaled by
// 100.
constexpr int kAnswerTimeLine = 8;

// A whole decimal field, nothing else; none when it is not one or leaves int32.
bool ParseInt32(std::string_view text, std::int32_t& out) {
    if (text.empty()) return false;
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use: "12a" gives 12 without an error, and
    // only the end pointer shows the leftover "a". A number beyond int32 sets ec instead. Both
    // cases return before out is written.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

std::int32_t SaturatingTimes100(std::int32_t v) {
    // The product is formed in 64 bits so that it can be compared before narrowing: 30,000,000
    // becomes 3,000,000,000, which is over the int32 limit and is returned as 2,147,483,647.
    const std::int64_t wide = static_cast<std::int64_t>(v) * 100;
    if (wide > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (wide < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(wide);
}

std::string Num(std::int32_t v) { return std::to_string(v); }

// Counters stop at the int32 maximum instead of wrapping round.
std::int32_t PlusOne(std::int64_t v) {
    // The parameter is 64 bits wide, so adding 1 to the int32 maximum can't overflow before min
    // brings it back.
    return static_cast<std::int32_t>(std::min<std::int64_t>(v + 1, std::numeric_limits<std::int32_t>::max()));
}

// The checks of the result-time check, in the order each rank group runs them.
enum class Check {
    Runs, Clears, CorrectAnswers, Days, Perfects, ConsecutiveDays, TotalScore, FastAnswers, Plays,
    OnePlayScore, PictureQuestions, NoContinueClears, Revenges, BonusQuestions, MultiAnswerQuestions,
};

// Several No keys serve two achievements, and these lists keep their checks apart. No9 belongs to
// ConsecutiveDays at ranks 1 and 2 and to BonusQuestions from rank 3. No12 is filled by CheckShare
// up to rank 3, so MultiAnswerQuestions starts at rank 4. Check for such sharing before adding a
// check to a rank.
std::vector<Check> ChecksOfRank(int rank) {
    using C = Check;
    if (rank == 1 || rank == 2)
        return {C::Runs, C::Clears, C::CorrectAnswers, C::Days, C::Perfects, C::ConsecutiveDays, C::TotalScore,
                C::FastAnswers, C::Plays, C::OnePlayScore, C::PictureQuestions, C::NoContinueClears};
    if (rank == 3 || rank == 4) {
        std::vector<Check> checks = {C::Runs, C::Clears, C::CorrectAnswers, C::Days, C::Perfects,
                                     C::TotalScore, C::FastAnswers, C::Plays, C::OnePlayScore,
                                     C::PictureQuestions, C::NoContinueClears, C::Revenges, C::BonusQuestions};
        if (rank == 4) checks.push_back(C::MultiAnswerQuestions);
        return checks;
    }
    if (rank == 5 || rank == 6)
        return {C::Runs, C::Clears, C::CorrectAnswers, C::Perfects, C::TotalScore, C::FastAnswers,
                C::OnePlayScore, C::PictureQuestions, C::NoContinueClears, C::Revenges, C::BonusQuestions,
                C::MultiAnswerQuestions};
    // Ranks 14 to 16 run the checks of ranks 7 to 13: their progress values
    // have the same meaning, and without the check they could never be full.
    if (rank >= 7 && rank <= AchievementDataManager::MaxRank)
        return {C::Runs, C::Clears, C::CorrectAnswers, C::Perfects, C::TotalScore, C::FastAnswers,
                C::OnePlayScore, C::PictureQuestions, C::NoContinueClears, C::BonusQuestions,
                C::MultiAnswerQuestions};
    return {};
}

}  // namespace

// Gives callers the same line-to-field mapping SetInformation uses; a line outside the table
// yields a null member pointer, which must be tested before use.
std::int32_t Info::*AchievementDataManager::InformationField(int line) {
    return line >= 0 && line < InformationFieldCount ? kFields[static_cast<std::size_t>(line)] : nullptr;
}

// Each count is the length of the part of kFields a rank uses: 16 ends at shareCount, 18 adds the
// chance and revenge counts, 19 the multi-answer count, 21 the ranking and total item counts, 22
// usedItemEachCount. Pages below 1 count as page 1, and above MaxRank nothing is read.
int AchievementDataManager::InformationLineCount(int pageNumber) {
    if (pageNumber < 1) pageNumber = 1;
    if (pageNumber <= 2) return 16;
    if (pageNumber == 3) return 18;
    if (pageNumber == 4) return 19;
    if (pageNumber == 5) return 21;
    if (pageNumber <= MaxRank) return 22;
    return 0;
}

std::vector<std::string> AchievementDataManager::DefaultRankFiles(std::string_view kind) {
    std::vector<std::string> files;
    for (int rank = 1; rank <= 13; ++rank) {
        char name[64];
        // The precision argument limits the copy to kind.size(), because a string_view need not
        // end in a null character. Rank 3 gives "achievement/Rank03", then kind, then ".tsv"; a
        // name longer than 63 characters would be cut.
        std::snprintf(name, sizeof name, "achievement/Rank%02d%.*s.tsv", rank, static_cast<int>(kind.size()),
                      kind.data());
        files.emplace_back(name);
    }
    return files;
}

engine::PersistentStore& AchievementDataManager::Store() const { return App().Store(); }

std::int32_t AchievementDataManager::Counter(std::string_view key) const { return Store().GetInt(key); }

// ---- rank files ----

bool AchievementDataManager::ReadLines(const std::vector<std::string>& files, int rank,
                                       std::vector<std::vector<std::string>>& out) {
    // Emptied before the first possible failure, so a false return leaves no lines of the rank
    // read before.
    out.clear();
    // Files are held from index 0 and ranks count from 1: rank 3 reads files[2]. Rank 0 and below
    // fall back to the first file.
    const int index = rank < 1 ? 0 : rank - 1;
    if (index >= static_cast<int>(files.size())) return false;
    const auto asset = App().Res().LoadText(files[static_cast<std::size_t>(index)]);
    if (!asset) return false;
    for (std::string_view line : asset->Lines()) {
        out.push_back(engine::TextAsset::SplitTabs(line));
        // A line with an empty first field ends the table. It has already been added, so out can
        // hold this closing line as its last entry.
        if (out.back().front().empty()) break;
    }
    return true;
}

void AchievementDataManager::SetAchievementData(int rank) {
    // AchievementNumber is the selected rank; the checks go by AchievementMaxNumber, which stays
    // untouched here.
    Store().SetInt(Key::AchievementNumber, rank);
    Read(rank);
    ReadInformation(rank);
}

void AchievementDataManager::Read(int newNumber) { ReadLines(DataFile, newNumber, datas); }

void AchievementDataManager::ReadInformation(int newNumber) {
    // After a failed read informations is empty and SetInformation changes nothing, so information
    // still holds the previous rank's thresholds. This flag is how CheckAchievements learns of it.
    informationRead_ = ReadLines(InformationFile, newNumber, informations);
    SetInformation(newNumber < 2 ? 1 : newNumber);
}

void AchievementDataManager::SetInformation(int pageNumber) {
    const int lines = InformationLineCount(pageNumber);
    for (int i = 0; i < lines; ++i) {
        // A missing line, a line without a value or a value that is not a
        // whole number leaves the field as it was.
        if (i >= static_cast<int>(informations.size())) break;
        const auto& fields = informations[static_cast<std::size_t>(i)];
        std::int32_t value = 0;
        if (fields.size() < 2 || !ParseInt32(fields[1], value)) continue;
        // The file gives the answer time in whole seconds and the field keeps hundredths, so 5 is
        // stored as 500; CheckCorrectAnswerTime divides by 100 again for its text.
        information.*kFields[static_cast<std::size_t>(i)] = i == kAnswerTimeLine ? SaturatingTimes100(value) : value;
    }
}

// ---- stored values ----

std::array<float, AchievementDataManager::AchievementCount> AchievementDataManager::GetAchievementValue() const {
    // The values are asked for at the rank under AchievementMaxNumber, whichever rank is selected,
    // while the thresholds are those last loaded into information.
    const AchievementValueTable::Inputs in{Store(), information, maxGaugeValue};
    return AchievementValueTable::Values(Store().GetInt(Key::AchievementMaxNumber), in);
}

float AchievementDataManager::GetRankNumberValue(int rank, int number) const {
    const AchievementValueTable::Inputs in{Store(), information, maxGaugeValue};
    return AchievementValueTable::Value(rank, number, in);
}

float AchievementDataManager::GetMinUsedItemCountValue(int rank) const {
    const AchievementValueTable::Inputs in{Store(), information, maxGaugeValue};
    return AchievementValueTable::GetMinUsedItemCountValue(in, rank);
}

std::array<std::string, AchievementDataManager::StoredValueCount> AchievementDataManager::GetIllustrationValue()
    const {
    std::array<std::string, StoredValueCount> values;
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = Store().GetString(IllustrationSaveData::All[i]);
    return values;
}

void AchievementDataManager::SetIllustrationValue(const std::vector<std::string>& valueData) {
    // Walks the keys and not the input, so each key is written: a short list sets the rest to
    // "false", and surplus entries are ignored.
    for (std::size_t i = 0; i < IllustrationSaveData::All.size(); ++i)
        Store().SetString(IllustrationSaveData::All[i], i < valueData.size() ? valueData[i] : "false");
}

void AchievementDataManager::SetAchievementValue(const std::vector<float>& valueData) {
    // Missing entries count as 0, so a short or empty list resets the remaining gauges instead of
    // keeping them.
    const auto entry = [&](std::size_t i) { return i < valueData.size() ? valueData[i] : 0.0f; };
    // The first achievements of ranks 1 and 2 are full from the start.
    Store().SetFloat(Value::No1, Store().GetInt(Key::AchievementMaxNumber) < 3 ? maxGaugeValue : entry(0));
    // Starts at 1 because No1 has its own rule above; including index 0 would undo the full gauge
    // of the first ranks.
    for (std::size_t i = 1; i < Value::All.size(); ++i) Store().SetFloat(Value::All[i], entry(i));
}

// ---- threshold checks ----

void AchievementDataManager::ThresholdCheck(std::int32_t c, std::int32_t t, std::string_view key,
                                            Progress progress, bool zeroSwitchesOff, std::string text) {
    // There are three outcomes: a threshold of 0 may switch the check off, a count below the
    // threshold stores partial progress, and a count that reaches it fills the gauge and lists the
    // name.
    const float m = maxGaugeValue;
    // When zeroSwitchesOff is false, a threshold of 0 goes on past this line, fails the t != 0
    // test below and counts as reached even with a count of 0.
    if (t == 0 && zeroSwitchesOff) return;
    const float p = Store().GetFloat(key);
    // The t != 0 test also keeps a zero threshold out of the ratio, where it would be the divisor.
    if (t != 0 && c < t) {
        // KeepsFull protects only a full gauge. With a threshold of 7 and a run that falls from 5
        // to 1, an unfinished gauge drops to the share for 1, while one that was already full
        // stays full. The other modes store the ratio whatever the gauge held.
        if (progress == Progress::KeepsFull && !(p < m)) return;
        using Order = AchievementValueTable::Order;
        // Multiplying or dividing first can round differently in floating point, so each check
        // passes the order its gauge is to use.
        Store().SetFloat(key, AchievementValueTable::RatioValue(
                                  m, c, t, progress == Progress::MultipliedFirst ? Order::MultipliedFirst
                                                                                 : Order::DividedFirst));
        return;
    }
    // The name is added only on the step from below full to full. With a threshold of 10, the
    // check that first sees 10 lists it; at 11 the gauge already equals m and nothing happens.
    if (p < m) {
        Store().SetFloat(key, m);
        AddNameList(std::move(text));
    }
}

void AchievementDataManager::CheckContinuousCorrectAnswerCount(std::int32_t continuousCorrectAnswerCount) {
    const std::int32_t t = information.continuesClearCount;
    // Only continuesClearCount is compared. The run length continuesClearNumber merely appears in
    // the text, since the counter passed in already counts finished runs.
    ThresholdCheck(continuousCorrectAnswerCount, t, Value::No2, Progress::DividedFirst, true,
                   Num(information.continuesClearNumber) + "連続正解を" + Num(t) + "回達成");
}

void AchievementDataManager::CorrectImageQuiz(std::int32_t number) {
    const std::int32_t t = information.imageQuizCorrect;
    // No3 is also the gauge CheckCredit fills at rank 1, where this check runs too. A threshold of
    // 0 makes it leave No3 alone; any higher one would replace that full gauge with a ratio while
    // the count is too low.
    ThresholdCheck(number, t, Value::No3, Progress::DividedFirst, true, "画像問題を正解" + Num(t) + "回達成");
}

void AchievementDataManager::CheckClearCount(std::int32_t totalClear) {
    const std::int32_t t = information.clearCount;
    ThresholdCheck(totalClear, t, Value::No4, Progress::DividedFirst, true, "クリア回数" + Num(t) + "回到達");
}

void AchievementDataManager::CheckCorrectAnswer(std::int32_t totalCorrectAnswer) {
    const std::int32_t t = information.totalCount;
    ThresholdCheck(totalCorrectAnswer, t, Value::No5, Progress::DividedFirst, true, "累積正解数" + Num(t) + "回到達");
}

void AchievementDataManager::NotContinueClear(std::int32_t number) {
    const std::int32_t t = information.notContinueClear;
    // The same holds for No6, which CheckReview fills at rank 1.
    ThresholdCheck(number, t, Value::No6, Progress::DividedFirst, true,
                   "コンティニューせずにクリア" + Num(t) + "回達成");
}

void AchievementDataManager::CheckTotalPlayCount(std::int32_t dayPlayCount) {
    const std::int32_t t = information.totalPlayCount;
    ThresholdCheck(dayPlayCount, t, Value::No7, Progress::DividedFirst, true,
                   "クイズを1回以上プレイした日が" + Num(t) + "日間");
}

void AchievementDataManager::CheckPerfectCount(std::int32_t perfectCount) {
    const std::int32_t t = information.perfectCount;
    ThresholdCheck(perfectCount, t, Value::No8, Progress::DividedFirst, true, "パーフェクトを" + Num(t) + "回達成");
}

void AchievementDataManager::CheckContinuousPlayCount(std::int32_t continuousPlayCount) {
    // A broken run of days never takes back a completed achievement.
    const std::int32_t t = information.continuousPlayCount;
    ThresholdCheck(continuousPlayCount, t, Value::No9, Progress::KeepsFull, true,
                   Num(t) + "日連続でクイズをプレイする");
}

void AchievementDataManager::CheckZanbelChanceCorrectCount(std::int32_t zanbelChanceCorrectCount) {
    const std::int32_t t = information.zanbelChanceCorrectCount;
    // Passing false means a rank with a threshold of 0 completes this achievement at its first
    // check instead of skipping it.
    ThresholdCheck(zanbelChanceCorrectCount, t, Value::No9, Progress::MultipliedFirst, false,
                   "ザンベルチャンスで正解" + Num(t) + "回達成");
}

void AchievementDataManager::CheckRevengeCount(std::int32_t revengeCount) {
    const std::int32_t t = information.revengeCount;
    ThresholdCheck(revengeCount, t, Value::No10, Progress::MultipliedFirst, true, "リベンジ回数" + Num(t) + "回達成");
}

void AchievementDataManager::CheckTotalScore(std::int32_t totalScore) {
    const std::int32_t t = information.totalPoint;
    ThresholdCheck(totalScore, t, Value::No11, Progress::DividedFirst, true, "累積ポイント" + Num(t) + "到達");
}

void AchievementDataManager::CheckMultiAnswerQuizCorrectCount(std::int32_t multiAnswerCorrectCount) {
    const std::int32_t t = information.multiAnswerQuizCorrectCount;
    ThresholdCheck(multiAnswerCorrectCount, t, Value::No12, Progress::MultipliedFirst, false,
                   "多答問題を正解" + Num(t) + "回達成");
}

void AchievementDataManager::CheckCorrectAnswerTime(std::int32_t correctAnswerTime) {
    const std::int32_t t = information.correctAnswerTime;
    // The counter holds the number of fast answers, not a time, so answerTime serves only for the
    // text: 500 hundredths are shown as 5 seconds.
    ThresholdCheck(correctAnswerTime, t, Value::No13, Progress::DividedFirst, true,
                   "出題から" + Num(information.answerTime / 100) + "秒以内に正解" + Num(t) + "回達成");
}

void AchievementDataManager::CheckPlayCount(std::int32_t totalPlayCount) {
    const std::int32_t t = information.totalPlay;
    ThresholdCheck(totalPlayCount, t, Value::No14, Progress::DividedFirst, true, "プレイ回数" + Num(t) + "回到達");
}

void AchievementDataManager::CheckOnePlayScore(std::int32_t onePlayScore) {
    const std::int32_t t = information.onePlayLimitCount;
    // The argument is a number of plays that reached onePlayLimit, not a score, which is why it is
    // compared with onePlayLimitCount.
    ThresholdCheck(onePlayScore, t, Value::No15, Progress::DividedFirst, true,
                   "1回のプレイで" + Num(information.onePlayLimit) + "点以上獲得" + Num(t) + "回達成");
}

// ---- result-time check ----

void AchievementDataManager::CheckAchievements() {
    const int r = Store().GetInt(Key::AchievementMaxNumber);
    // Reset ahead of the early return below, so a check that can't run doesn't leave the names of
    // an earlier one.
    ResetList();
    // Needed on each check, because SetAchievementData may have loaded the thresholds of another
    // rank in the meantime.
    ReadInformation(r);
    // Without the rank's own thresholds the checks would judge the counters
    // against another rank's.
    if (!informationRead_ || r < 1 || r > RankCount()) return;
    for (Check check : ChecksOfRank(r)) {
        switch (check) {
        case Check::Runs: CheckContinuousCorrectAnswerCount(Counter(Key::ContinuousCorrectAnswerCount)); break;
        case Check::Clears: CheckClearCount(Counter(SaveDataKey::TotalClear)); break;
        case Check::CorrectAnswers: CheckCorrectAnswer(Counter(SaveDataKey::TotalCorrectAnswer)); break;
        case Check::Days: CheckTotalPlayCount(Counter(Key::DayPlayCount)); break;
        case Check::Perfects: CheckPerfectCount(Counter(Key::PerfectCount)); break;
        case Check::ConsecutiveDays: CheckContinuousPlayCount(Counter(Key::ContinuousPlayCount)); break;
        case Check::TotalScore: CheckTotalScore(Counter(SaveDataKey::TotalScore)); break;
        case Check::FastAnswers: CheckCorrectAnswerTime(Counter(Key::CorrectAnswerTime)); break;
        case Check::Plays: CheckPlayCount(Counter(Key::TotalPlayCount)); break;
        case Check::OnePlayScore: CheckOnePlayScore(Counter(Key::OnePlayScore)); break;
        case Check::PictureQuestions: CorrectImageQuiz(Counter(Key::ImageQuizCorrect)); break;
        case Check::NoContinueClears: NotContinueClear(Counter(Key::NotContinueClear)); break;
        case Check::Revenges: CheckRevengeCount(Counter(Key::RevengeCount)); break;
        case Check::BonusQuestions: CheckZanbelChanceCorrectCount(Counter(Key::ZanbelChanceCorrectCount)); break;
        case Check::MultiAnswerQuestions:
            CheckMultiAnswerQuizCorrectCount(Counter(Key::MultiAnswerQuizCorrectCount));
            break;
        }
    }
}

// ---- event checks ----

void AchievementDataManager::CheckCredit() {
    // Tests for exactly rank 1, because at later ranks No3 holds the picture question progress,
    // which a full gauge would falsify.
    if (Store().GetInt(Key::AchievementMaxNumber) != 1) return;
    Store().SetFloat(Value::No3, maxGaugeValue);
    SaveAt(App(), SavePoint::CreditsOpened);
}

void AchievementDataManager::CheckReview() {
    if (Store().GetInt(Key::AchievementMaxNumber) != 1) return;
    Store().SetFloat(Value::No6, maxGaugeValue);
    SaveAt(App(), SavePoint::AchievementChanged);
}

void AchievementDataManager::CheckChangeTitle(int dropdownvalue) {
    // The gauge is written without a look at its old value, so changing the title again has no
    // further effect. From rank 3 on No10 belongs to CheckRevengeCount and must not be filled
    // here.
    const int r = Store().GetInt(Key::AchievementMaxNumber);
    // At rank 2 only a monster or monk title counts (drop-down index 2 or 3).
    if (r == 1 || (r == 2 && (dropdownvalue == 2 || dropdownvalue == 3)))
        Store().SetFloat(Value::No10, maxGaugeValue);
}

void AchievementDataManager::CheckShare() {
    auto& store = Store();
    const float m = maxGaugeValue;
    // Counted before the rank is looked at, so shares made at ranks 4 to 6, which have no branch
    // below, still add to the total.
    const std::int32_t shares = PlusOne(store.GetInt(Key::ShareCount));
    store.SetInt(Key::ShareCount, shares);
    const int r = store.GetInt(Key::AchievementMaxNumber);
    if (r == 1) {
        // Skipping a full gauge avoids a save on each further share.
        if (store.GetFloat(Value::No12) != m) {
            store.SetFloat(Value::No12, m);
            SaveAt(App(), SavePoint::AchievementChanged);
        }
    } else if (r == 2 || r == 3) {
        // shares already includes the current one: with 4 stored and a shareCount of 5, this share
        // fills the gauge. Below the threshold no partial progress is written here.
        if (store.GetFloat(Value::No12) != m && shares >= information.shareCount) {
            store.SetFloat(Value::No12, m);
            SaveAt(App(), SavePoint::AchievementChanged);
        }
    } else if (r >= 7 && r <= MaxRank) {
        const std::string flag = Key::ShareForRankFlag(r);
        // Ranks 7 and 9 set the achievement whatever "No7" holds.
        const bool ignoresValue = r == 7 || r == 9;
        // The flag is kept per rank, so each rank's share is handled once. With the flag unset and
        // No7 already full, rank 8 writes nothing, while rank 7 sets both the gauge and the flag.
        if (store.GetInt(flag) != 1 && (ignoresValue || store.GetFloat(Value::No7) != m)) {
            store.SetFloat(Value::No7, m);
            store.SetInt(flag, 1);
            SaveAt(App(), SavePoint::AchievementChanged);
        }
    }
}

void AchievementDataManager::CheckRegisteredRankingCount(int registeredRankingCount) {
    auto& store = Store();
    // The argument is the count before this registration: 5 is stored as 6. The stored counter is
    // not read, so callers have to pass its current value.
    store.SetInt(Key::RegisteredRankingCount, PlusOne(registeredRankingCount));
    const int r = store.GetInt(Key::AchievementMaxNumber);
    if (r >= 7 && r <= MaxRank) {
        const std::string flag = Key::RegisteredRankingForRankFlag(r);
        if (store.GetInt(flag) != 1) store.SetInt(flag, 1);
    }
}

void AchievementDataManager::CheckUsedItemCount(int itemId) {
    const std::string general = Key::UsedItemCount(itemId);
    if (general.empty()) return;  // not an item type: nothing was used
    auto& store = Store();
    const auto increment = [&](std::string_view key) { store.SetInt(key, PlusOne(store.GetInt(key))); };
    // The general count of the item rises at each rank; what follows is kept in addition to it.
    increment(general);
    const int r = store.GetInt(Key::AchievementMaxNumber);
    // For these ranks one use of any item type is enough, so a single flag replaces a count and is
    // written once.
    if (r >= 7 && r <= 10) {
        const std::string flag = Key::UsedItemForRankFlag(r);
        if (store.GetInt(flag) != 1) store.SetInt(flag, 1);
    } else if (r >= 11 && r <= MaxRank) {
        // From rank 11 uses are counted separately for each item and rank, so uses made at rank 11
        // don't carry over to rank 12.
        increment(Key::UsedItemCountForRank(itemId, r));
    }
}

}  // namespace zanbel
