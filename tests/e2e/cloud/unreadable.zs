# The first install again, with the slot's copy damaged: the restore ends in
# the dialog; the backup window shows the copy as unreadable, asks before it
# overwrites, and the backup replaces it.
expect-scene Title
wait 0.5
tap Canvas/Content/MenuBottom/RestoreButton
wait 0.2
expect-shown CloudWindowsCanvas//DialogServerFailure
tap CloudWindowsCanvas//OkButton
wait 0.1
tap Canvas/Content/MenuBottom/BackupButton
wait 0.2
expect-shown CloudSaveWindow//Unreadable
expect-text CloudSaveWindow//Unreadable "読み込めません"
expect-hidden CloudSaveWindow//DateRow
expect-hidden CloudSaveWindow//CloudData/Rows/ScoreRow
screenshot window-backup-unreadable.png
tap CloudSaveWindow//SaveButton
wait 0.1
expect-shown CloudWindows/CloudWindowsCanvas/CloudSaveWindow/PopupOverwriteSave
expect-text CloudSaveWindow//Message "クラウドのデータは読み込めません。上書きしてバックアップしますか？"
screenshot popup-overwrite-unreadable.png
tap CloudSaveWindow//YesButton
wait 0.2
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow
expect-shown CloudWindows/CloudWindowsCanvas/Toast/ToastSavePlate
