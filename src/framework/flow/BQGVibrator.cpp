#include "engine/core/Registry.h"
#include "framework/services/AudioManager.h"
#include "sdk/game/SDKManager.h"

namespace threefold {
namespace {

// Vibrates through the SDK's phone side.
class BQGVibrator : public IVibrator {
public:
    void Vibrate(VibrateType type, float intensity) override {
        SDKManager::Instance().Shake(static_cast<int>(type), intensity);
    }
};

}  // namespace

REGISTER_CLASS(IVibrator, BQGVibrator)

}  // namespace threefold
