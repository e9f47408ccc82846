#pragma once

namespace threefold {
namespace detail {

template <class T>
inline T* singleton = nullptr;

void DestroyWithApplication(void (*destroy)());

}  // namespace detail

// The running application's one T, made on first use. Set-up that reaches the singleton again belongs in a public
// OnCreated(), which runs once the instance is in place. Main thread only.
template <class T>
T& Singleton() {
    T*& instance = detail::singleton<T>;
    if (!instance) {
        instance = new T();
        detail::DestroyWithApplication([] {
            delete detail::singleton<T>;
            detail::singleton<T> = nullptr;
        });
        if constexpr (requires { instance->OnCreated(); }) instance->OnCreated();
    }
    return *instance;
}

// Null where nobody has asked for it yet.
template <class T>
T* ExistingSingleton() {
    return detail::singleton<T>;
}

// Last made, first destroyed. The application calls this as it ends.
void DestroySingletons();

}  // namespace threefold
