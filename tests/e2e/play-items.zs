# A play with easier questions, fewer choices and a slower timer in force.
give-item DecreaseDifficultyPlus 1
give-item DecreaseChoices 2
give-item SlowTimeSpeedPlus 1
wait 1
tap Canvas/Content/StartButton
wait 1.4
screenshot play-items-start.png
expect-shown Main//Item3
expect-hidden Main//Item0
expect-shown Main//Item1
expect-shown Main//Item5
answer correct
answer wrong
answer correct
wait 2.3
screenshot play-items.png
answer correct
answer correct
answer correct
wait-shown Canvas/ResultWindow 30
tap Canvas/ResultWindow
wait 2
expect-scene Result
expect-store RemainingPlayNumberOfItem3 int 1
