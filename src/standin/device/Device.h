#pragma once

#include <string>

#include "standin/device/DeviceSettings.h"
#include "standin/device/LocalAds.h"
#include "standin/device/LocalAnalytics.h"
#include "standin/device/LocalPhone.h"
#include "standin/device/LocalStore.h"

namespace threefold::standin {

// A phone with all the services that the SDK calls, none of which leaves this machine. Each data folder is a device
// of its own.
class Device : public DeviceBase {
public:
    LocalPhone Phone{*this};
    LocalSignIn SignIn{*this};
    LocalMediation Mediation{*this};
    LocalSecondNetwork SecondNetwork{*this};
    LocalRemoteConfig RemoteConfig{*this};
    LocalEventAnalytics EventAnalytics{*this};
    LocalUserAnalytics UserAnalytics{*this};
    LocalAppEvents AppEvents{*this};
    LocalAttribution Attribution{*this};
    LocalStore Store{*this};
};

// Puts the running application's device behind the SDK; once for each application, before its first scene.
// `backEndUrl` is the stand-in server's HTTP origin, which serves unless the SDK's settings name another.
Device& InstallDevice(const std::string& backEndUrl);

}  // namespace threefold::standin
