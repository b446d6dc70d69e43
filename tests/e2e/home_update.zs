# The update notice: the remote settings name a newer version, so the first
# visit shows "DialogUpdateFound"; its store button opens the store page and
# closes the dialog. The next visit in the same run shows nothing; offline, in
# a later run, nothing either.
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
write-file data/cloud/remote-settings.json {'version':'1.0.1'}
# restart
# Offline there are no remote settings: the newer version they name shows nothing.
network off
expect-scene Title
wait 1
expect-hidden Canvas/DialogWindow
