/*
 * Plays test adverts for two ad services and raises the notices a real one would. Load and Show do
 * their work through the device's Later, so the caller gets its notices after the call has
 * returned. A load puts the unit in the stock and a show takes it out. Full-screen adverts run
 * through TestAdvert, while banners are a node that LocalMediation opens and places itself.
 */
#include "standin/device/LocalAds.h"

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "standin/device/DeviceScreens.h"

namespace threefold::standin {

AdRecord AdStock::RecordOf(ADType type, const std::string& unitId) const {
    const char* format = type == ADType::Reward ? "REWARDED" : type == ADType::Banner ? "BANNER" : "INTER";
    // The revenue is read through the member pointer at each call, so a changed setting counts
    // from the next record on.
    return {unitId, format, "", "Local", "test-advert", 0, DeviceSettings::Instance().*mRevenue};
}

void AdStock::Load(ADType type, const std::string& unitId) {
    mDevice.Later([this, type, unitId] {
        // The settings are read when the load ends, not when it was asked for. A failure leaves
        // the stock as it was.
        if (unitId.empty() || DeviceSettings::Instance().AdLoadFails)
            return Notices(type).LoadFailed({unitId, "204", "No fill", -1, "No fill"});
        mLoaded.insert(unitId);
        Notices(type).Loaded(RecordOf(type, unitId));
    });
}

void AdStock::Show(ADType type, const std::string& unitId) {
    // The unit leaves the stock at once, not in the later step, so a second Show before that step
    // finds nothing and ends in DisplayFailed.
    const bool wasReady = mLoaded.erase(unitId) > 0;
    // The reference may outlive this call because a std::map does not move its values when others
    // are added.
    mDevice.Later([&notices = Notices(type), ad = RecordOf(type, unitId), type, wasReady] {
        if (!wasReady || DeviceSettings::Instance().AdDisplayFails) return notices.DisplayFailed(ad);
        const bool isRewarded = type == ADType::Reward;
        TestAdvert::Play(
            isRewarded, [&notices, ad] { notices.Rewarded(ad); }, [&notices, ad](bool) { notices.Hidden(ad); });
        // Displayed and the revenue follow as soon as Play returns, whether or not a reward is
        // earned.
        notices.Displayed(ad);
        notices.RevenuePaid(ad);
    });
}

void LocalMediation::ShowDebugger() {
    const DeviceSettings& settings = DeviceSettings::Instance();
    PhoneToast::Show(Format("Local mediation: revenue {0}, loads fail {1}, displays fail {2}", settings.AdRevenue,
                            settings.AdLoadFails, settings.AdDisplayFails));
}

void LocalMediation::CreateBanner(const std::string& unitId, BannerPosition position, Color) {
    mBannerPosition = position;
    mStock.Load(ADType::Banner, unitId);
}

void LocalMediation::ShowBanner(const std::string& unitId) {
    HideBanner(unitId);
    if (!mStock.IsReady(unitId)) return;
    // The positions run in three rows of three, from the top left.
    const int place = static_cast<int>(mBannerPosition);
    // Column and row become 0, 0.5 or 1, with y counted from the bottom: place 7 gives column 1
    // and row 2, so (1, 0) * 0.5 = (0.5, 0), the middle of the lower edge.
    const Vec2 anchor = Vec2(place % 3, 2 - place / 3) * 0.5f;
    mBanner = OpenDeviceScreen("TestBanner");
    const Ref<Node> strip = mBanner->Find("Strip");
    strip->SetAnchors(anchor, anchor);
    // With the pivot at the same point as the anchors, the strip lies against that edge whatever
    // its size.
    strip->SetPivot(anchor);
    mDevice.Later([this, unitId] { Notices(ADType::Banner).RevenuePaid(mStock.RecordOf(ADType::Banner, unitId)); });
}

void LocalMediation::HideBanner(const std::string&) {
    if (mBanner) mBanner->Destroy();
}

void LocalSecondNetwork::AddAutoLoad(ADType type, const std::string& placementId) {
    const AdNotices::Notice reload = [this, type](const AdRecord& ad) { mStock.Load(type, ad.AdUnitId); };
    Notices(type).Hidden += reload;
    Notices(type).DisplayFailed += reload;
    mStock.Load(type, placementId);
}

std::string LocalSecondNetwork::Status(ADType type, const std::string& placementId) const {
    const bool isReady = mStock.IsReady(placementId);
    const Json adInfo{{"publisher_revenue", mStock.RecordOf(type, placementId).Revenue}};
    return DumpJson({{"isLoading", !isReady}, {"isReady", isReady}, {"adInfo", adInfo}});
}

}  // namespace threefold::standin
