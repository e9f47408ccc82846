/*
 * Expands DEFINE_STORAGE once for SettingData, whose accessors are all inline.
 */
#include "data/SettingData.h"

#include "framework/kernel/DefineStorage.h"

namespace threefold {

DEFINE_STORAGE(SettingData)

}  // namespace threefold
