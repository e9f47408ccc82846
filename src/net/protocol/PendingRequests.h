#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/OrderedMap.h"
#include "framework/kernel/Singletons.h"
#include "net/wire/CmdData.h"

namespace threefold {

// How one operation of the server is asked for and told from the others.
struct Operation {
    static constexpr float NO_PANEL = -1;
    static constexpr float USUAL_DELAY = 0.8f;
    static constexpr float LONG_DELAY = 1.5f;

    // The request is stored under this key until it is answered; null for one that is never sent again.
    const char* Key = nullptr;
    // Each slot holds one callback. It is the key, except where operations share a key or have none.
    const char* Slot = Key;
    // Seconds before the waiting panel shows. An operation that shows it is one that the player waits for, so it goes
    // out only when no other whose answer would look the same is unanswered; one that does not may be asked again
    // before the answer, which then serves the latest ask.
    float WaitingDelay = USUAL_DELAY;
    // For an answer class that serves several operations.
    bool (*TakesTyp)(int typ) = nullptr;
    // Where the typ does not tell them apart, as for the runs whose steps have one answer class: whether the answer is
    // of this operation.
    bool (*TakesAnswer)(const ProtoMessage& answer) = nullptr;
    // A question of the login itself, which alone goes while a login is under way.
    bool IsLoginStep = false;
    // The step that asks goes on only with the answer, so that while the save file holds it back the player cannot
    // play on there, but may leave the step.
    bool HoldsStep = false;
    // A task step, which the server counts by what the account holds and fights with as it comes. The server takes a
    // request that comes right after a login with the bytes of one that it answered before for that one's repeat, and
    // equal steps are common, so one of its slot is out at a time, and none goes while the connection is down: only
    // the one out is sent again as a login ends.
    bool IsTaskStep = false;
    // It changes what a task step counts (the hero chosen, the treasures worn), so that it and the steps keep the order
    // in which they were asked.
    bool ChangesTaskCounts = false;
};

// The requests that wait for their answers. The protocol has no request numbers, so an answer is matched by its
// class and its typ alone, and an operation that the player waits for is held back while one that looks the same
// waits. That way each answer is booked against its own ask, however the waiting panel has been taken away. The server
// knows a request sent again by its bytes, so one that is stored goes after an answer to its key only once the network
// has settled, when the server has been told of every answer that reached the game; and nothing but the login's own
// questions goes while a login is under way, when the server could take it for the login's end or for what the login
// sends again. One held back may pass another that still waits, but a task step and a request that changes what it
// counts never pass each other, so that the server counts each step as the account stood when the player made it.
class PendingRequests : public NormalSingleton<PendingRequests> {
public:
    struct Listener {
        Operation Op;
        std::string AnswerName;
        std::function<bool(const ProtoMessage&)> Takes;
        std::function<void(const ProtoMessage&, bool withCallback)> AnswerStep;
    };

    bool sIsReconnectShow = false;  // the retry dialog is open, and is not the launcher's
    Action sLoginCallback;
    std::string LoginAccount;
    // Logins in a row that ended without getting through, however early, and whether the latest one has not got
    // through yet (or a wait after it was given up), so that the end of its connection counts as a failed try. A login
    // gets through only once what an earlier connection ended for want of an answer to, and sent again, is answered:
    // a server that answers the login but never that request is not tried for ever.
    int FailedTries = 0;
    bool IsTryUnderWay = false;

    PendingRequests();
    ~PendingRequests() override;

