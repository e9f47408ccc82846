#include "framework/kernel/AuthoringConfig.h"
#include "framework/kernel/CodeManager.h"
#include "framework/kernel/ProcedureManager.h"
#include "framework/kernel/RegisterSettings.h"

// Together in one file, so that the modules themselves compile without JSON.
namespace threefold {

REGISTER_SETTINGS(BQConfig)
REGISTER_SETTINGS(CodeConfig)
REGISTER_SETTINGS(CodeSettings)
REGISTER_SETTINGS(LanguageConfig)
REGISTER_SETTINGS(ProcedureConfig)
REGISTER_SETTINGS(ProcedureSettings)
REGISTER_SETTINGS(SceneConfig)
REGISTER_SETTINGS(UIConfig)

}  // namespace threefold
