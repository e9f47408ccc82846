#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Delegate.h"
#include "sdk/ads/AdTypes.h"

namespace threefold {

// One loaded or shown advert, as an ad service describes it.
struct AdRecord {
    std::string AdUnitId;
    std::string Format;
    std::string Placement;
    std::string NetworkName;
    std::string NetworkPlacement;
    // The second network names its source by this number instead of `NetworkName`.
    int NetworkFirmId = 0;
    // In US dollars.
    double Revenue = 0;
};

struct AdLoadError {
    std::string AdUnitId;
    std::string Code;
    std::string Info;
    int NetworkCode = -1;
    std::string NetworkMessage;
};

// What a service tells about one kind of advert, always on the main thread.
struct AdNotices {
    using Notice = Delegate<void(const AdRecord&)>;

    Notice Loaded;
    Delegate<void(const AdLoadError&)> LoadFailed;
    Notice Displayed;
    Notice DisplayFailed;
    Notice Clicked;
    Notice Rewarded;
    Notice Hidden;
    Notice RevenuePaid;
};

// The ad mediation service, which loads on request.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual void SetCreativeDebuggerEnabled(bool enabled) = 0;
    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetAgeRestrictedUser(bool restricted) = 0;
    virtual void Start(const std::string& sdkKey, Action onInitialized) = 0;
    virtual void ShowDebugger() = 0;

    virtual AdNotices& Notices(ADType type) = 0;
    virtual void Load(ADType type, const std::string& unitId) = 0;
    virtual bool IsReady(ADType type, const std::string& unitId) const = 0;
    virtual void Show(ADType type, const std::string& unitId) = 0;

    virtual void CreateBanner(const std::string& unitId, BannerPosition position, Color background) = 0;
    virtual void UpdateBannerPosition(const std::string& unitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    virtual void DestroyBanner(const std::string& unitId) = 0;
};

// The second ad network, which keeps its placements loaded by itself.
class ISecondAdNetwork {
public:
    virtual ~ISecondAdNetwork() = default;

    virtual void SetDebugLog(bool enabled) = 0;
    virtual void Start(const std::string& appId, const std::string& appKey) = 0;

    virtual AdNotices& Notices(ADType type) = 0;
    virtual void AddAutoLoad(ADType type, const std::string& placementId) = 0;
    virtual bool IsReady(ADType type, const std::string& placementId) const = 0;
    virtual void Show(ADType type, const std::string& placementId) = 0;
    // The JSON text of a TopOnCallback.
    virtual std::string Status(ADType type, const std::string& placementId) const = 0;
};

}  // namespace threefold
