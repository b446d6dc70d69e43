# The ranking button: offline shows the no-connection dialog without a
# fade; a refused sign-in, a sign-in that never answers and a board that is
# not valid each end with the sign-in dialog over the uncovered screen;
# signed in with a valid board the leaderboard view opens over the home screen;
# the back key closes it alone, and a view that fails to load says the
# ranking could not be loaded.
# The player starts signed out: the start-up sign-in is refused.
service sign-in fail
expect-scene Title
wait 0.5
screenshot title.png
network off
tap Canvas/Content/MenuTop/RankingButton
expect-shown Canvas/RankingDialog
expect-hidden Persistent/FadeManagement/FadeCanvas
tap RankingDialog//OK
expect-hidden Canvas/RankingDialog
network on
service sign-in fail
tap Canvas/Content/MenuTop/RankingButton
wait 2
expect-shown Canvas/RankingDialog
tap RankingDialog//OK
service sign-in never
tap Canvas/Content/MenuTop/RankingButton
wait 12
expect-shown Canvas/RankingDialog
tap RankingDialog//OK
service sign-in ok
service load fail
tap Canvas/Content/MenuTop/RankingButton
wait 2
expect-shown Canvas/RankingDialog
expect-shown LeaderboardView
tap LeaderboardView/Panel/Close
tap RankingDialog//OK
service load ok
tap Canvas/Content/MenuTop/RankingButton
wait 2
expect-hidden Canvas/RankingDialog
expect-shown LeaderboardView
screenshot leaderboard.png
tap LeaderboardView/Panel/Close
expect-hidden LeaderboardView
# The back key closes the view and nothing else: no question to quit.
tap Canvas/Content/MenuTop/RankingButton
wait 2
expect-shown LeaderboardView
back
wait 0.2
expect-hidden LeaderboardView
expect-hidden Canvas/AppQuitWindow
# A view that fails to load ends with the dialog saying so.
service view fail
tap Canvas/Content/MenuTop/RankingButton
wait 2
expect-hidden LeaderboardView
expect-shown Canvas/RankingDialog
screenshot ranking-view-failed.png
tap RankingDialog//OK
