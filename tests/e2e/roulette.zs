# Two spins on a Friday, each adding its sector's prize to the held count,
# with the prize popup, then home; on the next day two spins again.
# Leaving is refused from the start tap until the prize shows.
set-date "2026/04/03 09:00:00"
expect-scene Title
wait 1
tap Canvas/Content/MenuTop/RouletteButton
wait 1.5
expect-scene Roulette
expect-shown Premium//StartTouchPanel
screenshot wheel-weekend.png
tap Premium//StartTouchPanel
back
tap Canvas/Content/BackButton
wait-shown StopButton//StopTouchPanel
back
tap StopButton//StopTouchPanel
wait-shown Canvas/ItemGetPopup 20
expect-scene Roulette
expect-store ItemGetDateByMovieButton text 2026/04/03
expect-store PocessingNumberOfItem1 int 5
screenshot prize.png
tap ItemGetPopup//Close
wait 0.2
expect-hidden Canvas/ItemGetPopup
wait 0.5
tap Premium//StartTouchPanel
wait-shown StopButton//StopTouchPanel
wait 0.4
tap StopButton//StopTouchPanel
wait-shown Canvas/ItemGetPopup 20
expect-store ItemGetDateByPremium text 2026/04/03
expect-store PocessingNumberOfItem2 int 6
expect-hidden Premium//StartTouchPanel
tap ItemGetPopup//Close
wait 1.5
expect-scene Title
# The next day: two spins again.
set-date "2026/04/04 10:00:00"
tap Canvas/Content/MenuTop/RouletteButton
wait 1.5
expect-scene Roulette
tap Premium//StartTouchPanel
wait-shown StopButton//StopTouchPanel
tap StopButton//StopTouchPanel
wait-shown Canvas/ItemGetPopup 20
expect-store ItemGetDateByMovieButton text 2026/04/04
tap ItemGetPopup//Close
wait 0.5
tap Premium//StartTouchPanel
wait-shown StopButton//StopTouchPanel
wait 0.2
tap StopButton//StopTouchPanel
wait-shown Canvas/ItemGetPopup 20
expect-store ItemGetDateByPremium text 2026/04/04
expect-store PocessingNumberOfItem0 int 6
expect-store PocessingNumberOfItem4 int 2
tap ItemGetPopup//Close
wait 1.5
expect-scene Title
