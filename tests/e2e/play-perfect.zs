# args: --seed 3
# (a seed whose chance question is a picture question with the bank as it stands: the
# play order, and so the chance question, follows the number of rows in the bank)
# A perfect play from the title: five right answers, the chance question (a
# picture question) answered right, the result window and the result screen
# with the explanations of the questions asked.
wait 1
tap Canvas/Content/StartButton
wait 3.8
screenshot play-reveal.png
answer correct
answer correct
answer correct
answer correct
answer correct
wait-shown Canvas/ChanceWindow
wait 0.6
screenshot play-chance-window.png
wait-shown Main//QuizImage 10
wait 3
screenshot play-picture.png
answer correct
wait-shown Canvas/ResultWindow 20
wait 1.2
screenshot play-perfect.png
tap Canvas/ResultWindow
wait 2
expect-scene Result
# The list shows each question's explanation under its answers.
expect-shown Content//Question1/Remarks
expect-shown Content//Question6/Remarks
screenshot play-result-list.png
expect-store TotalScore int 102
expect-store TotalClear int 1
expect-store PerfectCount int 1
expect-store TotalPlayCount int 1
expect-store DayPlayCount int 1
expect-store TotalCorrectAnswer int 6
expect-store ZanbelChanceCorrectCount int 1
