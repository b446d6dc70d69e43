/*
 * Gives the code that drives the developer menu typed access to its nodes, so that buttons,
 * toggles, input fields and texts are reached as members instead of being searched for in the
 * scene. The struct holds references only: which page is open, what a press does and what the
 * status line says are decided by whoever uses it. Build comes first, because the handles refer to
 * nodes only once it has declared and bound them. Pages and tabs are parallel lists, and the
 * remaining members are grouped by the page they appear on.
 */
#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/View.h"

namespace zanbel {

// The developer menu's nodes: the small "DEBUG" button in the top-right
// corner and the window it opens, with one page at a time.
//
//   DebugPersistent/DebugButton
//   DebugPersistent/DebugWindow/Window/Header/{PageLabel,NextButton,CloseButton}
//   DebugPersistent/DebugWindow/Window/Tabs/Tab0 ... Tab4
//   DebugPersistent/DebugWindow/Window/Pages/{Switches,Data,Delete,Ranks,Items}/...
//   DebugPersistent/DebugWindow/Window/Status
struct DebugView : engine::View {
    // Has to agree with the node tree above, which names Tab0 to Tab4 and five page nodes. Page
    // indexes therefore run from 0 to 4, and adding a page means changing the tree, the tabs and
    // this number together.
    static constexpr int PageCount = 5;
    // One button per rank in each of the two lists on page 3. RankJump::Apply counts ranks from 1
    // and returns 0 without writing anything for rank 0, so a list index needs one added: index 0
    // is rank 1 and index 12 is rank 13.
    static constexpr int RankButtonCount = 13;

    // The string repeats the member's name here and for all the handles below, so a rename has to
    // change both halves to keep them equal.
    engine::Handle<engine::Button> debugButton{this, "debugButton"};
    // A sibling of the button in the tree, not its parent, so hiding the window leaves the button
    // that opens it in place.
    engine::Handle<engine::Node> debugWindow{this, "debugWindow"};
    engine::HandleList<engine::Node> pages{this, "pages"};
    // Same order as pages: the tab at index 2 belongs to the page at index 2, the deletions.
    engine::HandleList<engine::Button> tabs{this, "tabs"};
    engine::Handle<engine::Text> pageLabel{this, "pageLabel"};
    engine::Handle<engine::Button> nextButton{this, "nextButton"};
    engine::Handle<engine::Button> closeButton{this, "closeButton"};
    // What the last operation did, or why it did nothing.
    engine::Handle<engine::Text> status{this, "status"};

    // Page 0: the switches and the question checks.
    engine::Handle<engine::Toggle> fixedQuizToggle{this, "fixedQuizToggle"};
    engine::Handle<engine::Toggle> inAscendingOrderOfIDToggle{this, "inAscendingOrderOfIDToggle"};
    // A separate toggle from the ascending one, not one half of a single choice, so code that
    // reads the pair has to allow for neither being on.
    engine::Handle<engine::Toggle> inDescendingOrderOfIDToggle{this, "inDescendingOrderOfIDToggle"};
    engine::Handle<engine::Toggle> onlyImageQuizToggle{this, "onlyImageQuizToggle"};
    engine::Handle<engine::Toggle> onlyMultiAnswerQuizToggle{this, "onlyMultiAnswerQuizToggle"};
    engine::Handle<engine::Toggle> zanbelChanceEveryTimeToggle{this, "zanbelChanceEveryTimeToggle"};
    engine::Handle<engine::Toggle> clearInstantlyToggle{this, "clearInstantlyToggle"};
    engine::Handle<engine::Toggle> isSingedInToggle{this, "isSingedInToggle"};
    engine::Handle<engine::Toggle> debugRegistRankingToggle{this, "debugRegistRankingToggle"};
    // An input field holds typed text, so its content has to be parsed, and empty or non-numeric
    // input handled, before it serves as a number.
    engine::Handle<engine::InputField> quizNumInputField{this, "quizNumInputField"};
    // Which fixed questions the bank holds.
    engine::Handle<engine::Text> fixedQuizState{this, "fixedQuizState"};
    engine::Handle<engine::Button> checkQuizTextButton{this, "checkQuizTextButton"};
    engine::Handle<engine::Text> quizText{this, "quizText"};

