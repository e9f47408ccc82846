#pragma once

#include <string>

#include "sdk/analytics/AnalyticsServices.h"
#include "sdk/analytics/AnalyticsTypes.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

// Runs the install-attribution service, which starts only once a remotely chosen rule is met.
class KWAdjustManager : public KWSingleton<KWAdjustManager> {
public:
    // Starts the service when its rule holds; meant to be called whenever that may have changed.
    void InitAdjust();
    void ADJTrackEvent(const std::string& adjEvent, KWAdjustEvent kwEvent);
    // The kind's field of the remote event object: a token, or for the two X_ kinds a threshold.
    std::string HandleKWADJTrackEvent(KWAdjustEvent kwEvent) const;

    void attributionChangedDelegate(const Attribution& attribution);
    Attribution GetAttributionInfo() const;
    void GetNativeAttribution(const std::string&) {}

    void CountLevelStart();
    void CountLevelEnd();
    int levelStartNum() const;
    int levelEndNum() const;
    int rvShowedCounts() const;
    int ivShowedCounts() const;

    static bool isOrganic(const std::string& network);
    static Attribution SavedAttribution();
    // The attribution under the keys that analytics and the back end know it by.
    static SDKParams Properties(const Attribution& attribution);

protected:
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

private:
    static constexpr auto Adjust_Get_Key = "Adjust_Get";
    static constexpr auto Initialization_Key = "Initialization";
    static constexpr auto ANALYTICS_INIT_LEVEL_START_NUM_KEY = "ANALYTICS_INIT_LEVEL_START_NUM";
    static constexpr auto Adjust_Time_Key = "Adjust_Time";

    bool IsStartRuleMet() const;
    void CheckPlayTimeRule();
    void InnerInitAdjust();
    void SendConsent();
    void UserGroupEvent();

    int ComputePlayTime();
    void StartXSecond();
    void EndStretchOfPlay();

    void CallGetAttribution();
    void Conclude(const Attribution& attribution, bool promoted);
    void Publish(const Attribution& attribution);

    std::string callbackNetwork;
    int callGetTimes = 0;
    float start_time = 0;
    bool m_init = false;
    int appPlayedTime = 0;
    std::string AdjInitType;
    bool m_start = false;
    bool mInBackground = false;
};

}  // namespace threefold
