# Three right answers and a wrong one, then a retire: only the right answers count.
wait 1
tap Canvas/Content/StartButton
answer correct
answer correct
answer correct
answer wrong
wait 0.5
screenshot play-wrong.png
wait 2.5
tap Main//Retire
expect-shown Canvas/RetireWindow
tap RetireWindow//Confirm
wait 2
expect-scene Title
expect-store TotalCorrectAnswer int 3
expect-store TotalScore int 0
