# The first start: the title shows, a tap fades to the play and back.
expect-scene Title
expect-shown Canvas/StartPanel
expect-shown Canvas/RecordPanel/Year/No0
expect-hidden Persistent/FadeManagement/FadeCanvas
screenshot title.png
tap Canvas/StartPanel
wait 0.2
expect-shown Persistent/FadeManagement/FadeCanvas
wait 1.3
expect-scene Quiz
expect-hidden Persistent/FadeManagement/FadeCanvas
screenshot quiz.png
tap Canvas/BackPanel
wait 1.5
expect-scene Title
expect-hidden Persistent/FadeManagement/FadeCanvas
