#pragma once

#include "sdk/account/IPlayerSignIn.h"
#include "sdk/ads/AdServices.h"
#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/core/IPhoneSide.h"
#include "sdk/purchase/IStore.h"

namespace threefold {

// Everything outside the game that the SDK calls. Whoever starts the application says what stands behind them.
struct SDKServices {
    IPhoneSide& Phone;
    IPlayerSignIn& SignIn;
    IAdMediation& Mediation;
    ISecondAdNetwork& SecondNetwork;
    IRemoteConfig& RemoteConfig;
    IEventAnalytics& EventAnalytics;
    IUserAnalytics& UserAnalytics;
    IAppEvents& AppEvents;
    IAttribution& Attribution;
    IStore& Store;

    // Before the SDK is first used. The services must last as long as the application.
    static void Install(const SDKServices& services);
    // Throws when none have been installed.
    static const SDKServices& Get();
};

}  // namespace threefold
