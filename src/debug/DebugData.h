#pragma once
#include "common/SingletonManager.h"
#include "engine/core/Time.h"

namespace zanbel {

// The developer's test switches, read by the bank, the play, the result and
// the leaderboard manager. They live in memory only and are all off at every
// start; the developer menu sets them.
class DebugData : public SingletonManager<DebugData> {
public:
    bool FixedQuizFlag = false;
    bool FixedQuizNumFlag = false;
    int FixedQuizNum = -1;
    bool InAscendingOrderOfIDFlag = false;
    bool InDescendingOrderOfIDFlag = false;
    bool OnlyImageQuizFlag = false;
    bool OnlyMultiAnswerQuizFlag = false;
    bool ZanbelChanceEveryTimeFlag = false;
    bool ClearInstantlyFlag = false;
    bool IsSingedInFlag = false;
    bool DebugRegistRanking = false;

    void InitializeFlags();

    // A stopwatch on game time.
    void StartTimer();
    double GetElapsedTime() const;

private:
    double timerStart_ = 0.0;
};

}  // namespace zanbel