    void Listen(Listener listener);
    // While the save file refuses writes as a full disk does, what is sent waits as if it were under way, and goes once
    // the file has taken them all again: a stop until then loses on the device what the step that asked for it
    // changed, and the server must not have carried it out either. So too what is asked within a step of the run,
    // which goes once the step's save has been tried, at the end of its frame, and waits on if the file refused it.
    // The login's own questions go all the same, and so does everything beside a damaged file, which would hold the
    // player for good.
    void Send(const Operation& operation, const MessagePtr& request);
    // Once the save file takes writes again, sends in their order the requests that waited for it; the network asks
    // at each frame. What the player waits for covers the screen again as it goes out.
    void SendHeldForSave();
    // Whether the player waits under the panel for a request that the save file holds back.
    bool IsWaitingForSave() const;
    // Once the wait for the save file has gone on too long: what it holds back stays held, in its order, and goes once
    // the file takes writes, but no longer covers the screen, so that the player may go on meanwhile.
    void EndSaveWait();
    // The player asks to wait again: what is held back covers the screen once more.
    void WaitForSaveAgain();
    // Whether what the save file holds back, or what waits behind it, holds up the step that asked for it.
    bool IsStepHeld() const;
    // Whether something that the player asked for has reached the server while the save file refuses writes: it is
    // under way, or its answer was booked and the file refused that save.
    bool HasReachedServerUnsaved() const;
    // Takes back, with its callback, a request of that slot that has not gone out, as if it had never been asked.
    // Gives whether there was one; one that has gone out is answered as usual.
    bool Withdraw(const std::string& slot);
    // Listens and sends, or holds both back until the answer to the one under way has been booked.
    void Ask(Listener listener, MessagePtr request);
    // Adds a task step to one of its slot held back behind nothing that changes what it counts, where `add` gives the
    // sum of the held request and this one (null where they are of different tasks), and both callbacks run with the
    // answer. Gives whether it did; if not, the step is to be asked.
    bool AddToHeldStep(const Listener& listener, const std::function<MessagePtr(const ProtoMessage& held)>& add);
    void Store(const std::string& key, MessagePtr request);
    // As a login begins: it is on a new connection, where nothing sent before is answered.
    void Uncover();
    // From a login's start until what it has sent again is through, what is asked is held back.
    void HoldForLogin();
    void OnLoginThrough();
    // After a login on a new connection. The waiting panel covers the screen again while a request that shows it is
    // out again.
    // Whether anything was sent.
    bool SendStoredAgain();
    void Clear();
    bool IsWaiting(const std::string& slot) const;
    // Whether the save file holds back, not gone out yet, a request that the test tells.
    bool IsHeldForSave(const std::function<bool(const ProtoMessage&)>& isIt) const;
    // Whether nothing is asked that has not been answered.
    bool IsIdle() const { return mWaitingBySlot.empty() && mHeldBack.empty() && mHeldForSave.empty(); }
    // Since when, on the game's unscaled clock, the oldest answer awaited on this connection has been awaited: one to a
    // question of the login since the login began, or to a request since it went out on it, whether the player waits
    // for it or a step that goes out behind it does; and the oldest hold of the waiting panel, since it began or since
    // the login on this connection began. Each is bounded from its own start, so that answers to others do not put its
    // bound back. None while nothing is awaited.
    std::optional<float> AwaitedSince() const;
    // The connection ends because an answer awaited, or a hold begun, since before `sentBefore` has not come or ended:
    // the login after it counts as a failed try, and so does each after that while such a request is sent again and
    // not answered, or such a hold is not released.
    void OnAnswersOverdue(float sentBefore);
    // Whoever else waits keeps the waiting panel on screen as the requests do, and takes it away only for itself. A
    // hold is bounded as an awaited answer is, so that one whose release never comes ends in the way on that an
    // unanswered request does, and covers the screen again after it until it is released.
    void Hold(const std::string& holder, float delay = Operation::USUAL_DELAY, const std::string& tip = {});
    void Release(const std::string& holder);
    bool IsHeldBy(const std::string& holder) const { return mHolders.contains(holder); }
    // Whether a request or a holder still wants the waiting panel.
    bool IsCovered() const;
    // After every panel has been closed at once: what still waits shows the waiting panel again, or the retry dialog
    // while the connection is down.
    void CoverAgain();

private:
    struct Waiting;

    struct HeldBack {
        Listener Ask;
        MessagePtr Request;
    };

    void OnAnswer(const std::string& slot, const ProtoMessage& answer);
    // The try under way has got through once its login has and no request that an earlier connection ended unanswered
    // is out unanswered on this one.
    void EndTryIfThrough();
    // Whether an answer to that operation would be taken for the answer to one that the player waits for, under way
    // or among the first `heldBefore` held back.
    bool IsAwaitedAlike(const Listener& listener, std::size_t heldBefore) const;
    bool MustWait(const Listener& listener, std::size_t heldBefore) const;
    // Whether it is a task step or changes what one counts, and one such is held back among the first `heldBefore`.
    bool IsBehindTaskOrder(const Operation& operation, std::size_t heldBefore) const;
    // Whether the server may still take a request of that key for one whose answer came.
    bool IsUnconfirmed(const Operation& operation) const;
    // Sends, in their order, those held back that need wait no longer.
    void SendHeldBack();
    // Whether what is sent now would go before a save that is still to come or that the file refused.
    static bool IsSaveAwaited();
    bool IsHeldForSave(const std::string& slot) const;
    // Whether what the save file holds back has been let go from the screen.
    bool IsSaveWaitEnded() const { return mIsSaveWaitEnded && !mHeldForSave.empty(); }
    // The waiting panel, with the reason for the wait where it is the save file.
    void ShowPanel(float delay) const;
    void SendNow(Listener listener, const MessagePtr& request);
    void SendOut(const Operation& operation, const MessagePtr& request);

    std::map<std::string, std::unique_ptr<Waiting>> mWaitingBySlot;
    OrderedMap<std::string, MessagePtr> sStoredMessageDic;
    // The slot of the operation that each stored request was sent for, where operations share a key.
    std::map<std::string, std::string> mSlotByKey;
    std::deque<HeldBack> mHeldBack;
    // Sent while the save file refused writes, in their order, not yet out.
    std::vector<std::pair<Operation, MessagePtr>> mHeldForSave;
    // The player has gone on without waiting for those, until one more is asked that the player waits for.
    bool mIsSaveWaitEnded = false;
    // An answer that the player waited for was booked while the save file refused writes, which it has not all taken
    // again since.
    bool mIsAnsweredUnsaved = false;
    struct HoldOn {
        // On the game's unscaled clock: when it began, or when the login on this connection began.
        float Since = 0;
        // A connection was ended for its sake, and it has not been released since.
        bool IsOverdue = false;
        // The panel shows the words that it was held with.
        bool HasTip = false;
    };
    std::map<std::string, HoldOn> mHolders;
    bool mIsLoggingIn = false;
    // The keys whose answers came since the network was last known to have settled.
    std::set<std::string> mUnconfirmedKeys;
};

}  // namespace threefold
