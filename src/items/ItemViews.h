#pragma once
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/View.h"

namespace zanbel::itemviews {

using engine::layout::Decl;

// The item window over the whole screen (hidden): six rows in type order,
// its close button and its confirmation popup, wired to an ItemWindow on the
// element's own node. `close` is bound to the close button.
Decl ItemWindowDecl(engine::Handle<engine::Button>& close);

// The item-got popup over the whole screen (hidden), an ItemGetPopup on the
// element's own node; `close` is bound to its OK button, which the screen wires.
Decl ItemGetPopupDecl(engine::Handle<engine::Button>& close);

// One prize plate of the wheel, an ItemInfoPanel on the element's own node:
// the sector plate, the shadowed icon and "×N" for more than one piece.
Decl SectorPanelDecl(std::string name, float size);

}  // namespace zanbel::itemviews
