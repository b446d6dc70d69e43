#pragma once
#include <string>
#include <vector>

#include "common/SingletonManager.h"

namespace engine {
class PersistentStore;
}

namespace zanbel {

// The title names that follow the total score: a table of point ranges, each
// with one title of the human, woman, monster and monk families. The monster
// title needs a play that ended with at least 20 seconds left, the monk title
// a perfect play.
class TitleName : public SingletonManager<TitleName> {
public:
    // Columns of the title file.
    static constexpr int PointMinIndex = 0;
    static constexpr int PointMaxIndex = 1;
    static constexpr int HumanTitleIndex = 2;
    static constexpr int WomanTitleIndex = 3;
    static constexpr int MonsterTitleIndex = 4;
    static constexpr int MonkTitleIndex = 5;
    static constexpr float MonsterTitleMinRemainingTime = 20.0f;
    static constexpr int PerfectResult = 2;  // resultNumber of a perfect play

    std::string DataFile = "TitleName.tsv";

    std::vector<std::vector<std::string>> datas;  // the split lines, header included
    int count = 0;                                // lines before the end line, header included
    float remainingTime = 0.0f;                   // seconds left at the end of the last play
    std::vector<std::string> resultTitleNames;    // titles earned by the last lookup, in order found
    std::string HumanTitle, WomanTitle, MonsterTitle, MonkTitle;  // copies of the stored titles

    // Reads the title file; the first line whose field 0 is empty ends the table.
    void StartDataRead();
    // A new player starts with the human and woman titles of the last (lowest) range.
    void CheckTitleDatas();
    // Stores and returns the titles that the current "TotalScore" earns.
    // resultNumber: 0 time up, 1 clear, 2 perfect. Does not save the store.
    std::vector<std::string> SendTitleNames(int resultNumber);
    void SetTitleNames();

private:
    engine::PersistentStore& Store() const;
};

}  // namespace zanbel
