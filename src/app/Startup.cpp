#include "app/Startup.h"

#include <stdexcept>

#include "data/GameSettings.h"
#include "engine/assets/AssetPackage.h"
#include "engine/scene/Scenes.h"
#include "sdk/core/SDKSettings.h"
#include "standin/device/Device.h"

namespace threefold {

bool NeedsStandInServer() {
    return BQGame::GetSettings<GameSettings>().FormalServerUrl.empty() ||
           BQGame::GetSettings<SDKSettings>().BaseUrl.empty();
}

void StartGame(const std::string& standInUrl) {
    if (!AssetPackage::Instance().Open()) throw std::runtime_error("the game's art and sound cannot be read");

    auto& settings = BQGame::GetSettings<GameSettings>();
    if (settings.FormalServerUrl.empty()) settings.FormalServerUrl = standInUrl;
    if (settings.TestServerUrl.empty()) settings.TestServerUrl = settings.FormalServerUrl;
    standin::InstallDevice(standInUrl);

    if (!Scenes::Load("Launcher")) throw std::runtime_error("the game's first scene is missing");
}

}  // namespace threefold
