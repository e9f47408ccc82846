/*
 * Registers the two mask panels, whose classes are complete in the header.
 */
#include "framework/dialogs/MaskPanels.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(UIPanelAdsMask)
REGISTER_COMPONENT(UIPanelIPadMask)

}  // namespace threefold
