#include "sdk/ads/KWNativeAd.h"

#include "engine/core/Format.h"
#include "sdk/ads/AdSources.h"
#include "sdk/ads/KWAdsManager.h"
#include "sdk/analytics/KWAnalyticsManager.h"
#include "sdk/core/KWInnerStaticSting.h"
#include "sdk/core/KWNativeCallback.h"
#include "sdk/core/KWNativeInterface.h"
#include "sdk/core/KWStaticParams.h"
#include "sdk/core/KWTools.h"

namespace threefold {

using namespace KWInnerStaticSting;

namespace {

const std::string& Unit() {
    return KWStaticParams::Instance().NativeAdUnitID;
}

bool IsAllowed() {
    return KWAdsManager::Instance().AllowsUnasked(Unit(), ADType::Native);
}

}  // namespace

void KWNativeAd::SetNativeCallback() {
    KWNativeCallback::Instance().RegisterAction(KWInteractiveProtocol::RESP_NATIVE_EVENT,
                                                {this, &KWNativeAd::OnNativeCallback});
}

void KWNativeAd::LoadNative() {
    if (!IsAllowed()) return;
    m_naStartLoadTime = KWTimeTools::RealtimeSinceStartup();
    KWNativeInterface::Instance().LoadNative(Unit());
}

bool KWNativeAd::IsNativeReady() {
    return IsAllowed() && KWNativeInterface::Instance().IsNativeAdReady();
}

void KWNativeAd::ShowNative(Node& rect, Camera* camera, const std::string& position) {
    if (!IsAllowed()) return;
    KWNativeInterface::Instance().ShowNative(rect, camera, position);
    KWAnalyticsManager::Instance().ADJTrackEvent("", KWAdjustEvent::NA_Show);
}

void KWNativeAd::RemoveNative() {
    if (!KWAdsManager::Instance().IsAdUnitEmpty(Unit(), ADType::Native)) KWNativeInterface::Instance().RemoveNative();
}

void KWNativeAd::OnNativeCallback(const std::string& json) {
    const auto ad = NativeCallback::Parse(json);
    if (!ad) return;
    auto& analytics = KWAnalyticsManager::Instance();
    const std::string time = Format("{0}", KWTimeTools::RealtimeSinceStartup() - m_naStartLoadTime);

    switch (ad->code) {
        case NativeCallback::Loaded:
            m_nativeRetryAttempt = 0;
            analytics.TrackEvent(KW_NA_Loaded, SDKParams{{KW_Time, time},
                                                         {"ad_platform", ad->networkFirm},
                                                         {"ad_id", ad->networkPlacementId},
                                                         {"ad_ecpm", ad->revenue}});
            break;
        case NativeCallback::LoadFailed:
            analytics.TrackEvent(KW_NA_Fail_Loaded, KW_Time, time);
            Invoke(&KWNativeAd::LoadNative, NextRetryDelay(m_nativeRetryAttempt));
            break;
        case NativeCallback::Paid:
            analytics.TrackRevenueEventAndroid(*ad);
            break;
    }
}

}  // namespace threefold
