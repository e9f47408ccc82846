/*
 * Brings the analytics services up in a fixed order and sends game events to the event service,
 * the user service or both. Every TrackEvent overload ends in the dictionary one, which splits
 * into LogOrCacheEvent and Track, and both add the common attributes. Events for the event service
 * wait in m_firebaseCache until mFirebaeActivate is set; a repeating call then drains them one at
 * a time. Track reaches the user service only if the app ID and the server URL are both set. Level
 * events also raise a count in KWAdjustManager and give attribution a chance to start.
 */
#include "sdk/analytics/KWAnalyticsManager.h"

#include <algorithm>
#include <utility>

#include "sdk/analytics/KWAdjustManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/SDKServices.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

// These two set the pace of the drain: three cached events go out at 2, 7 and 12 after
// StartLogCacheEvent, and the call at 17 finds the cache empty and stops.
constexpr float FIRST_CACHE_FLUSH = 2;
constexpr float CACHE_FLUSH_INTERVAL = 5;
#ifdef NDEBUG
constexpr auto ANALYTICS_MODE = IUserAnalytics::Mode::Normal;
#else
constexpr auto ANALYTICS_MODE = IUserAnalytics::Mode::Debug;
#endif

// The user analytics service, or nothing when this build is not configured for it.
IUserAnalytics* UserAnalytics() {
    const auto& params = KWStaticParams::Instance();
    if (!params.TDAppID.empty() && !params.TDServerURL.empty()) return &SDKServices::Get().UserAnalytics;
    KWDebugger::LogDebug("User analytics is not configured");
    return nullptr;
}

// Days since the first opening, 0 as long as none has passed. FIRST_TIME_OPEN_GAME has to be
// stored before this is called, since the day-based values below are counted from it.
int GetIntervalDays() {
    return KWTimeTools::GetDaysBetweenTimestamps(KWTools::GetPlayerPrefsInt(KWTools::FIRST_TIME_OPEN_GAME),
                                                 KWTimeTools::GetCurrentTimestamp());
}

const char* IsNew() {
    return GetIntervalDays() == 0 ? "Y" : "N";
}

// Y once the player has reached that day, with the day of the first opening as day 1. For day 7, 5
// days since the opening give 6 > 5 and so N; 6 days give Y, and it stays Y from then on.
const char* GetAttributeDayValue(int day) {
    return day - 1 > GetIntervalDays() ? "N" : "Y";
}

// login_day counts from 0, unlike the D_ attributes, whose first day is 1.
SDKParams DayProperties() {
    return {{"is_new", IsNew()}, {"login_day", std::to_string(GetIntervalDays())}};
}

SDKParams PlatformProperties() {
    return {{"platform", "android"}, {"platform_os", "android"}, {"platform_channel", "gp"}};
}

// On a shared key the value in first wins: {a: 1} joined with {a: 2, b: 3} gives {a: 1, b: 3}.
// first is taken by value, so the caller's dictionary stays as it was.
SDKParams Joined(SDKParams first, const SDKParams& second) {
    KWExtensions::AddIfNotExists(first, second);
    return first;
}

SDKParams AsTexts(const SDKParams& params) {
    SDKParams texts;
    for (const auto& [key, value] : params) texts[key] = value.Text();
    return texts;
}

std::string WithoutBlanks(std::string name) {
    std::ranges::replace(name, ' ', '_');
    return name;
}

}  // namespace

// The remote fetch is only started here and finishes through callbacks, so the steps after it may
// still run with default configuration values.
void KWAnalyticsManager::InitializeSdk() {
    if (m_isInitialized) return;
    FetchRemoteConfig();
    PrepareDeviceID();
    InitTD();
    InitFacebook();
    m_isInitialized = true;
}

void KWAnalyticsManager::OnApplicationFocus(bool focused) {
    if (focused && m_isInitialized) InitFacebook();
}

void KWAnalyticsManager::PrepareDeviceID() {
    if (const std::string stored = KWTools::GetPlayerPrefsString(KWTools::DEVICE_ID); !stored.empty()) {
        SetSuperProperties({{"device_id", stored}});
        return;
    }
    // Subscribes before asking, so that an answer that comes at once is not missed.
    KWNativeCallback::Instance().mGetDeviceIDCallback += {this, &KWAnalyticsManager::GotDeviceIDCallback};
    KWNativeInterface::Instance().GetDeviceID();
}

