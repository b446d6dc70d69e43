# Sharing from the title: a capture that fails hands nothing over and gives
# nothing; a share that works is in the outbox with its picture and counts;
# the first of the day brings one item, the second only counts; a tap while
# a share runs is ignored.
expect-scene Title
service capture fail
tap Canvas/Content/MenuRow/ShareButton
wait 1.5
expect-store ItemGetDateBySNSShare text ""
service capture ok
tap Canvas/Content/MenuRow/ShareButton
tap Canvas/Content/MenuRow/ShareButton
wait 1.6
expect-file data/outbox/share-000001/share.json
expect-file data/outbox/share-000001/image.png
expect-file data/capturedImage.png
expect-store ShareCount int 1
expect-store ItemGetDateBySNSShare text 2026/04/01
expect-shown Canvas/ItemGetPopup
tap Canvas/ItemGetPopup/Panel/Content/Close
wait 0.2
tap Canvas/Content/MenuRow/ShareButton
wait 1.6
expect-file data/outbox/share-000002/share.json
expect-store ShareCount int 2
expect-hidden Canvas/ItemGetPopup
dump-store store.tsv
