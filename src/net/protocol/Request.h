#pragma once

#include <concepts>
#include <string>
#include <vector>

#include "net/features/NoticeManager.h"
#include "net/features/RankOneInfo.h"
#include "net/protocol/PendingRequests.h"
#include "net/protocol/ProtocolUtils.h"
#include "schema/game.pb.h"

namespace threefold {

enum class BattleModeType;
class StoredRun;
struct OwedStep;

// The pattern that all operations of ProtocolUtils are written in. Only its own source files include this.
namespace request {

bool IsLocalTest();
uint32_t OwnUserID();

template <class Code>
constexpr uint32_t Typ(Code code) {
    return static_cast<uint32_t>(code);
}

template <auto... Codes>
bool AnyOf(int typ) {
    return ((typ == static_cast<int>(Codes)) || ...);
}

template <auto Code>
bool AllBut(int typ) {
    return !AnyOf<Code>(typ);
}

// The one request for the notices, whose answer a pushed notice resembles.
inline constexpr Operation NOTICES_GET{"C2SGetNoticeReq"};

// What waits for one answer and runs answerStep(answer, callback).
template <class Answer, class Callback = Action>
PendingRequests::Listener ListenerOf(const Operation& operation, auto answerStep, const Callback& callback) {
    const auto takes = [takesTyp = operation.TakesTyp,
                        takesAnswer = operation.TakesAnswer]([[maybe_unused]] const ProtoMessage& answer) {
        if (takesAnswer && !takesAnswer(answer)) return false;
        if constexpr (requires(const Answer& typed) { typed.typ(); }) {
            if (takesTyp) return takesTyp(static_cast<int>(static_cast<const Answer&>(answer).typ()));
        }
        return true;
    };
    const auto step = [answerStep, callback](const ProtoMessage& answer, bool withCallback) {
        answerStep(static_cast<const Answer&>(answer), withCallback ? callback : Callback());
    };
    return {operation, Answer::descriptor()->name(), takes, step};
}

// Waits for one answer and runs answerStep(answer, callback).
template <class Answer, class Callback = Action>
void Await(const Operation& operation, auto answerStep, const Callback& callback = {}) {
    PendingRequests::Instance().Listen(ListenerOf<Answer>(operation, answerStep, callback));
}

// Sends the message and awaits its answer.
template <class Answer, std::derived_from<ProtoMessage> Message, class Callback = Action>
void Ask(const Operation& operation, const Message& message, auto answerStep, const Callback& callback = {}) {
    PendingRequests::Instance().Ask(ListenerOf<Answer>(operation, answerStep, callback),
                                    std::make_shared<Message>(message));
}

// For the many requests that say no more than who is asking.
template <class Message>
Message From(uint32_t userID) {
    Message message;
    message.set_uid(userID);
    return message;
}

void ShowTip(std::string_view key, std::string_view suffix = {});
std::string CodeText(uint32_t result);
std::string CodeText(em::PbResult result);

// Whether the answer is a refusal, in which case the tip has been shown, followed by the result code.
bool Refused(const auto& answer, std::string_view tipKey) {
    if (answer.result() != 0) ShowTip(tipKey, CodeText(answer.result()));
    return answer.result() != 0;
}

// The answer steps that need nothing of their own.
inline constexpr auto IgnoreAnswer = [](const auto&, const Action&) {};
inline constexpr auto CallInAnyCase = [](const auto&, const Action& done) { done(); };
inline constexpr auto CallOnSuccess = [](const auto& answer, const Action& done) {
    if (answer.result() == 0) done();
};
inline auto CallOrTip(const char* tipKey) {
    return [tipKey](const auto& answer, const Action& done) {
        if (!Refused(answer, tipKey)) done();
    };
}

// The rows of a ranking answer, numbered from 1.
std::vector<RankOneInfo> ToRankRows(const auto& records) {
    std::vector<RankOneInfo> rows;
    for (const auto& one : records) {
        rows.emplace_back(one.uid(), rows.size() + 1, one.sex(), one.head(), one.data(), one.nickname(), one.headurl());
    }
    return rows;
}

NoticeList ToNotices(const game::S2CGetNoticeResp& answer);

// The upload of a run, stored until answered.
inline constexpr Operation RUN_UPLOAD{.Key = "C2SWarSet", .WaitingDelay = Operation::NO_PANEL};

// The start of a level of that mode's run, or of an awakening trial, stored until answered. Each run has its own
// slot, so that a start of one run whose answer has not come holds back no step of another; the answer names the mode.
const Operation& LevelStartOf(BattleModeType kind);
// A change of that mode's coins, a slot a run as for its starts.
const Operation& CoinChangeOf(BattleModeType kind, bool isGain);

// The report of an endless level won or of a run's end, stored until answered. The level's screen goes on only with
// the answer.
inline constexpr Operation ENDLESS_END{.Key = "C2SChallengeSetLvlEnd",
                                       .WaitingDelay = Operation::LONG_DELAY,
                                       .TakesTyp = AnyOf<EndlessEndKind::LevelWon, EndlessEndKind::Final>,
                                       .HoldsStep = true};

// The claim of an endless run's double.
inline constexpr Operation ENDLESS_DOUBLE{.Key = "C2SChallengeSetLvlDouble",
                                          .TakesTyp = AnyOf<EndlessEndKind::DoubleReward>};

// The unlock of an awakening slot.
inline constexpr Operation AWAKE_UNLOCK{"C2SEquipAwakenUnlock"};

// The one sender of what the run of that mode, or the awakening trials, owe the server (see RunSync::Owed): the first
// step that leads to where the run stands goes out once nothing of its kind is under way, and the answer that carries
// it sends the next, so that the server hears them one at a time in the order in which they were made.
void SendOwed(BattleModeType kind);
void SendOwed(StoredRun& run);
// The report of that endless level won, which the run owes (in ProtocolChallenge.cpp).
void AskOwedWin(StoredRun& run, const OwedStep& win);
// The unlock of a won trial's slot, which the trial owes (in ProtocolChallenge.cpp).
void AskOwedUnlock(const OwedStep& unlock);
// The report of an endless run's end, which the endless run owes (in ProtocolChallenge.cpp).
void AskOwedEnd(const OwedStep& end);
// The claim of an endless run's double, which the endless run owes (in ProtocolChallenge.cpp).
void AskOwedEndlessDouble(const OwedStep& claim);
// Covers the screen while a step that the procedure or a screen waits to hear of (a chapter level's result or its
// double, an endless level's win, the endless run's end or its double) is owed behind another, such as its level's
// start whose answer has not come, and has not been asked: the player waits for it as for one sent, until it goes out
// or is owed no more. The one sender calls it after each send.
void CoverAwaitedSteps();
// The steps of the endless run that the procedure or a screen waits to hear of (in ProtocolChallenge.cpp).
std::vector<OwedStep> AwaitedEndlessSteps();

// Without a server, a double pays the kept result again, as the server would.
ProtocolUtils::Settlement LocalDouble();

// The stored run of that mode; null for one that the server does not keep.
StoredRun* RunOf(BattleModeType kind);
// Uploads that copy of the run, and tells the run once the server has answered. After a login it goes once the login
// is through.
void Upload(StoredRun& run, const std::shared_ptr<game::C2SWarSet>& message, bool isAfterLogin);

// At a login, or a sync of the endless run: the server's copy replaces the stored run, unless a battle is being played
// from it or the device's run is newer (see StoredRun::ReadLoginCopy), when that is uploaded instead.
void ReadServerRun(const game::S2CWarGet& answer);

// Closes the connection for good and offers only to leave the game.
void ShutDownAndOfferExit(std::string_view titleKey, const std::string& text);

}  // namespace request

}  // namespace threefold
