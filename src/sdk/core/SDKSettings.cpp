/*
 * Registers the SDKSettings type with the framework's settings through its macro.
 */
#include "sdk/core/SDKSettings.h"

#include "framework/kernel/RegisterSettings.h"

namespace threefold {

REGISTER_SETTINGS(SDKSettings)

}  // namespace threefold
