/*
 * An advert stock is shared as a building block by two ad services, each with its own copy,
 * notices and revenue setting. LocalMediation passes full-screen calls straight to its stock and
 * adds one banner on top. LocalSecondNetwork loads by itself: a placement is added once, and its
 * closed or failed adverts are loaded again from the notices.
 */
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/scene/Node.h"
#include "sdk/ads/AdServices.h"
#include "standin/device/DeviceBase.h"
#include "standin/device/DeviceSettings.h"

namespace threefold::standin {

// One ad service's stock of test adverts. A unit is ready from its load until it is shown.
class AdStock {
public:
    // The member pointer names the setting to read, so that one class serves both services without
    // knowing which it is in.
    AdStock(DeviceBase& device, double DeviceSettings::*revenue) : mDevice(device), mRevenue(revenue) {}

    // The first call for a type creates its notices. The reference stays valid for as long as the
    // stock lives.
    AdNotices& Notices(ADType type) { return mNotices[type]; }
    void Load(ADType type, const std::string& unitId);
    // Readiness goes by the unit id alone, so two types that use the same id would share one
    // entry.
    bool IsReady(const std::string& unitId) const { return mLoaded.contains(unitId); }
    void Show(ADType type, const std::string& unitId);
    AdRecord RecordOf(ADType type, const std::string& unitId) const;

private:
    DeviceBase& mDevice;
    double DeviceSettings::*mRevenue;
    std::map<ADType, AdNotices> mNotices;
    std::set<std::string> mLoaded;
};

class LocalMediation : public IAdMediation {
public:
    explicit LocalMediation(DeviceBase& device) : mDevice(device), mStock(device, &DeviceSettings::AdRevenue) {}

    void SetCreativeDebuggerEnabled(bool) override {}
    void SetVerboseLogging(bool) override {}
    void SetAgeRestrictedUser(bool) override {}
    // The app key is not looked at, and the answer comes through Later, after Start has returned.
    void Start(const std::string&, Action onInitialized) override { mDevice.Later(onInitialized); }
    void ShowDebugger() override;

    AdNotices& Notices(ADType type) override { return mStock.Notices(type); }
    void Load(ADType type, const std::string& unitId) override { mStock.Load(type, unitId); }
    bool IsReady(ADType, const std::string& unitId) const override { return mStock.IsReady(unitId); }
    void Show(ADType type, const std::string& unitId) override { mStock.Show(type, unitId); }

    void CreateBanner(const std::string& unitId, BannerPosition position, Color background) override;
    // A banner already on screen stays where it is; the new position is read by the next
    // ShowBanner.
    void UpdateBannerPosition(const std::string&, BannerPosition position) override { mBannerPosition = position; }
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    // Only the node goes. The unit stays in the stock, so ShowBanner can open it again without a
    // load.
    void DestroyBanner(const std::string& unitId) override { HideBanner(unitId); }

private:
    DeviceBase& mDevice;
    AdStock mStock;
    BannerPosition mBannerPosition = BannerPosition::BottomCenter;
    Ref<Node> mBanner;
};

class LocalSecondNetwork : public ISecondAdNetwork {
public:
    explicit LocalSecondNetwork(DeviceBase& device) : mStock(device, &DeviceSettings::SecondNetworkRevenue) {}

    void SetDebugLog(bool) override {}
    // Nothing is called back from here; loading begins with AddAutoLoad.
    void Start(const std::string&, const std::string&) override {}

    AdNotices& Notices(ADType type) override { return mStock.Notices(type); }
    void AddAutoLoad(ADType type, const std::string& placementId) override;
    bool IsReady(ADType, const std::string& placementId) const override { return mStock.IsReady(placementId); }
    void Show(ADType type, const std::string& placementId) override { mStock.Show(type, placementId); }
    std::string Status(ADType type, const std::string& placementId) const override;

private:
    AdStock mStock;
};

}  // namespace threefold::standin
