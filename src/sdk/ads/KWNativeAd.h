#pragma once

#include <string>

#include "sdk/core/KWSingleton.h"

namespace threefold {

class Camera;

// A native advert, which the phone side loads and draws over a rectangle of the game's screen.
class KWNativeAd : public KWSingleton<KWNativeAd> {
public:
    void SetNativeCallback();
    void LoadNative();
    bool IsNativeReady();
    void ShowNative(Node& rect, Camera* camera, const std::string& position);
    void RemoveNative();

private:
    void OnNativeCallback(const std::string& json);

    int m_nativeRetryAttempt = 0;
    float m_naStartLoadTime = 0;
};

}  // namespace threefold
