# A stored rank beyond the last is brought back to the last (13) at the
# home screen's start, complete; opening the achievement window twice at the
# last rank changes nothing; its gallery shows the whole picture at once.
expect-scene Title
wait 0.2
expect-store AchievementMaxNumber int 13
expect-store AchievementNumber int 13
expect-store No1_illust text true
expect-store No3_illust text true
expect-store No18_illust text true
expect-store No1 float 583
expect-store No18 float 583
wait 1
tap Canvas/Content/MenuTop/AchievementButton
tap AchievementWindow//Close
tap Canvas/Content/MenuTop/AchievementButton
expect-store AchievementMaxNumber int 13
tap AchievementWindow//Close
tap Canvas/Content/MenuTop/IllustrationButton
wait 1.2
expect-scene Illustration
expect-text Header//Rank "ランク 13"
wait 1.5
screenshot gallery-last.png
