# args: --debug-menu
# The developer menu over the game: jump to rank 7, give items, pretend a
# weekday, switch the chance question on for every play, then play.
expect-scene Title
expect-shown DebugPersistent/DebugButton
expect-hidden DebugPersistent/DebugWindow
tap DebugPersistent/DebugButton
expect-shown DebugWindow//Switches
tap DebugWindow//ZanbelChanceEveryTime
expect-shown DebugWindow//ZanbelChanceEveryTime/Box/Check
tap DebugWindow//QuizNumInputField
type 12
key enter
screenshot debug-switches.png
tap DebugWindow//NextButton
tap DebugWindow//PointInputField
type 4500
key enter
tap DebugWindow//SetPointButton
expect-store TotalScore int 4500
screenshot debug-data.png
tap DebugWindow//NextButton
screenshot debug-delete.png
tap DebugWindow//Tab3
tap DebugWindow//Rank7
expect-store AchievementMaxNumber int 7
expect-store AchievementNumber int 7
expect-store ShareForRank7Flag int 1
expect-store No7 float 583
screenshot debug-ranks.png
tap DebugWindow//Tab4
tap DebugWindow//AddAll10ItemsButton
expect-store PocessingNumberOfItem0 int 13
expect-store PocessingNumberOfItem5 int 10
tap DebugWindow//SetItemGetDay1DayAgoButton
expect-store ItemGetDateByPremium text 2026/03/31
tap DebugWindow//Monday
expect-text DebugPersistent/DebugWindow/Window/Status "月曜日として扱います（描き直した画面 1）。"
screenshot debug-items.png
tap DebugWindow//NextButton
expect-shown DebugWindow//Switches
tap DebugPersistent/DebugButton
expect-hidden DebugPersistent/DebugWindow
# The play, with the menu still over it.
wait 1
tap Canvas/Content/StartButton
wait 1.5
expect-scene Quiz
expect-shown DebugPersistent/DebugButton
wait 2
screenshot debug-quiz.png
tap Main//Retire
tap RetireWindow//Confirm
wait 1.5
expect-scene Title
expect-store AchievementMaxNumber int 7
expect-store PocessingNumberOfItem2 int 13
