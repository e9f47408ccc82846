#pragma once

#include "engine/core/Singleton.h"
#include "framework/kernel/BQGame.h"
#include "framework/kernel/ClassName.h"

namespace threefold {

// A plain object, made on first use, that lives as long as the application.
template <class T>
class NormalSingleton : public Object {
public:
    static T& Instance() { return Singleton<T>(); }
};

// What the component singletons share: a slot for the instance, and the two hooks.
template <class T>
class MonoSingletonBase : public Component {
protected:
    virtual void Initialize() {}
    virtual void Dispose() {}

    static Ref<T>& Current() { return Singleton<Slot>().mInstance; }

    void OnDestroy() override {
        if (Current() == this) Current() = nullptr;
        Dispose();
    }

private:
    struct Slot {
        Ref<T> mInstance;
    };
};

// A component made on first use, on a node of its own under the framework's root; made anew if that is destroyed.
template <class T>
class D_MonoSingleton : public MonoSingletonBase<T> {
public:
    static T& Instance() {
        Ref<T>& instance = MonoSingletonBase<T>::Current();
        if (!instance) {
            // Woken only once it is in place, so that Initialize may reach it through other classes.
            const Ref<Node> node = BQGame::CreatePersistentNode(ClassName<T>());
            node->SetActive(false);
            instance = node->AddComponent<T>();
            node->SetActive(true);
        }
        return *instance;
    }

protected:
    void Awake() override { this->Initialize(); }
};

// A component placed in a scene: the first to wake is the instance, and any later one destroys its node.
template <class T>
class S_MonoSingleton : public MonoSingletonBase<T> {
public:
    static Ref<T> Instance() { return MonoSingletonBase<T>::Current(); }

protected:
    void Awake() override {
        if (Instance()) return this->GetNode()->Destroy();
        this->Current() = static_cast<T*>(this);
        this->Initialize();
    }
};

// The same, but the instance survives scene loads.
template <class T>
class O_MonoSingleton : public S_MonoSingleton<T> {
protected:
    void Awake() override {
        if (!this->Instance()) this->GetNode()->KeepAcrossScenes();
        S_MonoSingleton<T>::Awake();
    }
};

}  // namespace threefold
