/*
 * Passes a click from Selectable on to the listeners of onClick.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnClicked() { onClick.Invoke(); }

}  // namespace engine
