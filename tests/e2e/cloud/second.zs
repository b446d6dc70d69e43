# The second install's first start offers the copy once and restores it.
expect-scene Title
wait 0.5
expect-shown CloudWindowsCanvas//CloudData
expect-hidden CloudWindowsCanvas//TextCloud
expect-store Init int 1
screenshot popup-first-start.png
tap InitCloudDataPopup//LoadButton
wait 0.2
expect-hidden CloudWindows/CloudWindowsCanvas/InitCloudDataPopup
expect-shown CloudWindows/CloudWindowsCanvas/Toast/ToastLoadPlate
wait 0.6
screenshot toast-restore.png
expect-store TotalClear int 12
expect-store TotalCorrectAnswer int 40
expect-store No3 float 249.85715
expect-store SeenQuizFormatVersion text 2
expect-store LoadedVersion text 1.0.0
expect-store Version text 1.0.0
wait 3
