# Every menu window of the home screen opened and closed: the record window,
# the settings with their switches, sliders, larger text and readings, the deletion
# window, the credits (closed by the back key), the achievements, the items,
# the ranking without and with a connection, the backup and restore buttons
# (the server-failure dialog until the cloud copy is reachable), the quit
# window from the back key, and quitting.
expect-scene Title
wait 1
tap Canvas/Content/RecordPanel
expect-shown Canvas/ResultWindow
wait 0.3
screenshot home-record.png
tap ResultWindow//CloseButton
expect-hidden Canvas/ResultWindow
tap Canvas/Content/MenuBottom/OptionButton
expect-shown Canvas/OptionWindow
tap OptionWindow//BGM/Off
expect-store BGMFlg int 0
tap OptionWindow//BGM/On
expect-store BGMFlg int 1
tap OptionWindow//SE/Off
expect-store SEFlg int 0
tap OptionWindow//SE/On
expect-store SEFlg int 1
tap OptionWindow//BGMVolume/Minus
tap OptionWindow//BGMVolume/Minus
expect-store BGMVolume float 0.8
tap OptionWindow//SEVolume/Minus
expect-store SEVolume float 0.9
tap OptionWindow//LargeText/Toggle
expect-store LargeText int 1
tap OptionWindow//Furigana/Toggle
expect-store Furigana int 0
wait 0.3
screenshot home-settings.png
tap OptionWindow//DeleteButton
expect-shown Canvas/DeleteDataWindow
wait 0.3
screenshot home-delete.png
tap DeleteDataWindow//DontDeleteButton
expect-hidden Canvas/DeleteDataWindow
tap OptionWindow//CloseButton
expect-hidden Canvas/OptionWindow
tap Canvas/Content/MenuBottom/CreditButton
expect-shown Canvas/CreditMainWindow
wait 0.3
screenshot home-credits.png
back
wait 0.1
expect-hidden Canvas/CreditMainWindow
expect-hidden Canvas/AppQuitWindow
tap Canvas/Content/MenuTop/AchievementButton
expect-shown Canvas/AchievementWindow
wait 0.3
screenshot home-achievements.png
tap AchievementWindow//Close
expect-hidden Canvas/AchievementWindow
tap Canvas/Content/MenuTop/ItemButton
expect-shown Canvas/ItemWindow
wait 0.3
screenshot home-items.png
tap ItemWindow//ItemCloseButton
expect-hidden Canvas/ItemWindow
network off
tap Canvas/Content/MenuTop/RankingButton
wait 0.1
expect-shown Canvas/RankingDialog
screenshot home-ranking-offline.png
tap RankingDialog//OK
expect-hidden Canvas/RankingDialog
network on
tap Canvas/Content/MenuTop/RankingButton
wait 1.5
expect-shown LeaderboardView
tap LeaderboardView/Panel/Close
wait 1.5
expect-hidden LeaderboardView
expect-hidden Canvas/PreventTouch
network off
tap Canvas/Content/MenuBottom/BackupButton
wait 0.1
expect-shown CloudWindowsCanvas//DialogServerFailure
screenshot home-dialog.png
tap CloudWindowsCanvas//OkButton
expect-hidden CloudWindows/CloudWindowsCanvas/DialogWindow
tap Canvas/Content/MenuBottom/RestoreButton
wait 0.1
expect-shown CloudWindowsCanvas//DialogServerFailure
tap CloudWindowsCanvas//OkButton
network on
tap Canvas/Content/MenuBottom/BackupButton
wait 1
expect-shown CloudWindows/CloudWindowsCanvas/Toast
wait 3
back
wait 0.1
expect-shown Canvas/AppQuitWindow
screenshot home-quit.png
tap AppQuitWindow//No
expect-hidden Canvas/AppQuitWindow
back
wait 0.1
tap AppQuitWindow//Yes
wait 0.1