// Storing the ID lets the next run take the short path in PrepareDeviceID. If the answer is empty,
// the next run asks again.
void KWAnalyticsManager::GotDeviceIDCallback(const RspGaid& answer) {
    const std::string deviceId = answer.GetDeviceId();
    KWTools::SavePlayerPrefsString(KWTools::DEVICE_ID, deviceId);
    SetSuperProperties({{"device_id", deviceId}});
}

void KWAnalyticsManager::InitTD() {
    IUserAnalytics* service = UserAnalytics();
    // Without a configured service the register time, the public properties, the new-device event
    // and mPurchaseInit are all skipped.
    if (!service) return;
    const auto& params = KWStaticParams::Instance();
    service->Start(params.TDAppID, params.TDServerURL, ANALYTICS_MODE);

    // AddIfNotExists lets the day values and pay_times win over attribution keys of the same name,
    // while device_id is assigned and so replaces an earlier value. On a first run the stored ID
    // may still be empty here, because GotDeviceIDCallback may not have run.
    SDKParams properties = DayProperties();
    properties["pay_times"] = KWTools::GetPlayerPrefsInt(KWTools::PAY_TIME);
    KWExtensions::AddIfNotExists(properties, KWAdjustManager::Properties(KWAdjustManager::SavedAttribution()));
    KWExtensions::AddIfNotExists(properties, PlatformProperties());
    properties["device_id"] = KWTools::GetPlayerPrefsString(KWTools::DEVICE_ID);
    // The flags are combined so that one call covers all three kinds. The properties go in before
    // the events are switched on, or the first automatic events could leave without them.
    constexpr int kinds = IUserAnalytics::AppStart | IUserAnalytics::AppEnd | IUserAnalytics::AppInstall;
    service->SetAutoEventProperties(kinds, properties);
    service->EnableAutoEvents(kinds);

    SetInnerUserRegisterTimeProperties();
    SetInnerPublicProperties();
    SetNewDeviceEvent();
    // The action is swapped for an empty one before it runs, so it cannot run a second time.
    std::exchange(mPurchaseInit, {})();
}

// Sent at each start, and relies on the set-once write to leave the values of the first start in
// place.
void KWAnalyticsManager::SetInnerUserRegisterTimeProperties() {
    UserSetOnce({{"register_time", KWTimeTools::Now()}, {"register_timestamp", KWTimeTools::GetCurrentTimestamp()}});
}

void KWAnalyticsManager::SetInnerPublicProperties() {
    SetSuperProperties(Joined(DayProperties(), PlatformProperties()));
}

void KWAnalyticsManager::SetNewDeviceEvent() {
    SDKServices::Get().UserAnalytics.TrackFirst("new_device", {{"status", 1}});
}

// Called at start and on each return to focus. A service that is already started just gets
// ActivateApp; otherwise it is started, and onStarted makes the first activation itself.
void KWAnalyticsManager::InitFacebook() {
    IAppEvents& service = SDKServices::Get().AppEvents;
    if (service.AppId().empty() || service.ClientToken().empty()) {
        KWDebugger::LogDebug("App events are not configured");
    } else if (service.IsStarted()) {
        service.ActivateApp();
    } else {
        const auto onStarted = [&service] {
            service.ActivateApp();
            service.SetAdvertiserIdCollection(true);
            service.SetAdvertiserTracking(true);
            service.SetAutoLogAppEvents(true);
        };
        service.Start({this, onStarted});
    }
}

void KWAnalyticsManager::SetSuperProperties(const SDKParams& properties) {
    if (auto* service = UserAnalytics()) service->SetSuperProperties(properties);
}

void KWAnalyticsManager::SetUserProperties(const SDKParams& properties, bool setOnce) {
    if (auto* service = UserAnalytics()) setOnce ? service->UserSetOnce(properties) : service->UserSet(properties);
}

void KWAnalyticsManager::UserSetOnce(const SDKParams& properties) {
    SDKServices::Get().UserAnalytics.UserSetOnce(properties);
}

