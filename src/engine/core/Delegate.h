#pragma once

#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"

namespace threefold {

// Identifies a method or a function, so that a callback made from it later can be told to be the same one.
class MethodId {
public:
    MethodId() = default;
    template <class Pointer>
    explicit MethodId(Pointer pointer) {
        static_assert(sizeof pointer <= sizeof mBytes);
        std::memcpy(mBytes.data(), &pointer, sizeof pointer);
    }
    explicit operator bool() const { return *this != MethodId(); }
    bool operator==(const MethodId&) const = default;

private:
    std::array<std::uintptr_t, 2> mBytes{};
};

// The part of a delegate that does not depend on its signature. A list never changes once made, so a copy is a
// snapshot.
class CallList {
public:
    struct Call {
        virtual ~Call() = default;
        Lifetime Owner;
        MethodId Method;
    };

    CallList();
    // Takes the call over.
    CallList(Call* call, const Object* owner, MethodId method);
    CallList(const CallList&);
    CallList(CallList&&) noexcept;
    CallList& operator=(CallList) noexcept;
    ~CallList();

    void Add(const CallList& other);
    void Remove(const CallList& other);
    // Moves `next` past the first call from there on whose owner is not gone, and gives it; null after the last.
    Call* NextLive(std::size_t& next) const;

private:
    struct Calls;

    Calls LiveCalls() const;

    std::shared_ptr<const Calls> mCalls;
};

template <class Signature>
class Delegate;

// The one callback type: an ordered list of calls, each dropped silently once its owner is gone.
//
//     Action done{this, &Shop::Refresh};          // removable with an equal, freshly made delegate
//     done += {this, [this] { Close(); }};        // a lambda that captures an object names it as its owner
//     done();                                     // calling an empty delegate does nothing
//
// A call walks a snapshot, so a callback may change, reassign or destroy the delegate that runs it.
template <class Result, class... Args>
class Delegate<Result(Args...)> {
    template <class F>
    static constexpr bool IS_CALLABLE =
        !std::is_member_pointer_v<std::decay_t<F>> && std::is_invocable_r_v<Result, std::decay_t<F>&, Args...>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Without an owner: for static functions, and for lambdas that capture only values and Refs.
    template <class F>
    requires(!std::same_as<std::decay_t<F>, Delegate> && IS_CALLABLE<F>) Delegate(F&& function) {
        MethodId id;
        if constexpr (std::is_pointer_v<std::decay_t<F>>) id = MethodId(static_cast<std::decay_t<F>>(function));
        Assign(nullptr, id, std::forward<F>(function));
    }

    template <class F>
    requires IS_CALLABLE<F> Delegate(const Object* owner, F&& function) {
        if (owner) Assign(owner, {}, std::forward<F>(function));
    }

    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, Owner*, Args...>
    Delegate(Owner* owner, Method method) {
        if (!owner) return;
        Assign(owner, MethodId(method),
               [owner, method](Args... args) { return (owner->*method)(std::forward<Args>(args)...); });
    }

    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(const Ref<Owner>& owner, Method method)
        : Delegate(owner.Get(), method) {}

    // Adding a call twice makes it run twice.
    Delegate& operator+=(const Delegate& other) {
        mCalls.Add(other.mCalls);
        return *this;
    }

    // Removes the last occurrence of each of the other's calls. A lambda equals only copies of its own delegate.
    Delegate& operator-=(const Delegate& other) {
        mCalls.Remove(other.mCalls);
        return *this;
    }

    // Gives the last call's result, or a default one when nothing ran.
    Result operator()(Args... args) const {
        const CallList snapshot = mCalls;
        std::size_t next = 0;
        if constexpr (std::is_void_v<Result>) {
            while (auto* call = snapshot.NextLive(next)) static_cast<TypedCall*>(call)->Run(args...);
        } else {
            Result result{};
            while (auto* call = snapshot.NextLive(next)) result = static_cast<TypedCall*>(call)->Run(args...);
            return result;
        }
    }

    // Empties the delegate and gives what it held. `done.Take()()` runs a one-shot callback that may set a new one.
    Delegate Take() { return std::exchange(*this, nullptr); }

    explicit operator bool() const {
        std::size_t first = 0;
        return mCalls.NextLive(first) != nullptr;
    }

private:
    struct TypedCall : CallList::Call {
        virtual Result Run(Args... args) = 0;
    };

    template <class F>
    struct FunctionCall final : TypedCall {
        explicit FunctionCall(F function) : Function(std::move(function)) {}
        Result Run(Args... args) override { return static_cast<Result>(Function(std::forward<Args>(args)...)); }
        F Function;
    };

    template <class F>
    void Assign(const Object* owner, MethodId method, F function) {
        if constexpr (std::is_pointer_v<F> || requires { function.operator bool(); }) {
            if (!function) return;
        }
        mCalls = CallList(new FunctionCall<F>(std::move(function)), owner, method);
    }

    CallList mCalls;
};

using Action = Delegate<void()>;

}  // namespace threefold
