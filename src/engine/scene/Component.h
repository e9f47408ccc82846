#pragma once

#include <memory>

#include <boost/describe/class.hpp>

#include "engine/core/Delegate.h"

// First thing in a component's class: lists the fields that templates may set and that copies take over, and the
// methods that templates may name. `mFillAmount` is the attribute "fillAmount"; the fields of Base come with it.
// Base may be any ancestor, which helps where the parent class is a template.
#define COMPONENT(Class, Base, ...) BOOST_DESCRIBE_CLASS(Class, (Base), (), (), (__VA_ARGS__))

namespace threefold {

class Drawable;
class Node;

// A behaviour attached to a node. Include "engine/scene/Node.h" to use one.
class Component : public Object {
    BOOST_DESCRIBE_CLASS(Component, (), (), (), (mEnabled))

public:
    using Factory = std::unique_ptr<Component> (*)();

    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Empty only once the component is destroyed; see KeepUntilSceneUnloads.
    Ref<Node> GetNode() const;
    template <class T>
    Ref<T> GetComponent() const;

    bool Enabled() const { return mEnabled; }
    void SetEnabled(bool enabled);
    // True between OnEnable and OnDisable.
    bool IsActiveAndEnabled() const { return mIsRunning; }
    // Removes this component alone, at the end of the frame. GetNode()->Destroy() removes the whole object.
    void Destroy();
    bool IsDestroyed() const { return mNode == nullptr; }

    // Delayed calls run on scaled time, never before the next frame, also while the node is inactive and across scene
    // loads. The same method may be pending several times; CancelInvoke stops all of them, even from inside one.
    template <class Self>
    void Invoke(void (Self::*method)(), float delay) {
        Schedule({static_cast<Self*>(this), method}, MethodId(method), delay, -1);
    }
    template <class Self>
    void InvokeRepeating(void (Self::*method)(), float delay, float interval) {
        Schedule({static_cast<Self*>(this), method}, MethodId(method), delay, interval);
    }
    template <class Self>
    void CancelInvoke(void (Self::*method)()) {
        Unschedule(MethodId(method));
    }
    void CancelInvoke() { Unschedule({}); }

    // Routines, unlike delayed calls, are dropped when the node goes inactive, and do not start on an inactive one.
    // The component is their owner, so they may capture `this`.
    // After this frame's layout and before its destruction, in the order asked for.
    void AtEndOfFrame(Action step);
    void NextFrame(Action step) { After(0, std::move(step)); }
    void After(float seconds, Action step);
    void AfterUnscaled(float seconds, Action step);
    void StopRoutines() { ++mRoutineEpoch; }

    virtual Drawable* AsDrawable() { return nullptr; }

protected:
    // Once, as soon as the node is active, with the template's fields filled and the whole copied tree in place.
    virtual void Awake() {}
    virtual void OnEnable() {}
    // Once, before the first Update.
    virtual void Start() {}
    virtual void OnDisable() {}
    // Only for a component that has been awake.
    virtual void OnDestroy() {}

    // The rest reach only components that are active and enabled.
    virtual void OnResized() {}
    // A child came, went, moved among its siblings or was switched on or off.
    virtual void OnChildrenChanged() {}
    virtual void OnParentChanged() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    // After its node is destroyed the component gets no more hooks, but its data, its Refs and the callbacks it owns
    // stay good until the scene unloads.
    void KeepUntilSceneUnloads() { mOutlivesNode = true; }

private:
    friend class Cloner;
    friend class Node;
    friend class Scheduler;
    friend class World;

    // Override these for a call each frame. A component that does not is asked once and then left alone.
    virtual void Update() { mHasUpdate = false; }
    virtual void LateUpdate() { mHasLateUpdate = false; }

    void Refresh();
    void StartRoutine(float seconds, bool isUnscaled, Action step);
    void Schedule(Action call, MethodId method, float delay, float interval);
    void Unschedule(MethodId method);

    Node* mNode = nullptr;
    Factory mFactory = nullptr;
    unsigned mRoutineEpoch = 0;
    bool mEnabled = true;
    bool mIsAwake = false, mIsRunning = false, mIsStarted = false, mIsListed = false, mIsEnding = false;
    bool mHasUpdate = true, mHasLateUpdate = true, mOutlivesNode = false;
};

}  // namespace threefold
