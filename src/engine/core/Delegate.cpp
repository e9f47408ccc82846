/*
 * Changes a delegate's calls by building a new list from those whose owners still live and then
 * pointing mCalls at it, while copies that hold the former list go on walking it. Calls of ended
 * owners are skipped by NextLive until such a rebuild drops them.
 */
#include "engine/core/Delegate.h"

#include <algorithm>

namespace threefold {
namespace {

// Without a method id, as for a lambda, only the very same Call object matches, which copied lists
// share.
bool IsSame(const CallList::Call& a, const CallList::Call& b) {
    return &a == &b || (a.Method && a.Method == b.Method && a.Owner == b.Owner);
}

}  // namespace

struct CallList::Calls : std::vector<std::shared_ptr<Call>> {};

CallList::CallList() = default;
CallList::CallList(const CallList&) = default;
CallList::CallList(CallList&&) noexcept = default;
CallList::~CallList() = default;

CallList& CallList::operator=(CallList other) noexcept {
    mCalls.swap(other.mCalls);
    return *this;
}

CallList::CallList(Call* call, const Object* owner, MethodId method) {
    Calls calls;
    calls.emplace_back(call);
    if (owner) call->Owner = owner->GetLifetime();
    call->Method = method;
    mCalls = std::make_shared<Calls>(std::move(calls));
}

void CallList::Add(const CallList& other) {
    if (!other.mCalls) return;
    Calls calls = LiveCalls();
    // Both lists may be the same one, as when a delegate is added to itself; inserting into a
    // separate copy allows that.
    calls.insert(calls.end(), other.mCalls->begin(), other.mCalls->end());
    mCalls = std::make_shared<Calls>(std::move(calls));
}

void CallList::Remove(const CallList& other) {
    if (!mCalls || !other.mCalls) return;
    Calls calls = LiveCalls();
    for (const auto& unwanted : *other.mCalls) {
        const auto last =
            std::find_if(calls.rbegin(), calls.rend(), [&](const auto& call) { return IsSame(*call, *unwanted); });
        // A reverse iterator's base lies one past its element, hence the step back. Taking a from
        // a, b, a leaves a, b.
        if (last != calls.rend()) calls.erase(std::prev(last.base()));
    }
    mCalls = std::make_shared<Calls>(std::move(calls));
}

CallList::Call* CallList::NextLive(std::size_t& next) const {
    while (mCalls && next < mCalls->size())
        if (Call* call = (*mCalls)[next++].get(); !call->Owner.HasEnded()) return call;
    return nullptr;
}

CallList::Calls CallList::LiveCalls() const {
    Calls live = mCalls ? *mCalls : Calls();
    std::erase_if(live, [](const auto& call) { return call->Owner.HasEnded(); });
    return live;
}

}  // namespace threefold
