# The leaderboard posting matrix on the result screen after a clear, entered
# with a seeded play record: every dialog, the stored count, the overlay.
# The player starts signed out: the start-up sign-in is refused.
service sign-in fail
wait 1
play-record 1 40 1200
load-scene Result
wait 1.5
expect-scene Result
screenshot result-clear.png
network off
tap Content//RegistrationButton
wait 0.2
expect-shown Canvas/Dialog
screenshot dialog-no-internet.png
tap Dialog//OK
network on
service sign-in fail
tap Content//RegistrationButton
wait 1.5
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
screenshot dialog-sign-in.png
tap Dialog//OK
service sign-in ok
service post fail
tap Content//RegistrationButton
wait 1.5
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
screenshot dialog-failed.png
tap Dialog//OK
service post never
tap Content//RegistrationButton
wait 1
expect-shown Persistent/ConnectingManagement/ConnectingCanvas
wait 11
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
tap Dialog//OK
service post ok
tap Content//RegistrationButton
wait 1.5
screenshot dialog-reported.png
tap Dialog//OK
expect-store RegisteredRankingCount int 1
tap Content//RegistrationButton
wait 0.2
screenshot dialog-already.png
tap Dialog//OK
expect-store RegisteredRankingCount int 1
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
