# The first start: the home screen shows once set up, a tap fades to the
# play, a retire goes back.
expect-scene Title
wait 1
expect-shown Canvas/Content/StartButton
expect-shown Canvas/Content/RecordPanel/Rows/ScoreRow/TotalScore/No7
expect-hidden Persistent/FadeManagement/FadeCanvas
screenshot title.png
tap Canvas/Content/StartButton
wait 0.2
expect-shown Persistent/FadeManagement/FadeCanvas
wait 1.3
expect-scene Quiz
expect-hidden Persistent/FadeManagement/FadeCanvas
wait-shown Canvas/Main/Play/Choices/NormalGroup/Choice1
wait 2.5
screenshot quiz.png
tap Canvas/Main/Play/Tools/Retire
tap Canvas/RetireWindow/Panel/Content/Buttons/Confirm
wait 1.5
expect-scene Title
expect-hidden Persistent/FadeManagement/FadeCanvas
