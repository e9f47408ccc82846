/*
 * Keeps one set of service references for the whole program, filled by Install and handed out by
 * Get.
 */
#include "sdk/core/SDKServices.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Singleton.h"

namespace threefold {

void SDKServices::Install(const SDKServices& services) {
    // A struct of references cannot be assigned, so emplace builds it anew; a second call replaces
    // the first set.
    Singleton<std::optional<SDKServices>>().emplace(services);
}

const SDKServices& SDKServices::Get() {
    const auto& installed = Singleton<std::optional<SDKServices>>();
    if (!installed) throw std::logic_error("The SDK is used before its outside services are installed");
    return *installed;
}

}  // namespace threefold
