# The first install: an empty slot has nothing to restore; a backup shows its
# toast; the next backup compares the local data with its own copy.
expect-scene Title
wait 0.5
expect-hidden CloudWindows/CloudWindowsCanvas/InitCloudDataPopup
tap Canvas/Content/MenuBottom/RestoreButton
wait 0.2
expect-shown CloudWindowsCanvas//DialogDataNotFound
expect-hidden CloudWindows/CloudWindowsCanvas/PreventTouch
screenshot dialog-data-not-found.png
tap CloudWindowsCanvas//OkButton
wait 0.1
expect-hidden CloudWindows/CloudWindowsCanvas/DialogWindow
tap Canvas/Content/MenuBottom/BackupButton
wait 0.2
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow
expect-shown CloudWindows/CloudWindowsCanvas/Toast/ToastSavePlate
expect-hidden CloudWindows/CloudWindowsCanvas/PreventTouch
wait 0.6
screenshot toast-backup.png
expect-store SavedVersion text 1.0.0
expect-store TitleText text 見習い
wait 3
expect-hidden CloudWindows/CloudWindowsCanvas/Toast
tap Canvas/Content/MenuBottom/BackupButton
wait 0.2
expect-shown CloudSaveWindow//LocalData
expect-shown CloudSaveWindow//DateRow
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow/PopupOverwriteSave
screenshot window-backup.png
tap CloudSaveWindow//SaveButton
wait 0.2
expect-hidden CloudWindows/CloudWindowsCanvas/CloudSaveWindow
expect-shown CloudWindows/CloudWindowsCanvas/Toast/ToastSavePlate
wait 3
