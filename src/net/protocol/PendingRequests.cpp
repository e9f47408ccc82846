#include "net/protocol/PendingRequests.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "battle/run/BattleData.h"
#include "engine/core/Time.h"
#include "engine/storage/SaveFile.h"
#include "framework/helpers/BQUtils.h"
#include "framework/helpers/UIUtils.h"
#include "net/protocol/MessageHandlers.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"

namespace threefold {

namespace {

bool IsAwaitedByPlayer(const Operation& operation) {
    return operation.WaitingDelay != Operation::NO_PANEL;
}

// Whether it is a task step or changes what one counts, which keep their order among themselves.
bool KeepsTaskOrder(const Operation& operation) {
    return operation.IsTaskStep || operation.ChangesTaskCounts;
}

// Whether either would take the other's answer. Typ filters of one answer class are written to be disjoint.
bool AnswersAlike(const PendingRequests::Listener& one, const PendingRequests::Listener& other) {
    return one.AnswerName == other.AnswerName && one.Op.TakesTyp == other.Op.TakesTyp &&
           one.Op.TakesAnswer == other.Op.TakesAnswer;
}

}  // namespace

struct PendingRequests::Waiting : Object {
    Listener Latest;
    int TimesAsked = 0;
    // Its request has gone out with the waiting panel on this connection, so the panel stays until it is answered.
    bool Covers = false;
    // Its request has gone out on this connection, with the panel or without, so its answer is awaited there, since
    // the time on the game's unscaled clock that it first went out (a question of the login's, since the login began).
    bool IsOut = false;
    float AwaitedSince = 0;
    // A connection was ended for want of its answer, which has not come since.
    bool IsOverdue = false;
    Delegate<void(const MessagePtr&)> Receiver;
};

namespace {

// Sent again before its answer, it is bounded still from when it first went out on this connection.
void MarkOut(auto& waiting) {
    if (!std::exchange(waiting.IsOut, true)) waiting.AwaitedSince = Time::Unscaled();
}

}  // namespace

PendingRequests::PendingRequests() = default;
PendingRequests::~PendingRequests() = default;

void PendingRequests::Listen(Listener listener) {
    const std::string slot = listener.Op.Slot;
    auto& waiting = mWaitingBySlot[slot];
    if (!waiting) {
        waiting = std::make_unique<Waiting>();
        waiting->Receiver = {waiting.get(), [this, slot](const MessagePtr& answer) { OnAnswer(slot, *answer); }};
        EventManager::Instance().Register(MessageEvent{listener.AnswerName}, waiting->Receiver);
    }
    if (listener.Op.IsLoginStep) waiting->AwaitedSince = Time::Unscaled();
    // A new ask of a slot whose request is not out again is no request that went unanswered.
    if (!waiting->IsOut) waiting->IsOverdue = false;
    waiting->Latest = std::move(listener);
    ++waiting->TimesAsked;
}

void PendingRequests::Send(const Operation& operation, const MessagePtr& request) {
    // Behind those held already, so that the server hears them in the order asked; a save that went through since
    // may have let them go.
    SendHeldForSave();
    const bool isHeld = !operation.IsLoginStep && (!mHeldForSave.empty() || IsSaveAwaited());
    if (isHeld) mHeldForSave.push_back({operation, request});
    // Asked within a step, it goes once the step has been saved, at the end of its frame at the latest.
    if (isHeld && BattleData::Instance().IsStepOpen())
        BattleData::Instance().AfterStep({this, &PendingRequests::SendHeldForSave});
    if (IsAwaitedByPlayer(operation)) {
        if (const auto waiting = mWaitingBySlot.find(operation.Slot); waiting != mWaitingBySlot.end())
            waiting->second->Covers = true;
        // The player waits for this one, and so for all that the file holds back before it.
        mIsSaveWaitEnded = false;
        ShowPanel(operation.WaitingDelay);
    }
    if (!isHeld) SendOut(operation, request);
}

void PendingRequests::SendHeldForSave() {
    if (!SaveFile::Instance().IsRefusing()) mIsAnsweredUnsaved = false;
    // Not amid a login, which nothing else goes beside.
    if (mHeldForSave.empty() || mIsLoggingIn || IsSaveAwaited()) return;
    const auto held = std::exchange(mHeldForSave, {});
    mIsSaveWaitEnded = false;
    for (const auto& [operation, request] : held) SendOut(operation, request);
    // The panel says no longer that the game waits for the disk, and covers again what the player had gone on from.
    if (std::ranges::any_of(held, [](const auto& one) { return IsAwaitedByPlayer(one.first); }) && IsCovered())
        ShowPanel(Operation::USUAL_DELAY);
}

bool PendingRequests::IsSaveAwaited() {
    return SaveFile::Instance().IsWaitingForRoom() || BattleData::Instance().IsStepOpen();
}

bool PendingRequests::IsHeldForSave(const std::string& slot) const {
    return std::ranges::any_of(mHeldForSave,
                               [&](const auto& held) { return held.first.Slot && held.first.Slot == slot; });
}

bool PendingRequests::IsHeldForSave(const std::function<bool(const ProtoMessage&)>& isIt) const {
    return std::ranges::any_of(mHeldForSave, [&](const auto& held) { return isIt(*held.second); });
}

bool PendingRequests::IsWaitingForSave() const {
    if (mHeldForSave.empty() || mIsSaveWaitEnded) return false;
    return std::ranges::any_of(mHeldBack, [](const HeldBack& held) { return IsAwaitedByPlayer(held.Ask.Op); }) ||
           std::ranges::any_of(mHeldForSave, [&](const auto& held) {
               // A note has no slot, and the player does not wait for it.
               if (!IsAwaitedByPlayer(held.first)) return false;
               const auto waiting = mWaitingBySlot.find(held.first.Slot);
               return waiting != mWaitingBySlot.end() && waiting->second->Covers;
           });
}

void PendingRequests::EndSaveWait() {
    mIsSaveWaitEnded = true;
    UIUtils::ShowWaiting(false);
}

void PendingRequests::WaitForSaveAgain() {
    mIsSaveWaitEnded = false;
    CoverAgain();
}

bool PendingRequests::IsStepHeld() const {
    return std::ranges::any_of(mHeldForSave, [](const auto& held) { return held.first.HoldsStep; }) ||
           (!mHeldForSave.empty() &&
            std::ranges::any_of(mHeldBack, [](const HeldBack& held) { return held.Ask.Op.HoldsStep; }));
}

bool PendingRequests::HasReachedServerUnsaved() const {
    if (!SaveFile::Instance().IsRefusing()) return false;
    return mIsAnsweredUnsaved || std::ranges::any_of(mWaitingBySlot, [&](const auto& entry) {
               const Operation& operation = entry.second->Latest.Op;
               return entry.second->Covers && !operation.IsLoginStep && !IsHeldForSave(entry.first);
           });
}

bool PendingRequests::Withdraw(const std::string& slot) {
    const auto isOfSlot = [&](const Operation& operation) { return operation.Slot && operation.Slot == slot; };
    const std::size_t heldForSave = std::erase_if(mHeldForSave, [&](const auto& one) { return isOfSlot(one.first); });
    const std::size_t heldBack = std::erase_if(mHeldBack, [&](const HeldBack& one) { return isOfSlot(one.Ask.Op); });
    if (heldForSave + heldBack == 0) return false;
    // One held back behind another has not been listened for yet; one held for the save file has.
    if (const auto waiting = mWaitingBySlot.find(slot); heldForSave > 0 && waiting != mWaitingBySlot.end()) {
        EventManager::Instance().Unregister(MessageEvent{waiting->second->Latest.AnswerName},
                                            waiting->second->Receiver);
        mWaitingBySlot.erase(waiting);
    }
    if (!IsCovered()) UIUtils::ShowWaiting(false);
    return true;
}

void PendingRequests::ShowPanel(float delay) const {
    UIUtils::ShowWaiting(true, delay, IsWaitingForSave() ? BQUtils::GetLangTxt("Save_Waiting") : "");
}

void PendingRequests::SendOut(const Operation& operation, const MessagePtr& request) {
    BQNetwork::Instance().SendMsg(*request);
    if (const auto waiting = mWaitingBySlot.find(operation.Slot ? operation.Slot : ""); waiting != mWaitingBySlot.end())
        MarkOut(*waiting->second);
    if (operation.Key) {
        Store(operation.Key, request);
        mSlotByKey[operation.Key] = operation.Slot;
    }
}

void PendingRequests::Ask(Listener listener, MessagePtr request) {
    if (BQNetwork::Instance().IsSettled()) mUnconfirmedKeys.clear();
    if (MustWait(listener, mHeldBack.size())) {
        const bool isAwaited = IsAwaitedByPlayer(listener.Op);
        const float delay = listener.Op.WaitingDelay;
        mHeldBack.push_back({std::move(listener), std::move(request)});
        if (isAwaited) {
            mIsSaveWaitEnded = false;
            ShowPanel(delay);
        }
        return SendHeldBack();
    }
    SendNow(std::move(listener), request);
}

void PendingRequests::SendNow(Listener listener, const MessagePtr& request) {
    const Operation operation = listener.Op;
    Listen(std::move(listener));
    Send(operation, request);
}

bool PendingRequests::IsAwaitedAlike(const Listener& listener, std::size_t heldBefore) const {
    return std::any_of(mHeldBack.begin(), mHeldBack.begin() + static_cast<std::ptrdiff_t>(heldBefore),
                       [&](const HeldBack& held) {
                           return IsAwaitedByPlayer(held.Ask.Op) && AnswersAlike(held.Ask, listener);
                       }) ||
           std::ranges::any_of(mWaitingBySlot, [&](const auto& entry) {
               const Listener& waiting = entry.second->Latest;
               return IsAwaitedByPlayer(waiting.Op) && AnswersAlike(waiting, listener);
           });
}

// A stored one would be sent again after a cut, so it must not go while the server may take it for an earlier one of
// its key whose answer came.
bool PendingRequests::MustWait(const Listener& listener, std::size_t heldBefore) const {
    return (mIsLoggingIn && !listener.Op.IsLoginStep) ||
           (IsAwaitedByPlayer(listener.Op) && IsAwaitedAlike(listener, heldBefore)) || IsUnconfirmed(listener.Op) ||
           (listener.Op.IsTaskStep &&
            (!BQNetwork::Instance().IsConnected() || mWaitingBySlot.contains(listener.Op.Slot))) ||
           IsBehindTaskOrder(listener.Op, heldBefore);
}

bool PendingRequests::IsBehindTaskOrder(const Operation& operation, std::size_t heldBefore) const {
    return KeepsTaskOrder(operation) &&
           std::any_of(mHeldBack.begin(), mHeldBack.begin() + static_cast<std::ptrdiff_t>(heldBefore),
                       [](const HeldBack& held) { return KeepsTaskOrder(held.Ask.Op); });
}

bool PendingRequests::AddToHeldStep(const Listener& listener,
                                    const std::function<MessagePtr(const ProtoMessage& held)>& add) {
    for (auto held = mHeldBack.rbegin(); held != mHeldBack.rend(); ++held) {
        const Operation& operation = held->Ask.Op;
        // Summed past one that changes what it counts, the step would be counted as the account stood before that.
        if (operation.ChangesTaskCounts) return false;
        if (!operation.IsTaskStep || std::string_view(operation.Slot) != listener.Op.Slot) continue;
        MessagePtr sum = add(*held->Request);
        if (!sum) continue;
        held->Request = std::move(sum);
        held->Ask.AnswerStep = [first = held->Ask.AnswerStep, then = listener.AnswerStep](const ProtoMessage& answer,
                                                                                          bool withCallback) {
            first(answer, withCallback);
            then(answer, withCallback);
        };
        return true;
    }
    return false;
}

bool PendingRequests::IsUnconfirmed(const Operation& operation) const {
    return operation.Key && mUnconfirmedKeys.contains(operation.Key) && !BQNetwork::Instance().IsSettled();
}

void PendingRequests::SendHeldBack() {
    if (BQNetwork::Instance().IsSettled()) mUnconfirmedKeys.clear();
    bool waitsToSettle = false;
    for (std::size_t next = 0; next < mHeldBack.size();) {
        if (MustWait(mHeldBack[next].Ask, next)) {
            waitsToSettle = waitsToSettle || IsUnconfirmed(mHeldBack[next].Ask.Op);
            ++next;
            continue;
        }
        HeldBack held = std::move(mHeldBack[next]);
        mHeldBack.erase(mHeldBack.begin() + static_cast<std::ptrdiff_t>(next));
        SendNow(std::move(held.Ask), held.Request);
    }
    // After a cut the login that follows sends them.
    if (waitsToSettle && !mIsLoggingIn && BQNetwork::Instance().IsConnected())
        BQNetwork::Instance().WhenSettled({this, &PendingRequests::SendHeldBack});
}

void PendingRequests::Store(const std::string& key, MessagePtr request) {
    mSlotByKey.erase(key);
    if (request) {
        sStoredMessageDic[key] = std::move(request);
    } else {
        sStoredMessageDic.erase(key);
    }
}

void PendingRequests::Uncover() {
    for (const auto& [slot, waiting] : mWaitingBySlot) {
        waiting->Covers = waiting->IsOut = false;
        // A question of the login left from the connection before is awaited from this login on.
        waiting->AwaitedSince = Time::Unscaled();
    }
    // So is a hold left from before, which this login may release.
    for (auto& [holder, hold] : mHolders) hold.Since = Time::Unscaled();
}

void PendingRequests::HoldForLogin() {
    mIsLoggingIn = true;
}

void PendingRequests::OnLoginThrough() {
    mIsLoggingIn = false;
    EndTryIfThrough();
    SendHeldBack();
}

void PendingRequests::EndTryIfThrough() {
    const bool isOverdueOut =
        std::ranges::any_of(mWaitingBySlot,
                            [&](const auto& entry) {
                                return entry.second->IsOverdue && entry.second->IsOut && !IsHeldForSave(entry.first);
                            }) ||
        std::ranges::any_of(mHolders, [](const auto& entry) { return entry.second.IsOverdue; });
    if (mIsLoggingIn || isOverdueOut) return;
    IsTryUnderWay = false;
    FailedTries = 0;
}

bool PendingRequests::SendStoredAgain() {
    bool covers = false;
    float delay = Operation::LONG_DELAY;
    for (const auto& [key, request] : sStoredMessageDic) {
        BQNetwork::Instance().SendMsg(*request);
        const auto slot = mSlotByKey.find(key);
        if (slot == mSlotByKey.end()) continue;
        const auto waiting = mWaitingBySlot.find(slot->second);
        if (waiting == mWaitingBySlot.end()) continue;
        MarkOut(*waiting->second);
        if (!IsAwaitedByPlayer(waiting->second->Latest.Op)) continue;
        waiting->second->Covers = covers = true;
        delay = std::min(delay, waiting->second->Latest.Op.WaitingDelay);
    }
    // Those held for the save file have not gone out: they go on this connection once it is saved.
    for (const auto& [operation, request] : mHeldForSave) {
        if (!IsAwaitedByPlayer(operation)) continue;
        const auto waiting = mWaitingBySlot.find(operation.Slot);
        if (waiting == mWaitingBySlot.end()) continue;
        waiting->second->Covers = covers = true;
        delay = std::min(delay, operation.WaitingDelay);
    }
    if (covers) ShowPanel(delay);

    // One whose copy another has replaced gets no answer on this connection, so it must not hold back the next.
    std::vector<std::string> unanswerable;
    for (const auto& [slot, waiting] : mWaitingBySlot)
        if (IsAwaitedByPlayer(waiting->Latest.Op) && !waiting->Covers) unanswerable.push_back(slot);
    for (const std::string& slot : unanswerable) {
        const auto waiting = std::move(mWaitingBySlot.extract(slot).mapped());
        EventManager::Instance().Unregister(MessageEvent{waiting->Latest.AnswerName}, waiting->Receiver);
    }
    SendHeldBack();
    return !sStoredMessageDic.empty();
}

void PendingRequests::Clear() {
    mIsLoggingIn = IsTryUnderWay = false;
    mUnconfirmedKeys.clear();
    FailedTries = 0;
    mWaitingBySlot.clear();
    sStoredMessageDic.clear();
    mSlotByKey.clear();
    mHeldBack.clear();
    mHeldForSave.clear();
    mIsSaveWaitEnded = false;
    mIsAnsweredUnsaved = false;
}

std::optional<float> PendingRequests::AwaitedSince() const {
    // Every request gone out is awaited, whether the player waits for it or a step held back behind it does (a
    // level's report behind its start, a wear behind a task step). One held for the save file has not gone out.
    std::optional<float> since;
    for (const auto& [slot, waiting] : mWaitingBySlot) {
        if ((waiting->IsOut && !IsHeldForSave(slot)) || waiting->Latest.Op.IsLoginStep)
            since = std::min(since.value_or(waiting->AwaitedSince), waiting->AwaitedSince);
    }
    for (const auto& [holder, hold] : mHolders) since = std::min(since.value_or(hold.Since), hold.Since);
    return since;
}

void PendingRequests::OnAnswersOverdue(float sentBefore) {
    IsTryUnderWay = true;
    for (const auto& [slot, waiting] : mWaitingBySlot) {
        if (waiting->IsOut && !IsHeldForSave(slot) && !waiting->Latest.Op.IsLoginStep &&
            waiting->AwaitedSince <= sentBefore)
            waiting->IsOverdue = true;
    }
    for (auto& [holder, hold] : mHolders)
        if (hold.Since <= sentBefore) hold.IsOverdue = true;
}

bool PendingRequests::IsWaiting(const std::string& slot) const {
    return mWaitingBySlot.contains(slot) ||
           std::ranges::any_of(mHeldBack, [&](const HeldBack& held) { return held.Ask.Op.Slot == slot; });
}

void PendingRequests::Hold(const std::string& holder, float delay, const std::string& tip) {
    // Held again, it is bounded still from when it began.
    HoldOn& hold = mHolders.try_emplace(holder, HoldOn{.Since = Time::Unscaled()}).first->second;
    hold.HasTip = !tip.empty();
    UIUtils::ShowWaiting(true, delay, tip);
}

void PendingRequests::Release(const std::string& holder) {
    const auto held = mHolders.find(holder);
    if (held == mHolders.end()) return;
    const bool wasOverdue = held->second.IsOverdue;
    const bool hadTip = held->second.HasTip;
    mHolders.erase(held);
    if (wasOverdue) EndTryIfThrough();
    if (!IsCovered()) return UIUtils::ShowWaiting(false);
    // The holder's words no longer tell what the panel waits for, as the login's once it is through, so the panel goes
    // on without them. Without a connection, the dialog that offers to retry takes the screen instead.
    if (hadTip && BQNetwork::Instance().IsConnected()) ShowPanel(0);
}

// Once the player has gone on from the wait for the save file, what waits for it covers nothing: those held back
// behind it go only after it, so they wait for the file too.
bool PendingRequests::IsCovered() const {
    const bool isLetGo = IsSaveWaitEnded();
    return !mHolders.empty() || std::ranges::any_of(mHeldBack, [&](const HeldBack& held) {
        return !isLetGo && IsAwaitedByPlayer(held.Ask.Op);
    }) || std::ranges::any_of(mWaitingBySlot, [&](const auto& entry) {
        return entry.second->Covers && !(isLetGo && IsHeldForSave(entry.first));
    });
}

void PendingRequests::CoverAgain() {
    if (sIsReconnectShow && !BQNetwork::Instance().IsConnected()) return ProtocolUtils::OnConnectionFailed();
    if (IsCovered()) ShowPanel(Operation::USUAL_DELAY);
}

void PendingRequests::OnAnswer(const std::string& slot, const ProtoMessage& answer) {
    if (!mWaitingBySlot.at(slot)->Latest.Takes(answer)) return;

    // The request is over before its answer step runs, because the callback may well ask again.
    const auto waiting = std::move(mWaitingBySlot.extract(slot).mapped());
    if (waiting->IsOverdue) EndTryIfThrough();
    const Listener& listener = waiting->Latest;
    EventManager::Instance().Unregister(MessageEvent{listener.AnswerName}, waiting->Receiver);
    if (listener.Op.Key) {
        Store(listener.Op.Key, nullptr);
        mUnconfirmedKeys.insert(listener.Op.Key);
    }
    SendHeldBack();
    // One panel serves every request under way.
    if (IsAwaitedByPlayer(listener.Op) && !IsCovered()) UIUtils::ShowWaiting(false);

    // The first answer stands for all that were asked for, but only the latest callback is kept.
    for (int i = 0; i < waiting->TimesAsked; ++i) listener.AnswerStep(answer, i == 0);
    // What it booked is not saved, though the server carried it out.
    if (IsAwaitedByPlayer(listener.Op) && !listener.Op.IsLoginStep && SaveFile::Instance().IsRefusing())
        mIsAnsweredUnsaved = true;
}

}  // namespace threefold
