/*
 * Registers the battle's tuning values with the settings framework.
 */
#include "battle/BattleSettings.h"

#include "framework/kernel/RegisterSettings.h"

namespace threefold {

REGISTER_SETTINGS(BattleSettings)

}  // namespace threefold
