/*
 * Keeps remote configuration values and writes analytics, purchase and attribution calls to the
 * device's record. Configuration moves through three maps: Published is read from files, Fetch
 * copies it to the fetched values, and Activate makes those visible to GetText. Events are filled
 * up with shared properties before they are recorded, and first-time events are remembered in the
 * device's storage.
 */
#include "standin/device/LocalAnalytics.h"

#include "engine/app/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "sdk/core/KWTools.h"
#include "standin/device/DeviceSettings.h"

namespace threefold::standin {

LocalRemoteConfig::LocalRemoteConfig(DeviceBase& device) : mDevice(device) {
    const Application& app = Application::Current();
    for (const auto& folder : {app.DataFolder(), app.ContentFolder() / "standin"}) {
        const auto file = folder / "RemoteConfig.json";
        // A file that is missing reads as an empty object and so logs no error; one that does not
        // parse is logged and adds nothing.
        const auto values = ParseJson<SDKParams>(ReadFile(file).value_or("{}"));
        if (!values) Log::Error("{0} is not a JSON object", file.string());
        // try_emplace keeps the value that is there, so the data folder, read first, wins: with
        // "a" as 1 there and 2 in the content folder, "a" stays 1.
        for (const auto& [key, value] : values.value_or(SDKParams{})) Published.try_emplace(key, value.Text());
    }
}

void LocalRemoteConfig::CheckDependencies(std::function<void(Status)> done) {
    mDevice.Later([done] { done({true, "Available"}); });
}

void LocalRemoteConfig::Fetch(std::chrono::seconds, Delegate<void(bool)> done) {
    mDevice.Later([this, done] {
        mStatus = DeviceSettings::Instance().RemoteConfigFails ? Status{false, "Failure"} : Status{true, "Success"};
        mFetchTime = KWTimeTools::Now();
        // Published is copied when the fetch ends, so a change made to it until then is included.
        // A failed fetch keeps the earlier values.
        if (mStatus.Ok) mFetched = Published;
        // The callback gets true after a failure too; the outcome is in LastFetchStatus.
        done(true);
    });
}

void LocalRemoteConfig::Activate(Action done) {
    // The values change at once, and only the callback waits.
    mActive = mFetched;
    mDevice.Later(done);
}

std::string LocalRemoteConfig::GetText(const std::string& key) const {
    const auto found = mActive.find(key);
    // A key that is not there and one with an empty value look the same to the caller.
    return found == mActive.end() ? "" : found->second;
}

void LocalUserAnalytics::EnableAutoEvents(int kinds) {
    // The kinds are bits that can be combined. Install and start are tracked here with the
    // automatic properties set so far, while the end event reads them on quitting.
    if (kinds & AppInstall) TrackFirst("app_install", mAutoProperties);
    if (kinds & AppStart) Track("app_start", mAutoProperties);
    if (kinds & AppEnd) Application::Current().Quitting += {&mDevice, [this] { Track("app_end", mAutoProperties); }};
}

void LocalUserAnalytics::SetSuperProperties(const SDKParams& properties) {
    for (const auto& [key, value] : properties) mSuperProperties[key] = value;
}

void LocalUserAnalytics::UserSetOnce(const SDKParams& properties) {
    for (const auto& [key, value] : properties) {
        // Every key is remembered by itself, so a new key is still set when others in the same
        // call were set before.
        if (IsFirstOnDevice("property/" + key)) UserSet({{key, value}});
    }
}

void LocalUserAnalytics::Track(const std::string& name, const SDKParams& params) {
    ServiceCall call{"user", name, params};
    // The event's own parameters are in place first, so a super property of the same name does not
    // replace them.
    KWExtensions::AddIfNotExists(call.Params, mSuperProperties);
    mDevice.Record(call);
}

void LocalUserAnalytics::TrackFirst(const std::string& name, const SDKParams& params) {
    if (IsFirstOnDevice("event/" + name)) Track(name, params);
}

bool LocalUserAnalytics::IsFirstOnDevice(const std::string& name) {
    // The callers' prefixes keep an event and a property of the same name apart, as in
    // "seen/event/app_install".
    const std::string key = "seen/" + name;
    if (mDevice.Storage().Has(key)) return false;
    (void)mDevice.Storage().Set(key, "1");  // one not kept is only reported again at a later start
    return true;
}

void LocalAppEvents::Start(Action done) {
    mDevice.Later([this, done] {
        // Set before the callback, which can then already rely on IsStarted.
        mIsStarted = true;
        done();
    });
}

void LocalAppEvents::LogPurchase(float amount, const std::string& currency, const SDKParams& params) {
    ServiceCall call{"app-events", "purchase", {{"amount", amount}, {"currency", currency}}};
    KWExtensions::AddIfNotExists(call.Params, params);
    mDevice.Record(call);
}

void LocalAttribution::Start(Config config) {
    mDeviceId = mDevice.StableId("attribution");
    // Parameters have to be added before Start to be in this record.
    mDevice.Record({"attribution", "start", mParameters});
    mDevice.Later([this, report = config.OnAttribution] { report(CurrentAttribution()); });
}

void LocalAttribution::TrackAdRevenue(const AdRevenue& ad) {
    mDevice.Record({"attribution",
                    "revenue",
                    {{"source", ad.Source},
                     {"revenue", ad.Revenue},
                     {"currency", ad.Currency},
                     {"network", ad.Network},
                     {"unit", ad.AdUnit},
                     {"placement", ad.Placement}}});
}

Attribution LocalAttribution::CurrentAttribution() const {
    return {DeviceSettings::Instance().AttributionNetwork, "", "", ""};
}

}  // namespace threefold::standin
