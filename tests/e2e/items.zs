# The item window: "no" changes nothing, "yes" uses one item for three plays;
# an item held none of cannot be used.
expect-scene Title
tap Canvas/Content/MenuRow/ItemButton
wait 0.2
expect-shown Canvas/ItemWindow
expect-shown Canvas/ItemWindow/Panel/Content/Rows/Item0/Content/Info/Numbers/Pocessing/Digit0
tap Canvas/ItemWindow/Panel/Content/Rows/Item1/Content/UseButton
wait 0.2
expect-shown Canvas/ItemWindow/ItemUsePopup
tap Canvas/ItemWindow/ItemUsePopup/Panel/Content/Answers/No
wait 0.2
expect-hidden Canvas/ItemWindow/ItemUsePopup
tap Canvas/ItemWindow/Panel/Content/Rows/Item0/Content/UseButton
wait 0.2
screenshot use-popup.png
tap Canvas/ItemWindow/ItemUsePopup/Panel/Content/Answers/Yes
wait 0.2
expect-hidden Canvas/ItemWindow/ItemUsePopup
expect-store PocessingNumberOfItem0 int 2
expect-store RemainingPlayNumberOfItem0 int 3
expect-store UsedDecreaseDifficultyItemCount int 1
screenshot item-window.png
tap Canvas/ItemWindow/Panel/Content/Rows/Item3/Content/UseButton
wait 0.2
expect-hidden Canvas/ItemWindow/ItemUsePopup
tap Canvas/ItemWindow/Panel/Content/ItemCloseButton
wait 0.2
expect-hidden Canvas/ItemWindow
