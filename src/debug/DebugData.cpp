/*
 * Puts the switches back to their declared defaults and measures time as the difference between
 * two readings of the application's clock; resetting the switches leaves a running measurement
 * alone.
 */
#include "debug/DebugData.h"

#include "engine/scene/Application.h"

namespace zanbel {

void DebugData::InitializeFlags() {
    FixedQuizFlag = false;
    FixedQuizNumFlag = false;
    FixedQuizNum = -1;
    InAscendingOrderOfIDFlag = false;
    InDescendingOrderOfIDFlag = false;
    OnlyImageQuizFlag = false;
    OnlyMultiAnswerQuizFlag = false;
    ZanbelChanceEveryTimeFlag = false;
    ClearInstantlyFlag = false;
    IsSingedInFlag = false;
    DebugRegistRanking = false;
}

void DebugData::StartTimer() { timerStart_ = App().GetTime().time; }

// Before the first StartTimer the mark is 0.0, so this returns the clock's full reading.
double DebugData::GetElapsedTime() const { return App().GetTime().time - timerStart_; }

}  // namespace zanbel
