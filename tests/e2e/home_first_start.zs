# The first start: the screen stays black while the data is set up, then
# shows with every first-start key written (and saved by the quit at the
# end); the sign-in answers, so "Init" stays absent. A return visit plays the
# next title piece, keeps every key and locks taps again for a moment.
expect-scene Title
expect-shown Persistent/FadeManagement/FadeCanvas
wait 0.2
expect-hidden Persistent/FadeManagement/FadeCanvas
expect-text Canvas/Content/TopBar/Version "Ver. 1.0.0"
expect-store Error1 text true
dump-store -
wait 1
screenshot home.png
tap Canvas/Content/MenuTop/RouletteButton
wait 1.5
expect-scene Roulette
tap Canvas/Content/BackButton
wait 1.5
expect-scene Title
wait 0.6
tap Canvas/Content/MenuTop/ItemButton
expect-shown Canvas/ItemWindow
tap ItemWindow//ItemCloseButton
load-scene Title
wait 1.5
expect-scene Title
dump-store -
