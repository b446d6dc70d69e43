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
tap Main//Retire
tap RetireWindow//Confirm
wait 2.5
expect-scene Title
expect-store TotalCorrectAnswer int 3
tap Canvas/Content/MenuTop/ItemButton
tap ItemWindow//Item0/Content/UseButton
tap ItemWindow//Yes
tap ItemWindow//ItemCloseButton
expect-store PocessingNumberOfItem0 int 2
tap Canvas/Content/MenuBottom/OptionButton
tap OptionWindow//DeleteButton
tap DeleteDataWindow//Points
tap DeleteDataWindow//Points
tap DeleteDataWindow//DeleteButton
expect-hidden Canvas/DeleteDataWindow/DeleteDataPopup
tap DeleteDataWindow//Points
tap DeleteDataWindow//DeleteButton
expect-shown Canvas/DeleteDataWindow/DeleteDataPopup
screenshot home-delete-confirm.png
tap DeleteDataPopup//YesButton
expect-shown Canvas/DeleteDataWindow/DeleteDataPopup/DeletedWindow
screenshot home-deleted.png
wait 0.6
expect-hidden Canvas/DeleteDataWindow/DeleteDataPopup
expect-store TotalCorrectAnswer int 0
expect-store TotalScore int 0
expect-store TotalClear int 0
expect-store ContinuousCorrectAnswerCount int 1
expect-store PocessingNumberOfItem0 int 2
tap DeleteDataWindow//Achievements
tap DeleteDataWindow//DeleteButton
tap DeleteDataPopup//YesButton
wait 0.6
expect-store ContinuousCorrectAnswerCount int 0
expect-store AchievementMaxNumber int 1
expect-store No1 float 583
expect-store PocessingNumberOfItem0 int 2
tap DeleteDataWindow//All
tap DeleteDataWindow//DeleteButton
tap DeleteDataPopup//YesButton
wait 0.6
expect-store PocessingNumberOfItem0 int 3
expect-store SeenQuizJson text {}
tap DeleteDataWindow//DontDeleteButton
tap OptionWindow//CloseButton
load-scene Title
wait 1.5
expect-store PocessingNumberOfItem0 int 3
expect-store TotalCorrectAnswer int 0
dump-store -
