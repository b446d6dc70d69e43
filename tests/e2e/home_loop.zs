# args: --seed 3
# (a seed whose chance question is a picture question with the bank as it stands: the
# play order, and so the chance question, follows the number of rows in the bank)
# A whole loop: the home screen, a cleared play, the result screen and back
# home, where the record panel and the record window show the new totals.
expect-scene Title
wait 1
tap Canvas/Content/StartButton
answer correct
answer correct
answer correct
answer correct
answer correct
wait-shown Canvas/ChanceWindow
wait-shown Main//QuizImage 10
wait 3
answer wrong
wait-shown Canvas/ResultWindow 20
wait 1.2
tap Canvas/ResultWindow
wait 2
expect-scene Result
screenshot loop-result.png
tap Canvas/Content/BottomBar/NextButton
wait-shown Canvas/TitleNameWindow 5
wait 1
tap Canvas/TitleNameWindow
wait-shown Canvas/AchievementNameWindow 5
wait 1
tap Canvas/AchievementNameWindow
wait 1.5
screenshot loop-after.png
