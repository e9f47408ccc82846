#include "standin/device/Device.h"

#include "framework/kernel/RegisterSettings.h"
#include "sdk/core/SDKServices.h"
#include "sdk/core/SDKSettings.h"

namespace threefold::standin {

REGISTER_SETTINGS(DeviceSettings)

Device& InstallDevice(const std::string& backEndUrl) {
    if (std::string& url = SDKSettings::Instance().BaseUrl; url.empty()) url = backEndUrl;
    Device& device = Singleton<Device>();
    SDKServices::Install({device.phone, device.signIn, device.mediation, device.secondNetwork, device.remoteConfig,
                          device.eventAnalytics, device.userAnalytics, device.appEvents, device.attribution,
                          device.store});
    return device;
}

}  // namespace threefold::standin
