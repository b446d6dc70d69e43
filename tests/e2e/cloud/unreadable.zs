# The first install again, with the slot's copy damaged: the restore ends in
# the dialog; the backup window shows the copy as unreadable, asks before it
# overwrites, and the backup replaces it.
expect-scene Title
wait 0.5
tap Canvas/Content/MenuBottom/RestoreButton
wait 0.2
expect-shown CloudWindows/CloudWindowsCanvas/DialogWindow/Panel/Content/DialogMessages/DialogServerFailure
tap CloudWindows/CloudWindowsCanvas/DialogWindow/Panel/Content/OkButton
wait 0.1
tap Canvas/Content/MenuBottom/BackupButton
wait 0.2
expect-shown CloudWindows/CloudWindowsCanvas/CloudSaveWindow/Panel/Content/Bottom/CloudData/Unreadable
expect-text CloudWindows/CloudWindowsCanvas/CloudSaveWindow/Panel/Content/Bottom/CloudData/Unreadable "読み込めません"
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow/Panel/Content/Bottom/CloudData/Rows/DateRow
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow/Panel/Content/Bottom/CloudData/Rows/ScoreRow
screenshot window-backup-unreadable.png
tap CloudWindows/CloudWindowsCanvas/CloudSaveWindow/Panel/Content/Buttons/SaveButton
wait 0.1
expect-shown CloudWindows/CloudWindowsCanvas/CloudSaveWindow/PopupOverwriteSave
expect-text CloudWindows/CloudWindowsCanvas/CloudSaveWindow/PopupOverwriteSave/Panel/Content/Message "クラウドのデータは読み込めません。上書きしてバックアップしますか？"
screenshot popup-overwrite-unreadable.png
tap CloudWindows/CloudWindowsCanvas/CloudSaveWindow/PopupOverwriteSave/Panel/Content/Buttons/YesButton
wait 0.2
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow
expect-shown CloudWindows/CloudWindowsCanvas/Toast/ToastSavePlate
