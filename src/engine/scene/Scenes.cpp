/*
 * Loads scenes by name, at once or in steps, and finds active nodes in what is loaded. LoadAsync
 * only leaves a request with the SceneLoader singleton, whose Step first fetches the template and,
 * in a later call, once activation is allowed, goes through the same Load as a direct call.
 * SceneLoader also keeps the current scene's name.
 */
#include "engine/scene/Scenes.h"

#include "engine/app/FrameService.h"
#include "engine/core/Singleton.h"
#include "engine/render/Atlas.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"

namespace threefold {
namespace {

constexpr float READY_TO_ACTIVATE = 0.9f;

class SceneLoader : public FrameService {
public:
    std::string Current;
    std::shared_ptr<SceneLoad> Pending;

private:
    void Step() override {
        if (!Pending) return;
        if (Pending->Progress < READY_TO_ACTIVATE) {
            // Building the prototype is the slow half of a load, so it gets a frame of its own.
            Templates::Find(Pending->Name);
            Pending->Progress = READY_TO_ACTIVATE;
        } else if (Pending->AllowActivation) {
            // Emptied before Load runs, so that a LoadAsync made meanwhile stays pending instead
            // of being wiped.
            const auto load = std::exchange(Pending, nullptr);
            load->HasFailed = !Scenes::Load(load->Name);
            load->Progress = 1;
            load->IsDone = true;
        }
    }
};

// An inactive match does not end the search, which goes on depth first through the active
// children.
Ref<Node> FindActive(const Node& from, std::string_view path) {
    if (const auto found = from.Find(path); found && found->ActiveInHierarchy()) return found;
    for (const auto& child : from.OwnedChildren()) {
        if (!child->ActiveSelf()) continue;
        if (auto found = FindActive(*child, path)) return found;
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<SceneLoad> Scenes::LoadAsync(std::string name) {
    return Singleton<SceneLoader>().Pending = std::make_shared<SceneLoad>(SceneLoad{std::move(name)});
}

bool Scenes::Load(std::string_view name) {
    const auto prototype = Templates::Find(name);
    if (!prototype) return false;
    // Set before the swap, so that code running during it reads the new name.
    Singleton<SceneLoader>().Current = name;
    Atlas::Instance().MakeRoom();
    World::Instance().ReplaceScene(*prototype);
    return true;
}

const std::string& Scenes::CurrentName() {
    return Singleton<SceneLoader>().Current;
}

Ref<Node> Scenes::Find(std::string_view path) {
    const auto found = FindActive(World::Instance().Scene(), path);
    return found ? found : FindActive(World::Instance().Persistent(), path);
}

}  // namespace threefold
