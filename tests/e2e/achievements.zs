# The achievement window and the rank advance: rank 1 is one achievement
# short, so opening the window changes nothing; once the total score is
# reached the next opening opens rank 2, resets its progress and gallery
# states and runs its check; the drop-down shows a completed rank full.
expect-scene Title
wait 1
tap Canvas/Content/MenuTop/AchievementButton
expect-shown Canvas/AchievementWindow
expect-store AchievementMaxNumber int 1
expect-text AchievementWindow//Inner/Label "ランク 1"
screenshot achievement-list.png
tap AchievementWindow//Close
expect-hidden Canvas/AchievementWindow
store-set TotalScore int 200
tap Canvas/Content/MenuTop/AchievementButton
expect-store AchievementMaxNumber int 2
expect-store AchievementNumber int 2
expect-store No1 float 583
expect-store No4 float 159
expect-store No15 float 171.470581
expect-store No16 float 0
expect-store No1_illust text false
expect-store No15_illust text false
expect-store No18_illust text false
expect-text AchievementWindow//Inner/Label "ランク 2"
screenshot achievement-list-rank2.png
tap AchievementWindow//Rank
tap "Dropdown List/Viewport/Content/Item 0"
expect-store AchievementNumber int 1
expect-shown Canvas/AchievementWindow/Panel/Body/List/Content/Rows/Row/Line/Complete
screenshot achievement-list-rank1.png
tap AchievementWindow//Close
expect-store AchievementNumber int 2
# Opening again at rank 2, still incomplete, changes nothing.
tap Canvas/Content/MenuTop/AchievementButton
expect-store AchievementMaxNumber int 2
tap AchievementWindow//Close
