/*
 * Keeps a stack of destroy functions and runs it from the top down.
 */
#include "engine/core/Singleton.h"

#include <vector>

namespace threefold {
namespace {

std::vector<void (*)()> destructors;

}  // namespace

void detail::DestroyWithApplication(void (*destroy)()) {
    destructors.push_back(destroy);
}

void DestroySingletons() {
    while (!destructors.empty()) {
        const auto destroy = destructors.back();
        // Removed before the call, as a destructor may register another singleton.
        destructors.pop_back();
        destroy();
    }
}

}  // namespace threefold
