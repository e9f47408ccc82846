#pragma once

#include <memory>
#include <string>

#include "standin/server/StandInServer.h"

namespace threefold {

// Whether the settings leave the game server or the SDK's back end to the stand-in server.
bool NeedsStandInServer();

// Starts the stand-in server on the running application's content and settings, so that an override reaches both sides.
std::unique_ptr<standin::StandInServer> StartStandInServer(standin::ServerOptions options);

// Starts the game in the running application: puts the stand-ins behind the SDK, points every address that the
// settings leave empty at the stand-in server, and shows the launcher. Throws, with one clear line, when it cannot.
void StartGame(const std::string& standInUrl);

}  // namespace threefold