    // Page 1: store edits.
    engine::Handle<engine::InputField> pointInputField{this, "pointInputField"};
    // Goes with pointInputField, as setMaxVolumeButton goes with maxVolumeInputField: the value
    // lives in the field, not in the button, so it has to be read when the button is pressed.
    engine::Handle<engine::Button> setPointButton{this, "setPointButton"};
    engine::Handle<engine::InputField> maxVolumeInputField{this, "maxVolumeInputField"};
    engine::Handle<engine::Button> setMaxVolumeButton{this, "setMaxVolumeButton"};
    engine::Handle<engine::Button> setTitleButton{this, "setTitleButton"};
    engine::Handle<engine::Button> initializeSaveDataButton{this, "initializeSaveDataButton"};
    engine::Handle<engine::Button> initializeAchievementDataButton{this, "initializeAchievementDataButton"};
    engine::Handle<engine::Button> oldReviewFlagTrueButton{this, "oldReviewFlagTrueButton"};
    engine::Handle<engine::Button> setLastPlayDate2DaysAgoButton{this, "setLastPlayDate2DaysAgoButton"};
    engine::Handle<engine::Button> incrementContinuousPlayCountButton{this, "incrementContinuousPlayCountButton"};
    engine::Handle<engine::Button> setAchievement9ToMaxButton{this, "setAchievement9ToMaxButton"};
    engine::Handle<engine::Button> deleteCloudButton{this, "deleteCloudButton"};

    // Page 2: deletions.
    engine::Handle<engine::Button> clearSaveDataButton{this, "clearSaveDataButton"};
    engine::Handle<engine::Button> deleteAllDataButton{this, "deleteAllDataButton"};
    engine::Handle<engine::Button> clearAchievementButton{this, "clearAchievementButton"};
    engine::Handle<engine::Button> clearAchievementSaveDataButton{this, "clearAchievementSaveDataButton"};
    engine::Handle<engine::Button> clearSaveDataRelatedToAchievementButton{this, "clearSaveDataRelatedToAchievementButton"};
    engine::Handle<engine::Button> clearIllustrationDataButton{this, "clearIllustrationDataButton"};

    // Page 3: rank jumps, ranks 1 to 13 in order.
    engine::HandleList<engine::Button> achievementClearButtons{this, "achievementClearButtons"};
    // Follows the same rank order as the list above, so one index means the same rank in both:
    // index 5 is rank 6.
    engine::HandleList<engine::Button> aboutToAchievementClearButtons{this, "aboutToAchievementClearButtons"};

    // Page 4: items, days, weekdays and the stopwatch.
    engine::Handle<engine::Button> addAll10ItemsButton{this, "addAll10ItemsButton"};
    engine::Handle<engine::Button> clearAllItemsButton{this, "clearAllItemsButton"};
    engine::Handle<engine::Button> setItemGetDay1DayAgoButton{this, "setItemGetDay1DayAgoButton"};
    engine::Handle<engine::Text> itemCounts{this, "itemCounts"};
    // Sunday to Saturday.
    engine::HandleList<engine::Button> weekdayButtons{this, "weekdayButtons"};
    engine::Handle<engine::Button> startTimerButton{this, "startTimerButton"};
    engine::Handle<engine::Button> elapsedTimeButton{this, "elapsedTimeButton"};
    engine::Handle<engine::Text> timerText{this, "timerText"};

    // Declares the menu under the scene's root object and binds every handle.
    static void Build(engine::Node& root, DebugView& view);
};

}  // namespace zanbel