void KWAnalyticsManager::SetUserId(const std::string& userId) {
    if (auto* service = UserAnalytics()) service->Login(userId);
}

void KWAnalyticsManager::SetLogEnable(bool enable) {
    if (auto* service = UserAnalytics()) service->SetLogEnabled(enable);
}

void KWAnalyticsManager::TrackEvent(const std::string& eventName, TrackEventPlatform platform) {
    TrackEvent(eventName, SDKParams{}, platform);
}

void KWAnalyticsManager::TrackEvent(const std::string& eventName, const std::string& key01, const SDKValue& value01,
                                    TrackEventPlatform platform) {
    TrackEvent(eventName, SDKParams{{key01, value01}}, platform);
}

void KWAnalyticsManager::TrackEvent(const std::string& eventName, const std::string& key01, const SDKValue& value01,
                                    const std::string& key02, const SDKValue& value02, TrackEventPlatform platform) {
    TrackEvent(eventName, SDKParams{{key01, value01}, {key02, value02}}, platform);
}

// Blanks are replaced here for the event service alone, so "Level 1 Start" becomes
// "Level_1_Start". Track does the same for its own name because it can also be called directly.
void KWAnalyticsManager::TrackEvent(const std::string& eventName, const SDKParams& eventDic,
                                    TrackEventPlatform platform) {
    using enum TrackEventPlatform;
    if (platform == All || platform == Firebase) LogOrCacheEvent(WithoutBlanks(eventName), eventDic);
    if (platform == All || platform == TD) Track(eventName, eventDic);
}

void KWAnalyticsManager::LogEvent(const std::string& name, const SDKParams& params) {
    SDKServices::Get().EventAnalytics.LogEvent(name, params);
}

void KWAnalyticsManager::LogOrCacheEvent(const std::string& name, const SDKParams& params) {
    if (KWOtherConfigs::IsDebugLog()) {
        KWDebugger::LogDebug("Firebase trackEvent eventName:{0} para:{1}", name, ConvertDictionaryToString(params));
    }
    // Joined and turned into text before caching, so a cached event keeps the values of the moment
    // it happened. The caller's own keys win over the common ones.
    SDKParams texts = AsTexts(Joined(params, GetCommonAttribute()));
    // A later event with a cached name is dropped, not merged: Level_Enter for levels 1 and 2
    // before activation leaves only the entry for level 1.
    if (mFirebaeActivate) {
        LogEvent(name, texts);
    } else if (!m_firebaseCache.contains(name)) {
        m_firebaseCache[name] = std::move(texts);
    }
}

void KWAnalyticsManager::Track(const std::string& eventName, const SDKParams& params) {
    const std::string name = WithoutBlanks(eventName);
    if (KWOtherConfigs::IsDebugLog()) {
        KWDebugger::LogDebug("TalkingData trackEvent eventName :{0} para:{1}", name, ConvertDictionaryToString(params));
    }
    // Values keep their types here, unlike in LogOrCacheEvent.
    if (auto* service = UserAnalytics()) service->Track(name, Joined(params, GetCommonAttribute()));
}

// Gives {} for no entries, and {"a":"1","b":"2"} for a = 1 and b = 2, with numbers quoted too.
// Values pass through KWDebugger::Masked first, so the text can differ from what is sent.
std::string KWAnalyticsManager::ConvertDictionaryToString(const SDKParams& params) {
    std::string text = "{";
    for (const auto& [key, value] : KWDebugger::Masked(params)) {
        // The opening brace alone makes the length 1, so a longer text already holds an entry and
        // needs a comma.
        if (text.size() > 1) text += ',';
        text += Format(R"("{0}":"{1}")", key, value.Text());
    }
    return text + '}';
}

void KWAnalyticsManager::StartLogCacheEvent() {
    InvokeRepeating(&KWAnalyticsManager::LogFirebaseCacheEvent, FIRST_CACHE_FLUSH, CACHE_FLUSH_INTERVAL);
}

