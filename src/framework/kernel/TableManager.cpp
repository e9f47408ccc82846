/*
 * Registers the table module and its settings types, and translates a sheet's column type into its
 * script name.
 */
#include "framework/kernel/TableManager.h"

#include <algorithm>

#include "engine/scene/ComponentClass.h"
#include "framework/kernel/RegisterSettings.h"

namespace threefold {

REGISTER_COMPONENT(TableManager)
REGISTER_SETTINGS(TableConfig)
REGISTER_SETTINGS(TableSettings)

std::string TableConfig::GetScriptName(const std::string& typeName) const {
    // The first match wins; a type without a mapper keeps its name.
    const auto mapper = std::ranges::find(MapperList, typeName, &TableTypeMapper::TypeName);
    return mapper == MapperList.end() ? typeName : mapper->TypeInScript;
}

}  // namespace threefold
