/*
 * Stands in for remote configuration, event and user analytics, app events and attribution on one
 * shared device. The configuration is the one service with values to give back, and its callers go
 * through Fetch and then Activate before GetText finds anything. The others turn a call into a
 * record named after the service, the action and its parameters. Their Start calls matter where an
 * identifier is needed, since the analytics and attribution ids are empty until then.
 */
#pragma once

#include <map>
#include <string>

#include "sdk/analytics/AnalyticsServices.h"
#include "standin/device/DeviceBase.h"

// Apart from remote configuration, these services only write what they are told into the device's log.
namespace threefold::standin {

// Serves content/standin/RemoteConfig.json, overlaid by a file of the same name in the data folder.
class LocalRemoteConfig : public IRemoteConfig {
public:
    // What the next fetch will bring.
    std::map<std::string, std::string> Published;

    // Reads the files once, here; a later change to them is not seen by this object.
    explicit LocalRemoteConfig(DeviceBase& device);

    void CheckDependencies(std::function<void(Status)> done) override;
    void Fetch(std::chrono::seconds cacheLifetime, Delegate<void(bool)> done) override;
    // Reads "Pending" and not Ok until the first fetch has ended.
    Status LastFetchStatus() const override { return mStatus; }
    SDKValue::DateTime LastFetchTime() const override { return mFetchTime; }
    void Activate(Action done) override;
    std::string GetText(const std::string& key) const override;

private:
    DeviceBase& mDevice;
    Status mStatus{false, "Pending"};
    SDKValue::DateTime mFetchTime;
    // What the last successful fetch brought. It waits here until Activate, so that values do not
    // change under a running game.
    std::map<std::string, std::string> mFetched;
    // The values that GetText answers from, empty until the first Activate that follows a
    // successful fetch.
    std::map<std::string, std::string> mActive;
};

class LocalEventAnalytics : public IEventAnalytics {
public:
    explicit LocalEventAnalytics(DeviceBase& device) : mDevice(device) {}

    void LogEvent(const std::string& name, const SDKParams& params) override {
        mDevice.Record({"events", name, params});
    }

private:
    DeviceBase& mDevice;
};

class LocalUserAnalytics : public IUserAnalytics {
public:
    explicit LocalUserAnalytics(DeviceBase& device) : mDevice(device) {}

    // The id comes from the device under a name of its own, separate from the one that attribution
    // uses.
    void Start(const std::string&, const std::string&, Mode) override { mDistinctId = mDevice.StableId("analytics"); }
    void SetLogEnabled(bool) override {}
    // Replaces the whole set, unlike SetSuperProperties, which merges key by key. The kinds are
    // not told apart: one set serves the install, start and end events.
    void SetAutoEventProperties(int, const SDKParams& properties) override { mAutoProperties = properties; }
    void EnableAutoEvents(int kinds) override;

    void SetSuperProperties(const SDKParams& properties) override;
    // User properties are recorded as given; super properties are added to tracked events alone.
    void UserSet(const SDKParams& properties) override { mDevice.Record({"user", "set", properties}); }
    void UserSetOnce(const SDKParams& properties) override;
    void Login(const std::string& userId) override { mDevice.Record({"user", "login", {{"id", userId}}}); }

    void Track(const std::string& name, const SDKParams& params) override;
    // Records the event if its name has not been tracked this way on this device, and otherwise
    // does nothing.
    void TrackFirst(const std::string& name, const SDKParams& params) override;
    std::string DistinctId() const override { return mDistinctId; }

private:
    // Asking also marks the name as seen, so a second call with it gives false once the mark is
    // stored. Call it only when the event or property will be sent.
    bool IsFirstOnDevice(const std::string& name);

    DeviceBase& mDevice;
    std::string mDistinctId;
    SDKParams mAutoProperties;
    SDKParams mSuperProperties;
};

class LocalAppEvents : public IAppEvents {
public:
    explicit LocalAppEvents(DeviceBase& device) : mDevice(device) {}

    std::string AppId() const override { return "local-app"; }
    std::string ClientToken() const override { return "local-client"; }
    bool IsStarted() const override { return mIsStarted; }
    void Start(Action done) override;
    void ActivateApp() override { mDevice.Record({"app-events", "activate", {}}); }
    void SetAdvertiserIdCollection(bool) override {}
    void SetAdvertiserTracking(bool) override {}
    void SetAutoLogAppEvents(bool) override {}
    void LogPurchase(float amount, const std::string& currency, const SDKParams& params) override;

private:
    DeviceBase& mDevice;
    // Turns true in the later step of Start, not in the call itself.
    bool mIsStarted = false;
};

// Attributes the install to the network that the device's settings name.
class LocalAttribution : public IAttribution {
public:
    explicit LocalAttribution(DeviceBase& device) : mDevice(device) {}

    void AddGlobalCallbackParameter(const std::string& key, const std::string& value) override {
        // A key added again takes the new value.
        mParameters[key] = value;
    }
    void ShareWithPartner(const std::string&, const SDKParams& options) override {
        mDevice.Record({"attribution", "consent", options});
    }
    void Start(Config config) override;

    void TrackEvent(const std::string& token) override { mDevice.Record({"attribution", "event", {{"token", token}}}); }
    void TrackAdRevenue(const AdRevenue& ad) override;
    Attribution CurrentAttribution() const override;
    std::string DeviceId() const override { return mDeviceId; }

private:
    DeviceBase& mDevice;
    // Goes into the "start" record alone; later events and revenue are recorded without it.
    SDKParams mParameters;
    std::string mDeviceId;
};

}  // namespace threefold::standin
