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
    static constexpr bool kIsCallable =
        !std::is_member_pointer_v<std::decay_t<F>> && std::is_invocable_r_v<Result, std::decay_t<F>&, Args...>;

public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // Without an owner: for static functions, and for lambdas that capture only values and Refs.
    template <class F>
    requires(!std::same_as<std::decay_t<F>, Delegate> && kIsCallable<F>) Delegate(F&& function) {
        MethodId id;
        if constexpr (std::is_pointer_v<std::decay_t<F>>) id = MethodId(static_cast<std::decay_t<F>>(function));
        Assign({{}, id, std::forward<F>(function)});
    }

    template <class F>
    requires kIsCallable<F> Delegate(const Object* owner, F&& function) {
        if (owner) Assign({owner->GetLifetime(), {}, std::forward<F>(function)});
    }

    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> && std::is_invocable_r_v<Result, Method, Owner*, Args...>
    Delegate(Owner* owner, Method method) {
        if (!owner) return;
        Assign({owner->GetLifetime(), MethodId(method), [owner, method](Args... args) -> Result {
                    return static_cast<Result>((owner->*method)(std::forward<Args>(args)...));
                }});
    }

    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(const Ref<Owner>& owner, Method method)
        : Delegate(owner.Get(), method) {}

    // Adding a call twice makes it run twice.
    Delegate& operator+=(const Delegate& other) {
        if (!other.mCalls) return *this;
        Calls calls = LiveCalls();
        calls.insert(calls.end(), other.mCalls->begin(), other.mCalls->end());
        mCalls = std::make_shared<const Calls>(std::move(calls));
        return *this;
    }

    // Removes the last occurrence of each of the other's calls. A lambda equals only copies of its own delegate.
    Delegate& operator-=(const Delegate& other) {
        if (!mCalls || !other.mCalls) return *this;
        Calls calls = LiveCalls();
        for (const auto& unwanted : *other.mCalls) {
            for (auto i = calls.size(); i-- > 0;) {
                if (!IsSame(*calls[i], *unwanted)) continue;
                calls.erase(calls.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        mCalls = std::make_shared<const Calls>(std::move(calls));
        return *this;
    }

    bool Contains(const Delegate& other) const {
        if (!mCalls || !other.mCalls || other.mCalls->empty()) return false;
        for (const auto& call : *mCalls)
            if (IsSame(*call, *other.mCalls->front())) return true;
        return false;
    }

    // Gives the last call's result, or a default one when nothing ran.
    Result operator()(Args... args) const {
        const auto snapshot = mCalls;
        if constexpr (std::is_void_v<Result>) {
            if (!snapshot) return;
            for (const auto& call : *snapshot)
                if (!call->Owner.HasEnded()) call->Function(args...);
        } else {
            Result result{};
            if (!snapshot) return result;
            for (const auto& call : *snapshot)
                if (!call->Owner.HasEnded()) result = call->Function(args...);
            return result;
        }
    }

    // Empties the delegate and gives what it held. `done.Take()()` runs a one-shot callback that may set a new one.
    Delegate Take() { return std::exchange(*this, nullptr); }

    explicit operator bool() const {
        if (!mCalls) return false;
        for (const auto& call : *mCalls)
            if (!call->Owner.HasEnded()) return true;
        return false;
    }

private:
    struct Call {
        Lifetime Owner;
        MethodId Method;
        std::function<Result(Args...)> Function;
    };
    using Calls = std::vector<std::shared_ptr<const Call>>;

    static bool IsSame(const Call& a, const Call& b) {
        return &a == &b || (a.Method && a.Method == b.Method && a.Owner == b.Owner);
    }

    void Assign(Call call) {
        if (call.Function) mCalls = std::make_shared<const Calls>(1, std::make_shared<const Call>(std::move(call)));
    }

    Calls LiveCalls() const {
        Calls live;
        if (!mCalls) return live;
        for (const auto& call : *mCalls)
            if (!call->Owner.HasEnded()) live.push_back(call);
        return live;
    }

    std::shared_ptr<const Calls> mCalls;
};

using Action = Delegate<void()>;

}  // namespace threefold
