# The gallery at the highest rank: the panels of full achievements lift a
# second after the scene starts and are stored at once; a back press during
# a swipe does nothing, the first after it goes home, a second does nothing.
# Then a lower rank shows its whole picture without animation.
expect-scene Title
wait 0.5
tap Canvas/Content/MenuTop/IllustrationButton
wait 1.2
expect-scene Illustration
expect-text Header//Rank "ランク 2"
screenshot gallery-covered.png
expect-store No2_illust text false
wait 0.5
expect-store No2_illust text true
expect-store No14_illust text true
expect-store No6_illust text false
wait 1
screenshot gallery-half.png
press Canvas/Content/Frame/Picture
drag -300 0
back
wait 1
expect-scene Illustration
release
back
back
wait 1.5
expect-scene Title
store-set AchievementMaxNumber int 3
tap Canvas/Content/MenuTop/IllustrationButton
wait 1.2
expect-scene Illustration
wait 1.5
screenshot gallery-whole.png
expect-store No6_illust text false
tap Canvas/Content/Back
wait 1.5
expect-scene Title
