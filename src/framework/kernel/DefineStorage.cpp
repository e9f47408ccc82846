#include "framework/kernel/DefineStorage.h"

#include "engine/app/Application.h"
#include "engine/storage/Preferences.h"

namespace threefold::storage_detail {
namespace {

bool Claim(const std::string& flag) {
    if (Preferences::Instance().GetInt(flag) == 1) return false;
    // One that is not written is claimed again at the next start, which only sets the defaults once more.
    (void)Preferences::Instance().SetInt(flag, 1);
    return true;
}

}  // namespace

bool ClaimFirstDefault(const std::string& className) {
    return Claim("FirstDefault_" + className);
}

bool ClaimBuildDefault(const std::string& className) {
    return Claim("BuildDefault_" + className + Application::Current().BuildId());
}

}  // namespace threefold::storage_detail
