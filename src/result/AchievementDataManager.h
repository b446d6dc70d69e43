#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/SingletonManager.h"

namespace engine {
class PersistentStore;
}

namespace zanbel {

// The achievements: ranks of up to 15 achievements, each with a progress
// value from 0 to maxGaugeValue kept in the store. The manager reads the
// per-rank text files, turns the counters that other screens increase into
// stored progress values, and collects the texts of achievements completed
// by the result-time check.
class AchievementDataManager : public SingletonManager<AchievementDataManager> {
public:
    // The thresholds of one rank, line i of its information file is field i.
    struct Information {
        std::int32_t continuesClearNumber = 0;         // 0: run length that counts once
        std::int32_t continuesClearCount = 0;          // 1
        std::int32_t clearCount = 0;                   // 2
        std::int32_t totalCount = 0;                   // 3
        std::int32_t totalPlayCount = 0;               // 4: days with a play
        std::int32_t perfectCount = 0;                 // 5
        std::int32_t continuousPlayCount = 0;          // 6: days in a row
        std::int32_t totalPoint = 0;                   // 7
        std::int32_t answerTime = 0;                   // 8: kept in hundredths of a second
        std::int32_t correctAnswerTime = 0;            // 9
        std::int32_t totalPlay = 0;                    // 10
        std::int32_t onePlayLimit = 0;                 // 11
        std::int32_t onePlayLimitCount = 0;            // 12
        std::int32_t imageQuizCorrect = 0;             // 13
        std::int32_t notContinueClear = 0;             // 14
        std::int32_t shareCount = 0;                   // 15
        std::int32_t zanbelChanceCorrectCount = 0;     // 16
        std::int32_t revengeCount = 0;                 // 17
        std::int32_t multiAnswerQuizCorrectCount = 0;  // 18
        std::int32_t resisteredRankingCount = 0;       // 19
        std::int32_t usedItemTotalCount = 0;           // 20
        std::int32_t usedItemEachCount = 0;            // 21: read and kept, nothing uses it

        bool operator==(const Information&) const = default;
    };
    static constexpr int InformationFieldCount = 22;
    // The field that line `line` (0 to 21) of an information file fills.
    static std::int32_t Information::*InformationField(int line);
    // How many information lines rank `pageNumber` reads (below 1 counts as 1);
    // 0 outside 1 to 16.
    static int InformationLineCount(int pageNumber);

    static constexpr int MaxRank = 16;
    static constexpr int AchievementCount = 15;
    static constexpr int StoredValueCount = 18;

    // Entry r - 1 is rank r; the rank count is the length of DataFile.
    std::vector<std::string> DataFile = DefaultRankFiles("Data");
    std::vector<std::string> InformationFile = DefaultRankFiles("Information");
    float maxGaugeValue = 583.0f;

    Information information;                             // thresholds of the rank last read
    std::vector<std::vector<std::string>> datas;         // lines of the data file last read
    std::vector<std::vector<std::string>> informations;  // lines of the information file last read
    std::vector<std::string> achievementNames;           // completion texts since the last reset

    int RankCount() const { return static_cast<int>(DataFile.size()); }
    int GetDataListCount() const { return RankCount(); }

    // "AchievementNumber" := rank, then reads both files of the rank.
    void SetAchievementData(int rank);
    void Read(int newNumber);
    void ReadInformation(int newNumber);
    void SetInformation(int pageNumber);
    std::vector<std::vector<std::string>> GetList() const { return datas; }

    void AddNameList(std::string name) { achievementNames.push_back(std::move(name)); }
    const std::vector<std::string>& GetAchievementList() const { return achievementNames; }
    void ResetList() { achievementNames.clear(); }

    // Progress of achievements 1 to 15 of "AchievementMaxNumber", with the
    // thresholds last read into `information`.
    std::array<float, AchievementCount> GetAchievementValue() const;
    // The value of achievement `number` at `rank` (one member of the value
    // family), unclamped; 0 outside the table.
    float GetRankNumberValue(int rank, int number) const;
    float GetMinUsedItemCountValue(int rank) const;

    std::array<std::string, StoredValueCount> GetIllustrationValue() const;
    // Writes "No1_illust" ... "No18_illust"; missing entries write "false".
    void SetIllustrationValue(const std::vector<std::string>& valueData);
    // The progress values of a newly opened rank; missing entries write 0.
    void SetAchievementValue(const std::vector<float>& valueData);

    // The result-time check of the highest rank reached.
    void CheckAchievements();

    // Event checks.
    void CheckCredit();
    void CheckReview();
    void CheckChangeTitle(int dropdownvalue);
    void CheckShare();
    void CheckRegisteredRankingCount(int registeredRankingCount);
    void CheckUsedItemCount(int itemId);

    // Threshold checks: one counter value against one threshold of `information`.
    void CheckContinuousCorrectAnswerCount(std::int32_t continuousCorrectAnswerCount);
    void CorrectImageQuiz(std::int32_t number);
    void CheckClearCount(std::int32_t totalClear);
    void CheckCorrectAnswer(std::int32_t totalCorrectAnswer);
    void NotContinueClear(std::int32_t number);
    void CheckTotalPlayCount(std::int32_t dayPlayCount);
    void CheckPerfectCount(std::int32_t perfectCount);
    void CheckContinuousPlayCount(std::int32_t continuousPlayCount);
    void CheckZanbelChanceCorrectCount(std::int32_t zanbelChanceCorrectCount);
    void CheckRevengeCount(std::int32_t revengeCount);
    void CheckTotalScore(std::int32_t totalScore);
    void CheckMultiAnswerQuizCorrectCount(std::int32_t multiAnswerCorrectCount);
    void CheckCorrectAnswerTime(std::int32_t correctAnswerTime);
    void CheckPlayCount(std::int32_t totalPlayCount);
    void CheckOnePlayScore(std::int32_t onePlayScore);

    // "achievement/Rank01<kind>.tsv" ... for the shipped ranks.
    static std::vector<std::string> DefaultRankFiles(std::string_view kind);

private:
    enum class Progress { DividedFirst, MultipliedFirst, KeepsFull };
    void ThresholdCheck(std::int32_t c, std::int32_t t, std::string_view key, Progress progress,
                        bool zeroSwitchesOff, std::string text);
    // Lines of the file of `rank` in `files` up to and including the first
    // line whose field 0 is empty; false when the rank has no readable file.
    bool ReadLines(const std::vector<std::string>& files, int rank, std::vector<std::vector<std::string>>& out);
    engine::PersistentStore& Store() const;
    std::int32_t Counter(std::string_view key) const;
    bool informationRead_ = false;
};

}  // namespace zanbel
