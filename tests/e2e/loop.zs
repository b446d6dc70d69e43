# args: --seed 3
# (a seed whose chance question is a picture question with the bank as it stands: the
# play order, and so the chance question, follows the number of rows in the bank)
# A whole loop as a player meets it: home, a perfect play with the chance
# question, the result screen with its windows, and home again; the item in
# force loses one play on the way home, and the next start shows it so.
give-item DecreaseChoices 3
wait 1
tap Canvas/Content/StartButton
wait 3.8
answer correct
answer correct
answer correct
answer correct
answer correct
wait-shown Canvas/ChanceWindow
wait-shown Main//QuizImage 10
wait 3
answer correct
wait-shown Canvas/ResultWindow 20
wait 1.2
tap Canvas/ResultWindow
wait 2
expect-scene Result
screenshot loop-result.png
tap Canvas/Content/BottomBar/NextButton
wait 0.3
expect-shown Canvas/TitleNameWindow
wait 1
tap Canvas/TitleNameWindow
wait 0.3
expect-shown Canvas/AchievementNameWindow
screenshot loop-achievements.png
wait 1
tap Canvas/AchievementNameWindow
wait 2
expect-scene Title
expect-store RemainingPlayNumberOfItem1 int 2
expect-store TotalScore int 102
# restart
expect-scene Title
expect-store RemainingPlayNumberOfItem1 int 2
expect-store TotalScore int 102
expect-store TotalPlayCount int 1
