#pragma once

#include <string>

#include "framework/kernel/Settings.h"

namespace threefold::standin {

// How the stand-ins of the phone and its services behave. They are read at every use, so a test may change them as it
// goes, and a player with `--set DeviceSettings.SignInPlayer=alice`.
struct DeviceSettings : ConfigBase<DeviceSettings> {
    // Who is signed in to the platform. With nobody, signing in fails and the player stays a guest.
    std::string SignInPlayer;
    bool GameServicesAvailable = true;

    float AdSeconds = 5;
    double AdRevenue = 0.01;
    double SecondNetworkRevenue = 0.008;
    bool AdLoadFails = false;
    bool AdDisplayFails = false;

    bool StoreAvailable = true;
    // The store signs each purchase token with it, and the stand-in back end verifies only what it signed.
    std::string StoreKey;
    bool RemoteConfigFails = false;
    std::string AttributionNetwork = "Organic";
};
BOOST_DESCRIBE_STRUCT(DeviceSettings, (),
                      (SignInPlayer, GameServicesAvailable, AdSeconds, AdRevenue, SecondNetworkRevenue, AdLoadFails,
                       AdDisplayFails, StoreAvailable, StoreKey, RemoteConfigFails, AttributionNetwork))

}  // namespace threefold::standin
