# Three perfect plays in a row; the third chance question has several right
# answers: two toggles on, then the right set decided.
tap Canvas/Content/StartPanel
answer correct
answer correct
answer correct
answer correct
answer correct
answer correct
wait-shown Canvas/ResultWindow 20
tap Canvas/ResultWindow
wait 2
tap Canvas
wait 2
tap Canvas/Content/StartPanel
answer correct
answer correct
answer correct
answer correct
answer correct
answer correct
wait-shown Canvas/ResultWindow 20
tap Canvas/ResultWindow
wait 2
tap Canvas
wait 2
tap Canvas/Content/StartPanel
answer correct
answer correct
answer correct
answer correct
answer correct
wait-shown Canvas/Main/Play/Choices/MultiGroup 10
wait 1.5
tap Canvas/Main/Play/Choices/MultiGroup/Toggle1
tap Canvas/Main/Play/Choices/MultiGroup/Toggle2
screenshot play-multi.png
answer correct
wait-shown Canvas/ResultWindow 20
expect-store MultiAnswerQuizCorrectCount int 1
