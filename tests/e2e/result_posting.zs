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
tap Canvas/Content/BottomBar/RegistrationButtonParent/RegistrationButton
wait 0.2
expect-shown Canvas/Dialog
screenshot dialog-no-internet.png
tap Canvas/Dialog/Panel/Body/OK
network on
service sign-in fail
tap Canvas/Content/BottomBar/RegistrationButtonParent/RegistrationButton
wait 1.5
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
screenshot dialog-sign-in.png
tap Canvas/Dialog/Panel/Body/OK
service sign-in ok
service post fail
tap Canvas/Content/BottomBar/RegistrationButtonParent/RegistrationButton
wait 1.5
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
screenshot dialog-failed.png
tap Canvas/Dialog/Panel/Body/OK
service post never
tap Canvas/Content/BottomBar/RegistrationButtonParent/RegistrationButton
wait 1
expect-shown Persistent/ConnectingManagement/ConnectingCanvas
wait 11
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
tap Canvas/Dialog/Panel/Body/OK
service post ok
tap Canvas/Content/BottomBar/RegistrationButtonParent/RegistrationButton
wait 1.5
screenshot dialog-reported.png
tap Canvas/Dialog/Panel/Body/OK
expect-store RegisteredRankingCount int 1
tap Canvas/Content/BottomBar/RegistrationButtonParent/RegistrationButton
wait 0.2
screenshot dialog-already.png
tap Canvas/Dialog/Panel/Body/OK
expect-store RegisteredRankingCount int 1
expect-hidden Persistent/ConnectingManagement/ConnectingCanvas
