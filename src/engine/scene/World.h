#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"

namespace threefold {

// Owns every node and runs the components' life cycle. The application drives it; game code has no need of it.
class World {
public:
    static World& Instance();

    World();
    ~World();

    // The parents, hidden from Node::Parent, of the current scene, of what is kept across scenes, and of prototypes.
    Node& Scene() { return *mScene; }
    Node& Persistent() { return *mPersistent; }
    Node& Prototypes() { return *mPrototypes; }
    Scheduler& Calls() { return mScheduler; }

    void StartComponents();
    void Update();
    void LateUpdate();
    void DestroyDoomed();
    void SetFocus(bool hasFocus);

    // Replaces the scene's nodes with copies of the prototype's children.
    void ReplaceScene(const Node& prototype);
    // Tells the components that the application quits, then destroys every node.
    void Shutdown();

private:
    friend class Component;
    friend class Node;

    void Enlist(Component& component);
    void Destroy(Node& node);
    void Destroy(Component& component);
    static void End(const std::vector<Ref<Component>>& components);
    void Release(std::unique_ptr<Component> component);
    void Clear(Node& root);
    std::vector<Ref<Component>> RunningComponents();

    std::unique_ptr<Node> mScene, mPersistent, mPrototypes;
    Scheduler mScheduler;
    std::vector<Ref<Component>> mStarting, mUpdating, mDoomedComponents;
    std::vector<Ref<Node>> mDoomedNodes;
    std::vector<std::unique_ptr<Component>> mRemains;
};

}  // namespace threefold
