#pragma once

#include "sdk/core/KWSingleton.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

// Collects what testers may want to see, and opens KWDebugView after five taps in the lower-left corner while the
// SDK's log is on.
class KWDebugMenu : public KWSingleton<KWDebugMenu> {
public:
    // Each remote key that has been read, with its value and whether that came from the service.
    SDKParams OnlineDic;
    // The entries of the SDK file and of the application file.
    SDKParams SdkConfigDic;
    SDKParams SdkDic;

    void InitDebugMenu() {}
    SDKParams GetBasicInfoDic() const;

private:
    void Update() override;
    void OpenView();

    int clickCount = 0;
};

}  // namespace threefold
