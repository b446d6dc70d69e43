# The update notice: the remote settings name a newer version, so the first
# visit shows "DialogUpdateFound"; its store button opens the store page and
# closes the dialog. The next visit in the same run shows nothing.
expect-scene Title
write-file data/cloud/remote-settings.json {'version':'1.0.1'}
load-scene Title
wait 1
expect-shown Canvas/DialogWindow/Panel/Body/DialogMessages/DialogUpdateFound
expect-shown Canvas/DialogWindow/Panel/Body/Buttons/UpdateCloseButton
expect-hidden Canvas/DialogWindow/Panel/Body/Buttons/OkButton
screenshot home-update.png
tap Canvas/DialogWindow/Panel/Body/Buttons/UpdateCloseButton/Open
expect-hidden Canvas/DialogWindow
load-scene Title
wait 1.5
expect-hidden Canvas/DialogWindow
write-file data/cloud/remote-settings.json {'version':'1..2'}
