/*
 * Keeps one list of the frame services and runs them phase by phase, in the order they were built.
 * A service enters the list in its constructor; the entry of one that has gone stays, empty, until
 * the next StepAll sweeps it out.
 */
#include "engine/app/FrameService.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

struct Services : std::vector<Ref<FrameService>> {};

}  // namespace

FrameService::FrameService(FramePhase phase) : mPhase(phase) {
    Singleton<Services>().emplace_back(this);
}

void FrameService::StepAll(FramePhase phase) {
    auto& services = Singleton<Services>();
    std::erase_if(services, [](const auto& service) { return !service; });
    // By index: a step may start another service.
    for (std::size_t i = 0; i < services.size(); ++i) {
        // Taken out of the list, whose storage may move when the step adds a service.
        FrameService* service = services[i];
        if (service && service->mPhase == phase) Guarded([service] { service->Step(); });
    }
}

void FrameService::DrawAll(DrawList& list) {
    // A copy, so that a service built while drawing cannot upset the loop.
    const auto services = Singleton<Services>();
    for (const auto& service : services)
        if (service) Guarded([&] { service->DrawOverlay(list); });
}

}  // namespace threefold
