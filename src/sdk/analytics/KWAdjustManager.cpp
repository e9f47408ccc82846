#include "sdk/analytics/KWAdjustManager.h"

#include <utility>

#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKJson.h"
#include "sdk/core/SDKServices.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

constexpr auto ADJUST_INITIALIZED = "Adjust_Initialized";
constexpr auto INITIALIZED = "Initialized";
constexpr auto ADJUST_EVENT = "Adjust_Event";
constexpr auto LEVEL_START_NUM = "levelStartNum";
constexpr auto LEVEL_END_NUM = "levelEndNum";
constexpr auto PLAY_TIME_RULE = "12";

constexpr int DEFAULT_PLAY_SECONDS = 60;
constexpr float PLAY_TIME_CHECK_INTERVAL = 3;
constexpr int MAX_POLLS = 58;

constexpr std::pair<const char*, std::string Attribution::*> SAVED_FIELDS[] = {
    {KW_ADJUST_NETWORK, &Attribution::Network},
    {KW_ADJUST_CAMPAIGN, &Attribution::Campaign},
    {KW_ADJUST_ADGROUP, &Attribution::Adgroup},
    {KW_ADJUST_CREATIVE, &Attribution::Creative},
};

KWAnalyticsManager& Analytics() {
    return KWAnalyticsManager::Instance();
}

IAttribution& Service() {
    return SDKServices::Get().Attribution;
}

// The remote object of event tokens and thresholds, by field name.
class AdjOnlineEvents {
public:
    AdjOnlineEvents() : mText(Analytics().GetRemoteConfigStr(ADJUST_EVENT, "")), mFields(JsonOrNull(mText)) {}

    bool IsMalformed() const { return !mText.empty() && !mFields.is_object(); }
    std::string Field(const std::string& name) const { return TextOf(mFields, name); }

private:
    std::string mText;
    Json mFields;
};

// "1" for about the remote share of users; a share that is not a number counts as the default.
const char* DrawConsent(const char* key) {
    const int draw = KWTools::GetRandomInt();
    return ParseNumber<int>(Analytics().GetRemoteConfigStr(key, "100")).value_or(100) < draw ? "0" : "1";
}

void ReportUserSource(const std::string& network) {
    KWSDKManager::Instance().OnUserSourceListenerCallback(KWAdjustManager::isOrganic(network), network);
}

}  // namespace

void KWAdjustManager::CountLevelStart() {
    KWTools::CountUp(LEVEL_START_NUM);
}

void KWAdjustManager::CountLevelEnd() {
    KWTools::CountUp(LEVEL_END_NUM);
}

int KWAdjustManager::levelStartNum() const {
    return KWTools::GetPlayerPrefsInt(LEVEL_START_NUM);
}

int KWAdjustManager::levelEndNum() const {
    return KWTools::GetPlayerPrefsInt(LEVEL_END_NUM);
}

int KWAdjustManager::rvShowedCounts() const {
    return KWTools::GetPlayerPrefsInt(KWTools::REWARD_PLAY_COUNT);
}

int KWAdjustManager::ivShowedCounts() const {
    return KWTools::GetPlayerPrefsInt(KWTools::INTER_PLAY_COUNT);
}

bool KWAdjustManager::isOrganic(const std::string& network) {
    return network.empty() || network == "Organic" || network == "Untrusted Devices";
}

Attribution KWAdjustManager::SavedAttribution() {
    Attribution saved;
    for (const auto& [key, field] : SAVED_FIELDS) saved.*field = KWEasySaveManager::Instance().LoadSimpleData(key, "");
    return saved;
}

SDKParams KWAdjustManager::Properties(const Attribution& attribution) {
    return {{"ad_network", attribution.Network},
            {"campaign", attribution.Campaign},
            {"adgroup", attribution.Adgroup},
            {"creative", attribution.Creative}};
}

Attribution KWAdjustManager::GetAttributionInfo() const {
    return Service().CurrentAttribution();
}

