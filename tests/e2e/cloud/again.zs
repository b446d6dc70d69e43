# A later start of the second install: the offer never comes again; the
# restore window shows the cloud copy above the local data.
expect-scene Title
wait 0.5
expect-hidden CloudWindows/CloudWindowsCanvas/InitCloudDataPopup
tap Canvas/Content/MenuBottom/RestoreButton
wait 0.2
expect-shown CloudWindows/CloudWindowsCanvas/CloudLoadWindow/Panel/Content/Top/CloudData/Rows/TextCloud
expect-shown CloudWindows/CloudWindowsCanvas/CloudLoadWindow/Panel/Content/Bottom/LocalData
screenshot window-restore.png
tap CloudWindows/CloudWindowsCanvas/CloudLoadWindow/Panel/Content/Buttons/CancelButton
wait 0.1
expect-hidden CloudWindows/CloudWindowsCanvas/CloudLoadWindow