// Stopping on an empty cache is final, because LogOrCacheEvent adds nothing once mFirebaeActivate
// is set.
void KWAnalyticsManager::LogFirebaseCacheEvent() {
    if (m_firebaseCache.empty()) {
        CancelInvoke(&KWAnalyticsManager::LogFirebaseCacheEvent);
        return;
    }
    // The binding copies the entry; a reference would dangle after the erase.
    const auto [name, params] = *m_firebaseCache.begin();
    m_firebaseCache.erase(name);
    LogEvent(name, params);
}

const SDKParams& KWAnalyticsManager::GetCommonAttribute() {
    // Any entry counts as filled, and that ends the nested call: an AddGroup value read below is
    // tracked as an event, which returns here and gets is_new and the D_ entries gathered so far.
    if (!commonAttributeDic.empty()) return commonAttributeDic;

    // Filled in place: reading the group can itself track an event, which comes back here.
    commonAttributeDic["is_new"] = IsNew();
    // One day after the first opening D_2 is Y, while D_3 and the later ones are still N.
    for (int day : {2, 3, 7, 15, 30, 45, 60}) commonAttributeDic[Format("D_{0}", day)] = GetAttributeDayValue(day);
    const std::string group = GetRemoteConfigStr("AddGroup", "");
    commonAttributeDic["Group"] = group;
    commonAttributeDic["sdk_version"] = KWNativeInterface::SDKVersion;
    return commonAttributeDic;
}

// The count goes up first, so that a start rule that depends on it already sees this level when
// TrackLevel calls InitAdjust.
void KWAnalyticsManager::LevelEnter(const std::string& level, const SDKParams& extraInfos) {
    KWAdjustManager::Instance().CountLevelStart();
    TrackLevel("Level_Enter", KWAdjustEvent::Level_Enter, level, extraInfos);
}

// The event is named after the result, so each outcome is tracked as an event of its own.
void KWAnalyticsManager::LevelEnd(const std::string& level, StageResult result, const SDKParams& extraInfos) {
    KWAdjustManager::Instance().CountLevelEnd();
    TrackLevel(EnumName(result), KWAdjustEvent::Level_End, level, extraInfos);
}

void KWAnalyticsManager::TrackLevel(const std::string& event, KWAdjustEvent kind, const std::string& level,
                                    SDKParams extraInfos) {
    // Attribution gets its chance to start before the event, so the level that meets the rule can
    // itself be reported.
    InitAdjust();
    ADJTrackEvent("", kind);
    // Replaces a Level entry the caller may have put in; extraInfos is a copy, so the caller's
    // dictionary does not change.
    extraInfos["Level"] = level;
    TrackEvent(event, extraInfos);
}

void KWAnalyticsManager::LogRewardBtnShow(KWRVPositionName position) {
    LogRewardBtnShow(EnumName(position));
}

void KWAnalyticsManager::LogRewardBtnShow(const std::string& position) {
    TrackEvent(KW_RV_Button_Show, KW_Position, position);
}

void KWAnalyticsManager::LogRewardBtnClick(const std::string& position) {
    TrackEvent(KW_RV_Button_Click, KW_Position, position);
}

void KWAnalyticsManager::InitAdjust() {
    KWAdjustManager::Instance().InitAdjust();
}

void KWAnalyticsManager::ADJTrackEvent(const std::string& adjEvent, KWAdjustEvent kwEvent) {
    KWAdjustManager::Instance().ADJTrackEvent(adjEvent, kwEvent);
}

// The stored "1" lets RV_Show_Time go out only once. The threshold has to equal times exactly:
// with a remote text of 5 the call with 5 sends the event, and with no readable number the call
// with 2 does.
void KWAnalyticsManager::ADJRVShowTimeEvent(int times) {
    constexpr int DEFAULT_MILESTONE = 2;
    if (KWTools::GetPlayerPrefsString(KW_RV_Show_Time) == "1") return;
    const std::string milestone = KWAdjustManager::Instance().HandleKWADJTrackEvent(KWAdjustEvent::X_RV);
    if (ParseNumber<int>(milestone).value_or(DEFAULT_MILESTONE) != times) return;
    ADJTrackEvent("", KWAdjustEvent::RV_Show_Time);
    KWTools::SavePlayerPrefsString(KW_RV_Show_Time, "1");
}

}  // namespace threefold
