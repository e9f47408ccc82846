#pragma once

#include "engine/core/Singleton.h"
#include "engine/scene/Node.h"
#include "framework/kernel/ClassName.h"

namespace threefold {

// Base of the SDK's managers: a component that is made on first use and outlives the scenes. One that a scene
// brings along first takes that place, and goes with its scene.
template <class T>
class KWSingleton : public Component {
public:
    static T& Instance() {
        Ref<T>& instance = Singleton<Slot>()._instance;
        if (!instance) {
            const Ref<Node> node = Node::Create("KW." + ClassName(typeid(T)));
            node->KeepAcrossScenes();
            node->AddComponent<T>();
        }
        return *instance;
    }

protected:
    // Runs once, before the first use.
    virtual void OnInstanceCreate() {}

private:
    struct Slot {
        Ref<T> _instance;
    };

    void Awake() final {
        if (Ref<T>& instance = Singleton<Slot>()._instance; !instance) instance = static_cast<T*>(this);
        OnInstanceCreate();
    }
};

}  // namespace threefold
