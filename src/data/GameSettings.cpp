/*
 * Registers two settings types and settles two switches with the help of the SDK's remote
 * configuration.
 */
#include "data/GameSettings.h"

#include "data/GuideSettings.h"
#include "framework/kernel/RegisterSettings.h"
#include "sdk/game/SDKManager.h"

namespace threefold {

REGISTER_SETTINGS(GameSettings)
REGISTER_SETTINGS(GuideSettings)

bool GameSettings::IsTestVer() const {
    return IsDebug || AppVersion == SDKManager::Instance().GetConfigStr(SDKRemoteKey::TestVer);
}

bool GameSettings::IsIAPOn() const {
    SDKManager& sdk = SDKManager::Instance();
    // Only iOS asks the remote switch; other platforms have purchases on.
    return !sdk.IsIos() || sdk.GetConfigBool(SDKRemoteKey::IsIAPOn);
}

}  // namespace threefold
