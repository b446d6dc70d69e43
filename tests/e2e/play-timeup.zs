# A time-up with the question open, the 30 s extension on the same question,
# and a second time-up that ends the play without another offer.
wait 1
tap Canvas/Content/StartButton
answer correct
wait-shown Canvas/RewardWindow 80
screenshot play-timeup-extension.png
tap RewardWindow//Extend
answer correct
wait-shown Canvas/ResultWindow 60
expect-hidden Canvas/RewardWindow
expect-store TotalScore int 2
expect-store TotalCorrectAnswer int 2
tap Canvas/ResultWindow
wait 2
expect-scene Result
expect-store TotalPlayCount int 1
