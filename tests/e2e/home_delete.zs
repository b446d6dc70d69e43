# Each kind of deletion from the settings: the choice arms the delete
# button, switching it off disarms it, and confirming deletes exactly what
# the choice names, writes the first-start values again and saves. A return
# visit keeps the data as the deletion left it.
expect-scene Title
wait 1
tap Canvas/Content/StartButton
answer correct
answer correct
answer correct
wait 3
tap Canvas/Main/Play/Tools/Retire
tap Canvas/RetireWindow/Panel/Content/Buttons/Confirm
wait 2.5
expect-scene Title
expect-store TotalCorrectAnswer int 3
tap Canvas/Content/MenuTop/ItemButton
tap Canvas/ItemWindow/Panel/Content/Rows/Item0/Content/UseButton
tap Canvas/ItemWindow/ItemUsePopup/Panel/Content/Answers/Yes
tap Canvas/ItemWindow/Panel/Content/ItemCloseButton
expect-store PocessingNumberOfItem0 int 2
tap Canvas/Content/MenuBottom/OptionButton
tap Canvas/OptionWindow/Panel/Body/Content/DeleteButton
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Toggles/List/Points
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Toggles/List/Points
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Buttons/DeleteButton
expect-hidden Canvas/DeleteDataWindow/DeleteDataPopup
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Toggles/List/Points
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Buttons/DeleteButton
expect-shown Canvas/DeleteDataWindow/DeleteDataPopup
screenshot home-delete-confirm.png
tap Canvas/DeleteDataWindow/DeleteDataPopup/Panel/Body/Buttons/YesButton
expect-shown Canvas/DeleteDataWindow/DeleteDataPopup/DeletedWindow
screenshot home-deleted.png
wait 0.6
expect-hidden Canvas/DeleteDataWindow/DeleteDataPopup
expect-store TotalCorrectAnswer int 0
expect-store TotalScore int 0
expect-store TotalClear int 0
expect-store ContinuousCorrectAnswerCount int 1
expect-store PocessingNumberOfItem0 int 2
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Toggles/List/Achievements
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Buttons/DeleteButton
tap Canvas/DeleteDataWindow/DeleteDataPopup/Panel/Body/Buttons/YesButton
wait 0.6
expect-store ContinuousCorrectAnswerCount int 0
expect-store AchievementMaxNumber int 1
expect-store No1 float 583
expect-store PocessingNumberOfItem0 int 2
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Toggles/List/All
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Buttons/DeleteButton
tap Canvas/DeleteDataWindow/DeleteDataPopup/Panel/Body/Buttons/YesButton
wait 0.6
expect-store PocessingNumberOfItem0 int 3
expect-store SeenQuizJson text {}
tap Canvas/DeleteDataWindow/Window/Panel/Body/Content/Buttons/DontDeleteButton
tap Canvas/OptionWindow/Panel/Body/Content/CloseButton
load-scene Title
wait 1.5
expect-store PocessingNumberOfItem0 int 3
expect-store TotalCorrectAnswer int 0
dump-store -