void KWAdjustManager::InitAdjust() {
    if (KWTools::GetPlayerPrefsString(ADJUST_INITIALIZED) == INITIALIZED) {
        InnerInitAdjust();
        return;
    }
    if (Analytics().GetRemoteConfigStr(Adjust_Get_Key, "") != "1") return;

    AdjInitType = Analytics().GetRemoteConfigStr(Initialization_Key, KWStaticParams::Instance().Initialization);
    if (AdjInitType == PLAY_TIME_RULE) {
        InvokeRepeating(&KWAdjustManager::CheckPlayTimeRule, 0, PLAY_TIME_CHECK_INTERVAL);
    } else if (IsStartRuleMet()) {
        InnerInitAdjust();
    }
}

bool KWAdjustManager::IsStartRuleMet() const {
    if (AdjInitType == "0") return true;
    if (AdjInitType == "2")
        return levelStartNum() >= Analytics().GetRemoteConfigInt(ANALYTICS_INIT_LEVEL_START_NUM_KEY, 1);
    if (AdjInitType == "3") return ivShowedCounts() > 0 || rvShowedCounts() > 0;
    if (AdjInitType == "8") return levelEndNum() > 0;
    if (AdjInitType == "9") return !KWTools::GetPlayerPrefsString(KWTools::USER_ID).empty();
    if (AdjInitType == "11") return rvShowedCounts() > 0;
    return false;
}

void KWAdjustManager::CheckPlayTimeRule() {
    if (ComputePlayTime() < Analytics().GetRemoteConfigInt(Adjust_Time_Key, DEFAULT_PLAY_SECONDS)) return;
    CancelInvoke(&KWAdjustManager::CheckPlayTimeRule);
    InnerInitAdjust();
}

void KWAdjustManager::InnerInitAdjust() {
    const auto& params = KWStaticParams::Instance();
    if (params.AdjustToken.empty()) {
        KWDebugger::LogError("The attribution app token is empty");
        return;
    }
    if (m_init) return;

    Service().AddGlobalCallbackParameter("ta_distinct_id", SDKServices::Get().UserAnalytics.DistinctId());
    Service().AddGlobalCallbackParameter("ta_account_id", params.TDAppID);
    SendConsent();

    IAttribution::Config config{
        .AppToken = params.AdjustToken, .Production = true, .VerboseLog = true, .OnAttribution = {}};
    if (const Attribution saved = SavedAttribution(); saved.Network.empty()) {
        config.OnAttribution = {this, &KWAdjustManager::attributionChangedDelegate};
    } else {
        ReportUserSource(saved.Network);
        Publish(saved);
    }
    Service().Start(std::move(config));
    start_time = KWTimeTools::RealtimeSinceStartup();

    Analytics().TrackEvent(KW_Adjust_init);
    KWTools::SavePlayerPrefsString(ADJUST_INITIALIZED, INITIALIZED);
    m_init = true;
    InvokeRepeating(&KWAdjustManager::StartXSecond, 0, PLAY_TIME_CHECK_INTERVAL);
    UserGroupEvent();
}

void KWAdjustManager::SendConsent() {
    Service().ShareWithPartner("google_dma", {{"eea", KWTools::IsUserFromEUCountry() ? "1" : "0"},
                                              {KW_AD_PERSONALIZATION, DrawConsent(KW_AD_PERSONALIZATION)},
                                              {KW_AD_USER_DATA, DrawConsent(KW_AD_USER_DATA)}});
}

void KWAdjustManager::UserGroupEvent() {
    const std::string group = Analytics().GetRemoteConfigStr("UserGroup", "");
    if (!group.empty()) ADJTrackEvent(AdjOnlineEvents().Field("UserGroup_" + group), KWAdjustEvent::None);
}

std::string KWAdjustManager::HandleKWADJTrackEvent(KWAdjustEvent kwEvent) const {
    const AdjOnlineEvents events;
    if (events.IsMalformed()) KWDebugger::LogError("Adjust event not json value");
    return kwEvent == KWAdjustEvent::None ? "" : events.Field(EnumName(kwEvent));
}

