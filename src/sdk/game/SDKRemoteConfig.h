#pragma once

#include <string>

#include "sdk/game/SDKTypes.h"

namespace threefold {

// The defaults of the game's remote keys. A default read as another kind than its own is empty, 0 or false.
class SDKRemoteConfig {
public:
    static std::string DefaultStr(SDKRemoteKey key);
    static int DefaultInt(SDKRemoteKey key);
    static bool DefaultBool(SDKRemoteKey key);
};

}  // namespace threefold
