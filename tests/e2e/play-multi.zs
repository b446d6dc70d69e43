# A perfect play whose chance question has several right answers (the
# developer switch picks one): two toggles on, then the right set decided.
debug-switch OnlyMultiAnswerQuizFlag on
wait 1
tap Canvas/Content/StartButton
answer correct
answer correct
answer correct
answer correct
answer correct
wait-shown Main//MultiGroup 10
wait 1.5
tap Main//Toggle1
tap Main//Toggle2
screenshot play-multi.png
answer correct
wait-shown Canvas/ResultWindow 20
expect-store MultiAnswerQuizCorrectCount int 1
expect-store ZanbelChanceCorrectCount int 1
