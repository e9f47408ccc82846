/*
 * Enrols CodeManager as a component; its methods live in the header.
 */
#include "framework/kernel/CodeManager.h"

#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(CodeManager)

}  // namespace threefold
