# The item window: "no" changes nothing, "yes" uses one item for three plays;
# an item held none of cannot be used.
expect-scene Title
wait 1
tap Canvas/Content/MenuTop/ItemButton
wait 0.2
expect-shown Canvas/ItemWindow
expect-shown ItemWindow//Item0/Content/Info/Numbers/Pocessing/Digit0
tap ItemWindow//Item1/Content/UseButton
wait 0.2
expect-shown Canvas/ItemWindow/ItemUsePopup
tap ItemWindow//No
wait 0.2
expect-hidden Canvas/ItemWindow/ItemUsePopup
tap ItemWindow//Item0/Content/UseButton
wait 0.2
screenshot use-popup.png
tap ItemWindow//Yes
wait 0.2
expect-hidden Canvas/ItemWindow/ItemUsePopup
expect-store PocessingNumberOfItem0 int 2
expect-store RemainingPlayNumberOfItem0 int 3
expect-store UsedDecreaseDifficultyItemCount int 1
screenshot item-window.png
tap ItemWindow//Item3/Content/UseButton
wait 0.2
expect-hidden Canvas/ItemWindow/ItemUsePopup
tap ItemWindow//ItemCloseButton
wait 0.2
expect-hidden Canvas/ItemWindow
