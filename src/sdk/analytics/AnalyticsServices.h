#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/Delegate.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

// The remote-configuration service. Only the dependency check may answer on another thread.
class IRemoteConfig {
public:
    struct Status {
        bool Ok = false;
        std::string Name;
    };

    virtual ~IRemoteConfig() = default;

    virtual void CheckDependencies(std::function<void(Status)> done) = 0;
    virtual void Fetch(std::chrono::seconds cacheLifetime, Delegate<void(bool completed)> done) = 0;
    virtual Status LastFetchStatus() const = 0;
    virtual SDKValue::DateTime LastFetchTime() const = 0;
    virtual void Activate(Action done) = 0;
    // Empty for a key that the service does not hold.
    virtual std::string GetText(const std::string& key) const = 0;
};

// The analytics service that goes with remote configuration: plain events, no properties.
class IEventAnalytics {
public:
    virtual ~IEventAnalytics() = default;
    virtual void LogEvent(const std::string& name, const SDKParams& params) = 0;
};

// The analytics service that keeps a profile of each user.
class IUserAnalytics {
public:
    enum class Mode { Normal = 0, Debug = 1 };
    enum AutoEvent { AppStart = 1, AppEnd = 2, AppInstall = 32 };

    virtual ~IUserAnalytics() = default;

    virtual void Start(const std::string& appId, const std::string& collectorUrl, Mode mode) = 0;
    virtual void SetLogEnabled(bool enabled) = 0;
    virtual void SetAutoEventProperties(int kinds, const SDKParams& properties) = 0;
    virtual void EnableAutoEvents(int kinds) = 0;

    virtual void SetSuperProperties(const SDKParams& properties) = 0;
    virtual void UserSet(const SDKParams& properties) = 0;
    virtual void UserSetOnce(const SDKParams& properties) = 0;
    virtual void Login(const std::string& userId) = 0;

    virtual void Track(const std::string& name, const SDKParams& params) = 0;
    // Kept once for each device, however often it is sent.
    virtual void TrackFirst(const std::string& name, const SDKParams& params) = 0;
    virtual std::string DistinctId() const = 0;
};

// The social network's app events, which learn of activations and purchases.
class IAppEvents {
public:
    virtual ~IAppEvents() = default;

    virtual std::string AppId() const = 0;
    virtual std::string ClientToken() const = 0;
    virtual bool IsStarted() const = 0;
    virtual void Start(Action done) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserIdCollection(bool enabled) = 0;
    virtual void SetAdvertiserTracking(bool enabled) = 0;
    virtual void SetAutoLogAppEvents(bool enabled) = 0;
    virtual void LogPurchase(float amount, const std::string& currency, const SDKParams& params) = 0;
};

// Where an install came from.
struct Attribution {
    std::string Network;
    std::string Campaign;
    std::string Adgroup;
    std::string Creative;
};

struct AdRevenue {
    std::string Source;
    double Revenue = 0;
    std::string Currency;
    std::string Network;
    std::string AdUnit;
    std::string Placement;
};

// The install-attribution service.
class IAttribution {
public:
    struct Config {
        std::string AppToken;
        bool Production = false;
        bool VerboseLog = false;
        // Raised on the main thread.
        Delegate<void(const Attribution&)> OnAttribution;
    };

    virtual ~IAttribution() = default;

    virtual void AddGlobalCallbackParameter(const std::string& key, const std::string& value) = 0;
    // Granular consent for one partner; the sharing switch itself stays as it is.
    virtual void ShareWithPartner(const std::string& partner, const SDKParams& options) = 0;
    virtual void Start(Config config) = 0;

    virtual void TrackEvent(const std::string& token) = 0;
    virtual void TrackAdRevenue(const AdRevenue& revenue) = 0;
    virtual Attribution CurrentAttribution() const = 0;
    // Empty until the service has one.
    virtual std::string DeviceId() const = 0;
};

}  // namespace threefold
