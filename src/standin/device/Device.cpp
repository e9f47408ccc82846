/*
 * Connects the SDK to the Device singleton: it settles the back end's address, hands over the
 * device's services and returns the device, so that the caller can work with the same one.
 */
#include "standin/device/Device.h"

#include "framework/kernel/RegisterSettings.h"
#include "sdk/core/SDKServices.h"
#include "sdk/core/SDKSettings.h"

namespace threefold::standin {

REGISTER_SETTINGS(DeviceSettings)

Device& InstallDevice(const std::string& backEndUrl) {
    // Bound by reference, so the assignment changes the SDK's settings themselves.
    if (std::string& url = SDKSettings::Instance().BaseUrl; url.empty()) url = backEndUrl;
    Device& device = Singleton<Device>();
    SDKServices::Install({device.Phone, device.SignIn, device.Mediation, device.SecondNetwork, device.RemoteConfig,
                          device.EventAnalytics, device.UserAnalytics, device.AppEvents, device.Attribution,
                          device.Store});
    return device;
}

}  // namespace threefold::standin
