# A tap on a correct-answer row searches its unbroken text, percent-encoded;
# then the title window, the review prompt and the way home.
wait 1
play-record 2 8760 100230
load-scene Result
wait 1.5
screenshot result-perfect.png
tap Content//Question1/Answers/Answer0
tap Canvas/Content/BottomBar/NextButton
wait 0.3
expect-shown Canvas/TitleNameWindow
screenshot title-window.png
wait 1
tap Canvas/TitleNameWindow
wait 0.3
expect-shown Canvas/AchievementNameWindow
wait 1
tap Canvas/AchievementNameWindow
wait 0.3
expect-shown Canvas/ReviewWindow
screenshot review-prompt.png
tap ReviewWindow//Close
wait 1.5
expect-scene Title