void KWAdjustManager::ADJTrackEvent(const std::string& adjEvent, KWAdjustEvent kwEvent) {
    if (!m_init) return;
    const std::string token = kwEvent == KWAdjustEvent::None ? adjEvent : HandleKWADJTrackEvent(kwEvent);
    if (!token.empty()) Service().TrackEvent(token);
}

int KWAdjustManager::ComputePlayTime() {
    appPlayedTime = KWTools::GetPlayerPrefsInt(KWTools::APP_PLAY_TIME);
    if (!mInBackground) {
        appPlayedTime += static_cast<int>(KWTimeTools::GetCurrentTimestamp() -
                                          KWTools::GetPlayerPrefsInt(KWTools::APP_TIME_OPEN_GAME));
    }
    return appPlayedTime;
}

void KWAdjustManager::StartXSecond() {
    const int played = ComputePlayTime();
    if (ParseNumber<int>(HandleKWADJTrackEvent(KWAdjustEvent::X_Second)).value_or(DEFAULT_PLAY_SECONDS) >= played)
        return;
    CancelInvoke(&KWAdjustManager::StartXSecond);
    ADJTrackEvent("", KWAdjustEvent::Game_Time);
}

void KWAdjustManager::EndStretchOfPlay() {
    if (!KWTools::HasKey(KWTools::APP_TIME_OPEN_GAME)) return;
    KWTools::SavePlayerPrefsInt(KWTools::APP_PLAY_TIME, ComputePlayTime());
    mInBackground = true;
}

void KWAdjustManager::OnApplicationFocus(bool focused) {
    if (!focused) {
        EndStretchOfPlay();
    } else if (std::exchange(mInBackground, false)) {
        KWTools::SaveTimestamp(KWTools::APP_TIME_OPEN_GAME);
    }
}

void KWAdjustManager::OnApplicationQuit() {
    EndStretchOfPlay();
}

void KWAdjustManager::attributionChangedDelegate(const Attribution& attribution) {
    if (std::exchange(m_start, true)) return;
    callbackNetwork = attribution.Network;
    if (!isOrganic(callbackNetwork)) {
        Conclude(attribution, true);
        return;
    }
    // A paid install is often first reported as organic and corrected within a minute.
    InvokeRepeating(&KWAdjustManager::CallGetAttribution, 0, 1);
    Analytics().TrackEvent(KW_Adjust_Check_Start);
}

void KWAdjustManager::CallGetAttribution() {
    Analytics().TrackEvent(KW_Adjust_Try_GetInfo);
    ++callGetTimes;
    const Attribution current = GetAttributionInfo();
    const bool changed = current.Network != callbackNetwork;
    if (!changed && callGetTimes < MAX_POLLS) return;
    CancelInvoke(&KWAdjustManager::CallGetAttribution);
    Conclude(current, changed);
}

void KWAdjustManager::Conclude(const Attribution& attribution, bool promoted) {
    ReportUserSource(attribution.Network);

    const SDKParams passTime{{KW_Adjust_Pass_Time, static_cast<int>(KWTimeTools::RealtimeSinceStartup() - start_time)}};
    Analytics().TrackEvent(KW_Adjust_Get_Time, passTime);
    Analytics().TrackEvent(KW_Adjust_Get_Time_X + attribution.Network, passTime);
    if (promoted) Analytics().TrackEvent(KW_Adjust_Get_Promote, passTime);
    Analytics().TrackEvent(KW_Adjust_Get_Success, passTime);
    Publish(attribution);

    for (const auto& [key, field] : SAVED_FIELDS) KWEasySaveManager::Instance().SaveSimpleData(key, attribution.*field);
}

void KWAdjustManager::Publish(const Attribution& attribution) {
    Analytics().SetSuperProperties(Properties(attribution));
    Analytics().SetUserProperties({{"ad_network", attribution.Network}, {"campaign", attribution.Campaign}}, true);
}

}  // namespace threefold
