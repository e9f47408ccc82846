#include "app/Startup.h"

#include <stdexcept>

#include "data/GameSettings.h"
#include "data/GuideSettings.h"
#include "engine/app/Application.h"
#include "engine/assets/AssetPackage.h"
#include "engine/core/Json.h"
#include "engine/scene/Scenes.h"
#include "sdk/core/SDKSettings.h"
#include "standin/device/Device.h"
#include "standin/device/DeviceSettings.h"
#include "standin/server/ServerContent.h"

namespace threefold {

bool NeedsStandInServer() {
    return BQGame::GetSettings<GameSettings>().FormalServerUrl.empty() ||
           BQGame::GetSettings<SDKSettings>().BaseUrl.empty();
}

std::unique_ptr<standin::StandInServer> StartStandInServer(standin::ServerOptions options) {
    auto content = standin::ServerContent::Load(Application::Current().ContentFolder());
    // Follows Load, so that the values now in force are written over the loaded ones.
    FromJson(ToJson(BQGame::GetSettings<GameSettings>()), content.Settings);
    FromJson(ToJson(BQGame::GetSettings<GuideSettings>()), content.Settings);
    FromJson(ToJson(BQGame::GetSettings<SDKSettings>()), content.Settings);
    FromJson(ToJson(standin::DeviceSettings::Instance()), content.Settings);
    return std::make_unique<standin::StandInServer>(std::move(options), std::move(content));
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
