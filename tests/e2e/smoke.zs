# The first start: the title shows, a tap fades to the play and back.
expect-scene Title
expect-shown Canvas/StartPanel
screenshot title.png
tap Canvas/StartPanel
wait 1.5
expect-scene Quiz
screenshot quiz.png
tap Canvas/BackPanel
wait 1.5
expect-scene Title
