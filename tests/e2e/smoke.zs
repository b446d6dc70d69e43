# The first start: the title shows, a tap fades to the play and back.
expect-scene Title
expect-shown Canvas/Content/StartPanel
expect-shown Canvas/Content/RecordPanel/Rows/DateRow/Year/No0
expect-hidden Persistent/FadeManagement/FadeCanvas
screenshot title.png
tap Canvas/Content/StartPanel
wait 0.2
expect-shown Persistent/FadeManagement/FadeCanvas
wait 1.3
expect-scene Quiz
expect-hidden Persistent/FadeManagement/FadeCanvas
screenshot quiz.png
tap Canvas/Content/BackPanel
wait 1.5
expect-scene Title
expect-hidden Persistent/FadeManagement/FadeCanvas
