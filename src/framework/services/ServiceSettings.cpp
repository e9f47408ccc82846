#include "framework/kernel/RegisterSettings.h"
#include "framework/services/AudioManager.h"
#include "framework/services/LanguageManager.h"
#include "framework/services/ResourceManager.h"
#include "framework/services/SceneManager.h"
#include "framework/services/UISettings.h"

// Together in one file, so that the modules themselves compile without JSON.
namespace threefold {

REGISTER_SETTINGS(AudioSettings)
REGISTER_SETTINGS(LanguageSettings)
REGISTER_SETTINGS(ResourceConfig)
REGISTER_SETTINGS(SceneSettings)
REGISTER_SETTINGS(UISettings)

}  // namespace threefold
