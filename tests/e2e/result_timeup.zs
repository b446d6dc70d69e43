# A time-up: no posting button, and the first tap goes home without a prompt.
wait 1
play-record 0 2 450
load-scene Result
wait 1.5
expect-hidden Canvas/Content/BottomBar/RegistrationButtonParent
screenshot result-timeup.png
tap Canvas/Content/BottomBar/NextButton
wait 0.3
expect-shown Canvas/TitleNameWindow
wait 1
tap Canvas/TitleNameWindow
wait 0.3
expect-shown Canvas/AchievementNameWindow
wait 1
tap Canvas/AchievementNameWindow
wait 1.5
expect-hidden Canvas/ReviewWindow
expect-scene Title
