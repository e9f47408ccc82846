#pragma once

#include <map>
#include <optional>
#include <string>

#include "sdk/ads/AdSources.h"
#include "sdk/core/KWSingleton.h"

namespace threefold {

// Keeps interstitials loaded and shows them under the remotely set pacing rules.
class KWInterstitialAd : public KWSingleton<KWInterstitialAd> {
public:
    // Real seconds since start-up at the end of the last advert of any kind; 0 until one has ended.
    float videoStartTime = 0;

    void SetInterstitialCallback();
    void LoadInterstitial();
    bool IsInterstitialReady();
    // The callback runs at the close, or at once when nothing is shown. A type without a rule is never limited.
    void ShowInterstitial(const std::string& position, KWIVADType type, Action onClose);
    void CheckRevenueShowInter();
    // Ends the interstitial on screen, from whichever source: pays a fill, or else runs and clears `closeCallback`.
    void Close(Action& closeCallback);

    void LoadTopOnInterAd();
    bool IsTopOnInterAdReady() { return Sources().IsSecondReady(); }
    void ShowTopOnInterAd() { Sources().ShowSecond(); }
    double GetTopOnAdRevenue() { return Sources().SecondRevenue(); }

    // Counts one opportunity. Gives the reason to skip it, or nothing when it may be shown.
    std::optional<std::string> CanShowInter(KWIVADType type);
    int GetInterRules(int index, const std::string& key) const;
    float GetCurrentTimeInterVal(KWIVADType type) const;

private:
    enum class FirstShow { Allowed, TooSoon, AlreadyMade };

    AdSources Sources();
    bool IsAllowed();
    void SetTopOnCallback();

    std::optional<std::string> CheckIfReachFirstNTimes(KWIVADType type);
    FirstShow IfFirstCheckPlayerPrefs(KWIVADType type);
    bool IsWithinInterval(KWIVADType type) const;
    void SaveCurrentTimeInterVal(KWIVADType type);

    void OnLoaded(const AdRecord& ad);
    void OnLoadFailed(const AdLoadError& error);
    void OnDisplayFailed();
    std::string ShownPosition() const;

    std::optional<AdRecord> interAdInfo;
    std::optional<AdRecord> spareInterAdInfo;
    int m_interRetryAttempt = 0;
    float m_ivStartLoadTime = 0;
    Action m_interCloseCallback;
    std::string mIVPos;
    // Opportunities of each rule group since its last show.
    std::map<int, int> ivsCount;
    std::map<KWIVADType, float> adTypeTimeInterVal;
    KWIVADType currentShowIVADType = KWIVADType::Null;
    bool m_Loaded = false;
};

}  // namespace threefold
