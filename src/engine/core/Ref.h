#pragma once

#include <concepts>
#include <cstddef>
#include <typeinfo>

#include "engine/core/Object.h"

namespace threefold {

[[noreturn]] void ThrowEmptyRef(const std::type_info& type);

// A reference that may be kept: it reads as null once its object is destroyed. It converts to and from T*, and
// compares like one. Going through an empty one throws; the frame logs that and carries on with its next step.
// T may be incomplete where the Ref is only declared.
template <class T>
class Ref {
public:
    using Target = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : mObject(object) {
        if (object) mLifetime = object->GetLifetime();
    }
    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get())) {}

    T* Get() const { return mLifetime.IsAlive() ? mObject : nullptr; }
    operator T*() const { return Get(); }
    T* operator->() const {
        if (!mLifetime.IsAlive()) ThrowEmptyRef(typeid(Ref));
        return mObject;
    }
    T& operator*() const { return *operator->(); }

    // Empty when the object is not a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

private:
    T* mObject = nullptr;
    Lifetime mLifetime;
};

}  // namespace threefold
