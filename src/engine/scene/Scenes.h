#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Node.h"

namespace threefold {

// A scene load under way. It takes a few frames; the old scene lives on until the last of them.
struct SceneLoad {
    std::string Name;
    float Progress = 0;
    // While false the load waits at 0.9.
    bool AllowActivation = true;
    bool IsDone = false;
    // Done, but there is no such scene; the old one stays.
    bool HasFailed = false;
};

// A scene is a template whose root's children become the top of the tree.
class Scenes {
public:
    static std::shared_ptr<SceneLoad> LoadAsync(std::string name);
    // Only between frames. False for an unknown scene.
    static bool Load(std::string_view name);
    static const std::string& CurrentName();
    // An active node of the scene, or of those kept across scenes, by its name or by a path that starts anywhere.
    static Ref<Node> Find(std::string_view path);
};

}  // namespace threefold
