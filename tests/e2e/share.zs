# Sharing from the record window: a capture that fails hands nothing over
# and gives nothing; a share that works is in the outbox with its picture and
# counts; the first of the day brings one item, whose popup waits until the
# record window closes; the second only counts; a tap while a share runs is
# ignored.
expect-scene Title
wait 1
tap Canvas/Content/RecordPanel
wait 0.2
expect-shown Canvas/ResultWindow
service capture fail
tap ResultWindow//Twitter
wait 1.5
expect-store ItemGetDateBySNSShare text ""
service capture ok
tap ResultWindow//Twitter
tap ResultWindow//Twitter
wait 1.6
expect-file data/outbox/share-000001/share.json
expect-file data/outbox/share-000001/image.png
expect-file data/capturedImage.png
expect-store ShareCount int 1
expect-store ItemGetDateBySNSShare text 2026/04/01
expect-hidden Canvas/ItemGetPopup
tap ResultWindow//CloseButton
wait 0.7
expect-shown Canvas/ItemGetPopup
screenshot item_get_popup.png
tap ItemGetPopup//Close
wait 0.2
tap Canvas/Content/RecordPanel
wait 0.2
tap ResultWindow//Twitter
wait 1.6
expect-file data/outbox/share-000002/share.json
expect-store ShareCount int 2
tap ResultWindow//CloseButton
wait 0.7
expect-hidden Canvas/ItemGetPopup
dump-store store.tsv
