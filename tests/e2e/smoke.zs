# The first start: the home screen shows once set up, a tap fades to the
# play, a retire goes back.
expect-scene Title
wait 1
expect-shown Canvas/Content/StartButton
expect-shown RecordPanel//No7
expect-hidden Persistent/FadeManagement/FadeCanvas
screenshot title.png
tap Canvas/Content/StartButton
wait 0.2
expect-shown Persistent/FadeManagement/FadeCanvas
wait 1.3
expect-scene Quiz
expect-hidden Persistent/FadeManagement/FadeCanvas
wait-shown Main//Choice1
wait 2.5
screenshot quiz.png
tap Main//Retire
tap RetireWindow//Confirm
wait 1.5
expect-scene Title
expect-hidden Persistent/FadeManagement/FadeCanvas
