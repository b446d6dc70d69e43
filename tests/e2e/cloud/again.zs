# A later start of the second install: the offer never comes again; the
# restore window shows the cloud copy above the local data.
expect-scene Title
wait 0.5
expect-hidden CloudWindows/CloudWindowsCanvas/InitCloudDataPopup
tap Canvas/Content/MenuBottom/RestoreButton
wait 0.2
expect-shown CloudLoadWindow//TextCloud
expect-shown CloudLoadWindow//LocalData
screenshot window-restore.png
tap CloudLoadWindow//CancelButton
wait 0.1
expect-hidden CloudWindows/CloudWindowsCanvas/CloudLoadWindow
