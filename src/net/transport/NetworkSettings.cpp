/*
 * Registers NetworkSettings with the settings framework under its own type.
 */
#include "net/transport/NetworkSettings.h"

#include "framework/kernel/RegisterSettings.h"

namespace threefold {

REGISTER_SETTINGS(NetworkSettings)

}  // namespace threefold
