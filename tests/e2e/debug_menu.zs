# args: --debug-menu
# The developer menu over the game: jump to rank 7, give items, pretend a
# weekday, switch the chance question on for every play, then play.
expect-scene Title
expect-shown DebugPersistent/DebugButton
expect-hidden DebugPersistent/DebugWindow
tap DebugPersistent/DebugButton
expect-shown DebugPersistent/DebugWindow/Window/Pages/Switches
tap DebugPersistent/DebugWindow/Window/Pages/Switches/Toggles/Row2/ZanbelChanceEveryTime
expect-shown DebugPersistent/DebugWindow/Window/Pages/Switches/Toggles/Row2/ZanbelChanceEveryTime/Box/Check
tap DebugPersistent/DebugWindow/Window/Pages/Switches/QuizNum/QuizNumInputField
type 12
key enter
screenshot debug-switches.png
tap DebugPersistent/DebugWindow/Window/Header/NextButton
tap DebugPersistent/DebugWindow/Window/Pages/Data/Point/PointInputField
type 4500
key enter
tap DebugPersistent/DebugWindow/Window/Pages/Data/Point/SetPointButton
expect-store TotalScore int 4500
screenshot debug-data.png
tap DebugPersistent/DebugWindow/Window/Header/NextButton
screenshot debug-delete.png
tap DebugPersistent/DebugWindow/Window/Tabs/Tab3
tap DebugPersistent/DebugWindow/Window/Pages/Ranks/Jump/Row1/Rank7
expect-store AchievementMaxNumber int 7
expect-store AchievementNumber int 7
expect-store ShareForRank7Flag int 1
expect-store No7 float 583
screenshot debug-ranks.png
tap DebugPersistent/DebugWindow/Window/Tabs/Tab4
tap DebugPersistent/DebugWindow/Window/Pages/Items/ItemButtons/AddAll10ItemsButton
expect-store PocessingNumberOfItem0 int 13
expect-store PocessingNumberOfItem5 int 10
tap DebugPersistent/DebugWindow/Window/Pages/Items/SetItemGetDay1DayAgoButton
expect-store ItemGetDateByPremium text 2026/03/31
tap DebugPersistent/DebugWindow/Window/Pages/Items/Weekdays/Monday
expect-text DebugPersistent/DebugWindow/Window/Status "月曜日として扱います（描き直した画面 0）。"
screenshot debug-items.png
tap DebugPersistent/DebugWindow/Window/Header/NextButton
expect-shown DebugPersistent/DebugWindow/Window/Pages/Switches
tap DebugPersistent/DebugButton
expect-hidden DebugPersistent/DebugWindow
# The play, with the menu still over it.
tap Canvas/Content/StartPanel
wait 1.5
expect-scene Quiz
expect-shown DebugPersistent/DebugButton
screenshot debug-quiz.png
tap Canvas/Content/BackPanel
wait 1.5
expect-scene Title
expect-store AchievementMaxNumber int 7
expect-store PocessingNumberOfItem2 int 13
