/*
 * Holds the three root nodes and runs the hooks of components: start, frame updates, focus, quit
 * and destruction. Enlist puts a component on the starting and updating lists, which
 * StartComponents, Update and LateUpdate walk. Destruction runs the last hooks in End, then hands
 * the component to Release, which cuts it from its node. Hooks may add or destroy nodes and
 * components, so the code rereads list sizes, works on lists taken beforehand, or repeats until
 * nothing is left.
 */
#include "engine/scene/World.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"

namespace threefold {

World& World::Instance() {
    return Singleton<World>();
}

World::World() : mScene(new Node("Scene")), mPersistent(new Node("Persistent")), mPrototypes(new Node("Prototypes")) {
    // These roots have no parent to take their activity from, so it is set by hand. The
    // prototypes' root is left out.
    mScene->mActiveInHierarchy = mPersistent->mActiveInHierarchy = true;
}

World::~World() = default;

void World::StartComponents() {
    // By index, here and below: a hook may enlist more.
    for (std::size_t i = 0; i < mStarting.size(); ++i) {
        Component* component = mStarting[i];
        // The flag is set before Start runs, so a component that was enlisted twice starts once.
        // One that is not running stays unstarted, and Enlist can add it again later.
        if (component && component->mIsRunning && !std::exchange(component->mIsStarted, true))
            Guarded([component] { component->Start(); });
    }
    mStarting.clear();
}

void World::Update() {
    for (std::size_t i = 0; i < mUpdating.size(); ++i) {
        Component* component = mUpdating[i];
        // A component that a hook enlists during this loop is reached by it too, but is passed
        // over until StartComponents has started it.
        if (component && component->mIsRunning && component->mIsStarted && component->mHasUpdate)
            Guarded([component] { component->Update(); });
    }
}

void World::LateUpdate() {
    for (std::size_t i = 0; i < mUpdating.size(); ++i) {
        Component* component = mUpdating[i];
        if (component && component->mIsRunning && component->mIsStarted && component->mHasLateUpdate)
            Guarded([component] { component->LateUpdate(); });
    }
    // The list shrinks only here, after the loop, so no index shifts under a running hook.
    // Clearing mIsListed lets Enlist add a stopped component again.
    std::erase_if(mUpdating, [](Component* component) {
        if (!component) return true;
        component->mIsListed = component->mIsRunning && (component->mHasUpdate || component->mHasLateUpdate);
        return !component->mIsListed;
    });
}

void World::DestroyDoomed() {
    // Each list is emptied before it is walked, so whatever the hooks doom meanwhile lands in a
    // fresh list and is taken by another round.
    while (!mDoomedNodes.empty() || !mDoomedComponents.empty()) {
        for (const auto& component : std::exchange(mDoomedComponents, {}))
            if (component && !component->IsDestroyed()) Destroy(*component);
        for (const auto& node : std::exchange(mDoomedNodes, {}))
            if (node) Destroy(*node);
    }
}

void World::SetFocus(bool hasFocus) {
    for (const auto& component : RunningComponents())
        if (component) Guarded([&] { component->OnApplicationFocus(hasFocus); });
}

void World::ReplaceScene(const Node& prototype) {
    Clear(*mScene);
    // Components that outlived their nodes are kept up to this point.
    mRemains.clear();
    Time::MarkSceneLoad();

    // The whole scene is copied at once, so that references between its top nodes are remapped too.
    const Ref<Node> copy = mScene->AddDormantCopy(prototype);
    const auto tops = copy->Children();
    // The copy of the prototype's root is only a holder: its children move to the scene root by
    // hand, and the holder is then detached.
    for (auto& top : std::exchange(copy->mChildren, {})) {
        top->mParent = mScene.get();
        mScene->mChildren.push_back(std::move(top));
    }
    copy->Detach();

    std::vector<Ref<Component>> woken;
    // Activity is spread through every top node before the first component is refreshed, so the
    // hooks find the whole scene in place. A refresh may destroy a later component, hence the null
    // check.
    for (const auto& top : tops) top->PropagateActivity(woken);
    for (const auto& component : woken)
        if (component) component->Refresh();
}

void World::Shutdown() {
    for (const auto& component : RunningComponents())
        if (component) Guarded([&] { component->OnApplicationQuit(); });
    // The last hooks of either tree may still put something into the other.
    while (mScene->ChildCount() + mPersistent->ChildCount() > 0) {
        Clear(*mScene);
        Clear(*mPersistent);
    }
    mRemains.clear();
    // Prototypes go last, so they are still there while the hooks above run.
    Clear(*mPrototypes);
}

void World::Enlist(Component& component) {
    if (!component.mIsStarted) mStarting.emplace_back(&component);
    // The flag keeps a component from being listed, and so updated, twice.
    if ((component.mHasUpdate || component.mHasLateUpdate) && !std::exchange(component.mIsListed, true))
        mUpdating.emplace_back(&component);
}

void World::Destroy(Node& node) {
    // Every hook runs while the whole tree can still be read. What the hooks add to it ends in a further round.
    while (true) {
        auto components = node.GetComponentsInChildren<Component>(true);
        // Leaves only components whose last hooks have not begun. If a hook adds one to the tree,
        // the next round finds just that one.
        std::erase_if(components, [](Component* component) { return component->mIsEnding; });
        if (components.empty()) break;
        End(components);
        // A node that a hook moved out of the tree has had its last hooks, and cannot live on.
        for (const auto& component : components)
            if (!component->mNode->IsWithin(&node)) component->mNode->Destroy();
    }

    const auto release = [this](const auto& self, Node& gone) -> void {
        for (auto& component : std::exchange(gone.mComponents, {})) Release(std::move(component));
        for (const auto& child : gone.mChildren) self(self, *child);
    };
    // Components are released one by one before the tree goes, so that those that outlive their
    // node can be moved to mRemains.
    release(release, *node.Detach());
}

void World::Destroy(Component& component) {
    // Skipped when the component is already ending, so its last hooks do not run twice.
    if (!component.mIsEnding) End({&component});
    auto& siblings = component.mNode->mComponents;
    // Searched only after End, since hooks may have changed the node's list. The component must
    // still be in it.
    const auto place = std::ranges::find(siblings, &component, &std::unique_ptr<Component>::get);
    auto owned = std::move(*place);
    siblings.erase(place);
    Release(std::move(owned));
}

void World::End(const std::vector<Ref<Component>>& components) {
    // Three separate passes: all are marked first, then all refreshed, and only then does the
    // first OnDestroy run. A component that never woke gets no OnDestroy.
    for (const auto& component : components) component->mIsEnding = true;
    for (const auto& component : components) component->Refresh();
    for (const auto& component : components)
        if (component->mIsAwake) Guarded([&] { component->OnDestroy(); });
}

void World::Release(std::unique_ptr<Component> component) {
    component->mNode = nullptr;
    // A component kept in mRemains may still be on the update lists, which pass over it because of
    // this.
    component->mIsRunning = false;
    if (component->mOutlivesNode)
        mRemains.push_back(std::move(component));
    else
        component->EndLifetime();
}

void World::Clear(Node& root) {
    while (root.ChildCount() > 0) Destroy(*root.mChildren.back());
}

std::vector<Ref<Component>> World::RunningComponents() {
    // Gives a list of its own, persistent components first, so hooks may change the trees while a
    // caller walks it. Callers check each entry for null.
    auto components = mPersistent->GetComponentsInChildren<Component>();
    for (auto& component : mScene->GetComponentsInChildren<Component>()) components.push_back(std::move(component));
    std::erase_if(components, [](Component* component) { return !component->mIsRunning; });
    return components;
}

}  // namespace threefold
