# A third install with totals 10, 50, 300 against the copy's 12, 40, 300:
# each window asks before it overwrites; offline, a backup ends in the dialog.
expect-scene Title
wait 0.5
expect-hidden CloudWindows/CloudWindowsCanvas/InitCloudDataPopup
tap Canvas/Content/MenuBottom/RestoreButton
wait 0.2
tap CloudLoadWindow//LoadButton
wait 0.1
expect-shown CloudWindows/CloudWindowsCanvas/CloudLoadWindow/PopupOverwriteLoad
screenshot popup-overwrite-restore.png
tap CloudLoadWindow//NoButton
wait 0.1
tap CloudLoadWindow//CancelButton
wait 0.1
expect-store TotalClear int 10
tap Canvas/Content/MenuBottom/BackupButton
wait 0.2
tap CloudSaveWindow//SaveButton
wait 0.1
expect-shown CloudWindows/CloudWindowsCanvas/CloudSaveWindow/PopupOverwriteSave
screenshot popup-overwrite-backup.png
tap CloudSaveWindow//NoButton
wait 0.1
tap CloudSaveWindow//CancelButton
wait 0.1
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow
network off
tap Canvas/Content/MenuBottom/BackupButton
wait 0.1
expect-shown CloudWindowsCanvas//DialogServerFailure
expect-hidden CloudWindows/CloudWindowsCanvas/PreventTouch
screenshot dialog-server-failure.png
tap CloudWindowsCanvas//OkButton
wait 0.1
expect-hidden CloudWindows/CloudWindowsCanvas/DialogWindow
