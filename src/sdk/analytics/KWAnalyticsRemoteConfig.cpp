/*
 * Fetches the remote values at start and hands them out by key. FetchRemoteConfig, FetchComplete
 * and OnRemoteConfigActivated form a chain of callbacks, where a failed check or fetch reports
 * false and ends the chain. The getters all go through UseRemoteText, which also reports a value
 * it finds as an event. Each read leaves an entry in the debug menu's OnlineDic that tells a
 * remote value from a default.
 */
#include "sdk/ads/KWAdsManager.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWDebugger.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWSDKManager.h"
#include "sdk/core/KWTools.h"
#include "sdk/core/MainThreadDispatcher.h"
#include "sdk/core/SDKServices.h"
#include "sdk/debug/KWDebugMenu.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

void ReportFetch(bool success) {
    KWSDKManager::Instance().SetFirebaseFetchDataAsyncSuccess(success);
}

void RecordRemote(const std::string& key, const std::string& text) {
    KWDebugMenu::Instance().OnlineDic[key] = Format("{0} ; true", text);
}

// Returns the value it records, so that a getter can end with this call. A default of 3 is
// recorded as "3 ; false".
template <class T>
T RecordDefault(const std::string& key, const T& value) {
    KWDebugMenu::Instance().OnlineDic[key] = Format("{0} ; false", SDKValue(value).Text());
    return value;
}

}  // namespace

void KWAnalyticsManager::FetchRemoteConfig() {
    const auto onChecked = [this](const IRemoteConfig::Status& status) {
        if (status.Ok) {
            // A cache age of zero asks for fresh values at each start.
            SDKServices::Get().RemoteConfig.Fetch(std::chrono::seconds(0), {this, &KWAnalyticsManager::FetchComplete});
            return;
        }
        ReportFetch(false);
        KWDebugger::LogError("Could not resolve all Firebase dependencies: {0}", status.Name);
    };
    // Obtained before the check begins, because its callback may arrive on another thread. The
    // callback only queues the work, with its own copy of the status.
    MainThreadDispatcher& mainThread = MainThreadDispatcher::Instance();
    SDKServices::Get().RemoteConfig.CheckDependencies([onChecked, &mainThread](IRemoteConfig::Status status) {
        mainThread.Enqueue([onChecked, status] { onChecked(status); });
    });
}

void KWAnalyticsManager::FetchComplete(bool completed) {
    IRemoteConfig& service = SDKServices::Get().RemoteConfig;
    if (!completed) {
        KWDebugger::LogError("Retrieval hasn't finished.");
        ReportFetch(false);
    } else if (const auto status = service.LastFetchStatus(); !status.Ok) {
        KWDebugger::LogError("{0} was unsuccessful\n{1}: {2}", "FetchComplete", "LastFetchStatus", status.Name);
        ReportFetch(false);
    } else {
        service.Activate({this, &KWAnalyticsManager::OnRemoteConfigActivated});
    }
}

void KWAnalyticsManager::OnRemoteConfigActivated() {
    // Set before everything else here, because the calls below may lead to getters and events that
    // depend on it.
    mFirebaeActivate = true;
    StartLogCacheEvent();
    KWDebugger::LogDebug("firebase Remote data loaded and ready for use. Last fetch time {0}.",
                         SDKValue(SDKServices::Get().RemoteConfig.LastFetchTime()).Text());
    ReportFetch(true);
    KWAdsManager::Instance().InitTopOn();
    InitAdjust();
}

std::string KWAnalyticsManager::UseRemoteText(const std::string& key, bool tracked) {
    std::string text = mFirebaeActivate ? SDKServices::Get().RemoteConfig.GetText(key) : "";
    if (text.empty()) return text;
    // The value becomes part of the event name: AddGroup with the text B is tracked as AddGroup_B,
    // at each tracked read and not once per key.
    if (tracked) TrackEvent(key + "_" + text, TrackEventPlatform::Firebase);
    RecordRemote(key, text);
    return text;
}

std::string KWAnalyticsManager::GetRemoteConfigStr(const std::string& key, const std::string& defaultValue) {
    // Tracking an event reads the log switch, so tracking the log switch would never end.
    const std::string text = UseRemoteText(key, key != KW_ENABLE_LOG && key != KW_INTER_RULES_Remote);
    return text.empty() ? RecordDefault(key, defaultValue) : text;
}

int KWAnalyticsManager::GetRemoteConfigInt(const std::string& key, int defaultValue) {
    const std::string text = UseRemoteText(key);
    return text.empty() ? RecordDefault(key, defaultValue) : ParseNumber<int>(text).value_or(defaultValue);
}

bool KWAnalyticsManager::GetRemoteConfigBool(const std::string& key, bool defaultValue) {
    const auto flag = KWTools::ParseFlag(UseRemoteText(key));
    // When no flag could be read, the record of the default replaces the one UseRemoteText may
    // just have made for this key.
    return flag ? *flag : RecordDefault(key, defaultValue);
}

}  // namespace threefold
