#pragma once
#include "engine/ui/Animator.h"
#include "engine/ui/Layout.h"

namespace zanbel::quizanim {

// The play screen's animators and their named states, added to the nodes
// the view declares (each Setup adds one Animator to its node).
engine::layout::Decl::Setup TimeGauge();       // "refreshTimerGauge", "gaugeChange"
engine::layout::Decl::Setup RedGauge();        // "redTimerGauge"
engine::layout::Decl::Setup RedWindow();       // "redWindowflash"
engine::layout::Decl::Setup CorrectCounter();  // "perfectChance", "clearChance", "Empty"
engine::layout::Decl::Setup Difficulty();      // "difficultyTextChange"
engine::layout::Decl::Setup ItemIcons();       // "ItemIconFlick"
engine::layout::Decl::Setup LastTime();        // "lastTimeCorrect", "lastTimeIncorrect"
engine::layout::Decl::Setup CorrectWindow();   // "correct"; layer 1 "revenge", "revengeStay"; layer 3 "pointGet"
engine::layout::Decl::Setup IncorrectWindow(); // "incorrect"
engine::layout::Decl::Setup ChanceWindow();    // "chanceImageStart", "chanceImageEnd"
engine::layout::Decl::Setup TimeupWindow();    // "timeupImage"
engine::layout::Decl::Setup ClearWindow();     // "clear"; layer 2 "perfect"
engine::layout::Decl::Setup ResultWindow();    // "perfectBonus"

// The red gauge's fall from one width to another after a penalty.
engine::Animator::State RedGaugeFall(float fromWidth, float toWidth);

// Full width of the time gauge as declared.
inline constexpr float GaugeWidth = 968.0f;

}  // namespace zanbel::quizanim
