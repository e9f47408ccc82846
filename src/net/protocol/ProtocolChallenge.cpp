#include <algorithm>
#include <vector>

#include "battle/run/BattleAwake.h"
#include "battle/run/BattleData.h"
#include "battle/run/BattleEndless.h"
#include "data/PlayerData.h"
#include "data/tables/EndlessChallengeRules.h"
#include "engine/core/Saturating.h"
#include "engine/core/Singleton.h"
#include "framework/flow/ResultBooking.h"
#include "framework/kernel/EventManager.h"
#include "net/features/EndlessRankManager.h"
#include "net/features/EquipmentAwakeManager.h"
#include "net/protocol/Request.h"

namespace threefold {
using namespace request;

namespace {

// The server takes each report for the week that it names: a run's own is the week that it started in. A run's end
// and its double name the run, so that the server settles and doubles only that run.
game::C2SChallengeSetLvl ChallengeMessage(uint32_t typ, int levelIndex, int64_t weekEnd, int run = 0) {
    game::C2SChallengeSetLvl message;
    message.set_typ(typ);
    message.set_lvl(levelIndex);
    message.set_weekend(weekEnd != 0 ? weekEnd : EndlessRankManager::Instance().EndTimestamp());
    message.set_run(run);
    return message;
}

int64_t RunWeek() {
    return BattleEndless::Instance().WeekEnd();
}

template <class Message>
Message SlotsMessage(int equipmentID, const std::vector<int>& awakeIDs) {
    Message message;
    message.set_equipid(equipmentID);
    message.mutable_awakeid()->Add(awakeIDs.begin(), awakeIDs.end());
    return message;
}

std::vector<EquipmentAffixData> ToAffixes(const auto& records) {
    std::vector<EquipmentAffixData> affixes;
    for (const game::PbEquipAffixOne& one : records) affixes.emplace_back(one.awakeid(), one.affixid(), one.attrval());
    return affixes;
}

// An answer without its record must not pass for equipment that has lost all its affixes.
void CallWithEquipment(const auto& answer, const auto& done, auto... balances) {
    if (!answer.has_equip()) return done(nullptr, balances...);
    const auto data = ProtocolUtils::Transition2GetEquipmentAwakeData(answer.equipid(), answer.equip());
    done(&data, balances...);
}

void OnEndlessRankInfoGetResp(const game::S2CChallengeInfo& answer, const Action& done) {
    if (Refused(answer, "Net_RankError")) return;
    EventManager::Instance().Send(
        EndlessRankManager::EVT_CHALLENGE_INFO,
        EndlessRankChallengeInfo(answer.uid(), answer.mynum(), static_cast<EndlessRankStateType>(answer.status()),
                                 answer.weekbegin(), answer.weekend(), ToRankRows(answer.lst())));
    done();
}

void OnStartEndless(const game::S2CChallengeSetLvl& answer, const ProtocolUtils::NumberCallback& onResult) {
    if (answer.result() == 0) {
        PlayerData& player = PlayerData::Instance();
        if (answer.typ() == Typ(EndlessStartKind::Ticket))
            player.SetEndlessTicketCount(SaturatingAdd(player.EndlessTicketCount(), -1));
        if (answer.typ() == Typ(EndlessStartKind::FreeEntry))
            player.SetEndlessFreeCount(SaturatingAdd(player.EndlessFreeCount(), -1));
    }
    onResult(answer.result());
}

ProtocolUtils::Settlement SettlementOf(const game::S2CChallengeSetLvl& answer) {
    return {.IsSettled = answer.result() == 0,
            .Diamonds = static_cast<int>(answer.goldadd()),
            .RecastStones = static_cast<int>(answer.numrecaststoneadd()),
            .DiamondBalance = static_cast<int>(answer.gold()),
            .StoneBalance = static_cast<int>(answer.numrecaststone()),
            .Run = static_cast<int>(answer.run())};
}

void OnEquipmentAwakeInfoGetResp(const game::S2CEquipAwakenInfo& answer, const Action& done) {
    if (Refused(answer, "Net_AwakeError")) return;
    EquipmentAwakeDic state;
    for (const auto& [id, record] : answer.lst())
        state[id] = ProtocolUtils::Transition2GetEquipmentAwakeData(id, record);
    EquipmentAwakeManager::Instance().SetEquipmentAwakeInfo(state);
    done();
}

void OnAwakeAffixUnlockGetResp(const game::S2CEquipAwakenUnlock& answer, const AwakeCallback& done) {
    if (!Refused(answer, "Net_AwakeError")) CallWithEquipment(answer, done);
}

void OnAwakeAffixRefreshResp(const game::S2CEquipAwakenRefresh& answer, const RecastCallback& done) {
    if (!Refused(answer, "Net_AffixError"))
        CallWithEquipment(answer, done, answer.numrecaststone(), answer.numawakelock());
}

void OnAwakeAffixRecastConfirmResp(const game::S2CEquipAwakenConfirm& answer, const AwakeCallback& done) {
    if (!Refused(answer, "Net_AffixSaveError")) CallWithEquipment(answer, done);
}

}  // namespace

void ProtocolUtils::EndlessRankInfoGet(uint32_t userID, const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CChallengeInfo>({"C2SChallengeInfo"}, From<game::C2SChallengeInfo>(userID), OnEndlessRankInfoGetResp,
                                done);
}

void ProtocolUtils::StartEndless(EndlessStartKind kind, const NumberCallback& onResult) {
    using enum EndlessStartKind;
    if (IsLocalTest()) return onResult(0);
    // Whether the run goes on decides what a defeat offers, so a defeat waits for the answer.
    Ask<game::S2CChallengeSetLvl>({.Key = "C2SChallengeSetLvlStart",
                                   .TakesTyp = AnyOf<FreeEntry, Ticket, Continue>,
                                   .HoldsStep = kind == Continue},
                                  ChallengeMessage(Typ(kind), 0, kind == Continue ? RunWeek() : 0), OnStartEndless,
                                  onResult);
}

namespace {

// Without a server, a level won goes on and pays nothing, and a run's end pays as the server would for the levels won.
ProtocolUtils::Settlement LocalEndlessEnd(bool isFinal, int levelsWon) {
    if (!isFinal) return {.IsSettled = true};
    const EndlessChallengeRules rules(TableGlobal::Instance());
    return {.IsSettled = true, .Diamonds = rules.EndDiamonds(levelsWon), .RecastStones = rules.EndStones(levelsWon)};
}

// What the procedure that plays the run waits to hear of the win that it owed last, whenever that goes out.
struct LiveWin {
    int LevelID = 0;
    Delegate<void(const ProtocolUtils::Settlement&)> Done;
};

// What the screen that shows a run's end waits to hear of the end that it owed last, whenever that goes out.
struct LiveEnd {
    OwedStep End;
    Delegate<void(const ProtocolUtils::Settlement&)> Done;
};

// What the screen that claimed a double last waits to hear of it, whenever that goes out.
struct LiveEndlessDouble {
    OwedStep Claim;
    Delegate<void(int, const ProtocolUtils::Settlement&)> Done;
};

}  // namespace

void ProtocolUtils::EndEndless(bool isFinal, const Delegate<void(const Settlement&)>& done) {
    using enum EndlessEndKind;
    if (IsLocalTest()) return done(LocalEndlessEnd(isFinal, BattleData::Instance().CurLevelIndex()));
    BattleEndless& run = BattleEndless::Instance();
    if (!isFinal) {
        Singleton<LiveWin>() = {.LevelID = run.CurLevelID(), .Done = done};
        return SendOwed(run);
    }
    AskEndlessEnd(BattleData::Instance().CurLevelIndex(), RunWeek(), run.ReportedRun(), done);
}

namespace request {

// A won level's report pays the step that the run owes for it, whatever the answer, and the procedure that owed it
// hears the answer, however long ago the report went out. It carries the count of levels won, the index of the level
// that the run moved on to.
void AskOwedWin(StoredRun& run, const OwedStep& win) {
    const auto answerStep = [kind = run.BattleType(), win](const game::S2CChallengeSetLvl& answer, const Action&) {
        LiveWin& latest = Singleton<LiveWin>();
        const LiveWin live = latest.LevelID == win.LevelID ? std::exchange(latest, {}) : LiveWin{};
        StoredRun* owing = RunOf(kind);
        if (owing) owing->PayWin(win.LevelID);
        if (live.Done) live.Done(SettlementOf(answer));
        if (owing) SendOwed(*owing);
    };
    const int levelIndex = win.LevelID - RunPay::LevelIDOf(run.CurChapterID, 0);
    Ask<game::S2CChallengeSetLvl>(
        ENDLESS_END, ChallengeMessage(Typ(EndlessEndKind::LevelWon), levelIndex, RunWeek(), run.ReportedRun()),
        answerStep);
}

// Whatever the answer, the end is owed no more, and the screen that owed it last hears what the server paid. One whose
// screen is gone is asked again by the result kept for it.
void AskOwedEnd(const OwedStep& end) {
    const auto answerStep = [end](const game::S2CChallengeSetLvl& answer, const Action&) {
        LiveEnd& latest = Singleton<LiveEnd>();
        const LiveEnd live = latest.End == end ? std::exchange(latest, {}) : LiveEnd{};
        BattleEndless& run = BattleEndless::Instance();
        run.PayEnd(end);
        if (live.Done) live.Done(SettlementOf(answer));
        SendOwed(run);
    };
    Ask<game::S2CChallengeSetLvl>(
        ENDLESS_END,
        ChallengeMessage(Typ(EndlessEndKind::Final), RunPay::LevelIndexOf(end.LevelID), end.WeekEnd, end.Run),
        answerStep);
}

// Whatever the answer, the claim is owed no more, and the screen that claimed it last hears it. A double granted with
// no screen to hear it, as one that a login sent again, is booked as the server paid it.
void AskOwedEndlessDouble(const OwedStep& claim) {
    const auto answerStep = [claim](const game::S2CChallengeSetLvl& answer, const Action&) {
        LiveEndlessDouble& latest = Singleton<LiveEndlessDouble>();
        const LiveEndlessDouble live = latest.Claim == claim ? std::exchange(latest, {}) : LiveEndlessDouble{};
        BattleEndless& run = BattleEndless::Instance();
        run.PayDouble(claim);
        if (live.Done) {
            live.Done(static_cast<int>(answer.result()), SettlementOf(answer));
        } else if (answer.result() == 0) {
            ResultBooking::BookDouble(SettlementOf(answer));
        }
        SendOwed(run);
    };
    Ask<game::S2CChallengeSetLvl>(ENDLESS_DOUBLE,
                                  ChallengeMessage(Typ(EndlessEndKind::DoubleReward),
                                                   RunPay::LevelIndexOf(claim.LevelID), claim.WeekEnd, claim.Run),
                                  answerStep);
}

std::vector<OwedStep> AwaitedEndlessSteps() {
    std::vector<OwedStep> awaited;
    if (const LiveWin& win = Singleton<LiveWin>(); win.Done) {
        const std::vector<OwedStep> owed = BattleEndless::Instance().ToSend();
        const auto owedWin = std::ranges::find_if(
            owed, [&](const OwedStep& step) { return step.Kind == OwedKind::Win && step.LevelID == win.LevelID; });
        if (owedWin != owed.end()) awaited.push_back(*owedWin);
    }
    if (const LiveEnd& end = Singleton<LiveEnd>(); end.Done) awaited.push_back(end.End);
    if (const LiveEndlessDouble& claim = Singleton<LiveEndlessDouble>(); claim.Done) awaited.push_back(claim.Claim);
    return awaited;
}

}  // namespace request

// The end goes in its order with what the run owes, behind the level's start and the wins that it pays for.
void ProtocolUtils::AskEndlessEnd(int levelIndex, int64_t weekEnd, int run,
                                  const Delegate<void(const Settlement&)>& done) {
    if (IsLocalTest()) return done({});
    BattleEndless& stored = BattleEndless::Instance();
    const OwedStep end = stored.OweEnd(
        {.ChapterID = BattleEndless::ENDLESS_CHAPTER_ID, .LevelIdx = levelIndex, .WeekEnd = weekEnd, .Run = run});
    Singleton<LiveEnd>() = {.End = end, .Done = done};
    SendOwed(stored);
}

// The claim goes in its order with what the run owes, behind the run's end where that is owed still.
void ProtocolUtils::GetEndlessDoubleReward(int levelIndex, int64_t weekEnd, int run,
                                           const Delegate<void(int, const Settlement&)>& done) {
    if (IsLocalTest()) return done(0, LocalDouble());
    BattleEndless& stored = BattleEndless::Instance();
    const OwedStep claim = stored.OweDouble(
        {.ChapterID = BattleEndless::ENDLESS_CHAPTER_ID, .LevelIdx = levelIndex, .WeekEnd = weekEnd, .Run = run});
    Singleton<LiveEndlessDouble>() = {.Claim = claim, .Done = done};
    SendOwed(stored);
}

void ProtocolUtils::EquipmentAwakeInfoGet(uint32_t userID, const Action& done) {
    if (IsLocalTest()) return done();
    Ask<game::S2CEquipAwakenInfo>({"C2SEquipAwakenInfo"}, From<game::C2SEquipAwakenInfo>(userID),
                                  OnEquipmentAwakeInfoGetResp, done);
}

namespace {

// What the page of a trial just won waits to hear of its unlock, whenever that goes out.
struct LiveUnlock {
    int AwakeID = 0;
    AwakeCallback Done;
};

}  // namespace

// An unlock goes in its order with the rest that the trials owe, owed from the ask where no trial won owes it.
void ProtocolUtils::AwakeAffixUnlockGet(int equipmentID, int awakeID, const AwakeCallback& done) {
    if (IsLocalTest()) return done(nullptr);
    BattleAwake::Instance().OweUnlock(equipmentID, awakeID);
    Singleton<LiveUnlock>() = {.AwakeID = awakeID, .Done = done};
    SendOwed(BattleModeType::Awake);
}

namespace request {

// Whatever the answer, the unlock is owed no more, and the page that won it hears it. A slot that opened without a
// page to hear it is booked all the same.
void AskOwedUnlock(const OwedStep& unlock) {
    const auto answerStep = [unlock](const game::S2CEquipAwakenUnlock& answer, const Action&) {
        BattleAwake::Instance().PayOwed(unlock);
        LiveUnlock& latest = Singleton<LiveUnlock>();
        const LiveUnlock live = latest.AwakeID == unlock.AwakeID ? std::exchange(latest, {}) : LiveUnlock{};
        const auto booked = [](const EquipmentAwakeData* data) {
            if (data) EquipmentAwakeManager::Instance().UpDateEquipmentAwakeData(*data);
        };
        OnAwakeAffixUnlockGetResp(answer, live.Done ? live.Done : AwakeCallback(booked));
        SendOwed(BattleModeType::Awake);
    };
    game::C2SEquipAwakenUnlock message;
    message.set_equipid(unlock.EquipmentID);
    message.set_awakeid(unlock.AwakeID);
    Ask<game::S2CEquipAwakenUnlock>(AWAKE_UNLOCK, message, answerStep);
}

}  // namespace request

void ProtocolUtils::AwakeAffixRefresh(int equipmentID, const std::vector<int>& awakeIDs, const RecastCallback& done) {
    if (IsLocalTest()) return done(nullptr, 0, 0);
    const auto message = SlotsMessage<game::C2SEquipAwakenRefresh>(equipmentID, awakeIDs);
    Ask<game::S2CEquipAwakenRefresh>({"C2SEquipAwakenRefresh"}, message, OnAwakeAffixRefreshResp, done);
}

void ProtocolUtils::AwakeAffixRecastConfirm(int equipmentID, const std::vector<int>& awakeIDs, RecastChoice choice,
                                            const AwakeCallback& done) {
    if (IsLocalTest()) return done(nullptr);
    auto message = SlotsMessage<game::C2SEquipAwakenConfirm>(equipmentID, awakeIDs);
    message.set_typ(Typ(choice));
    Ask<game::S2CEquipAwakenConfirm>({"C2SEquipAwakenConfirm"}, message, OnAwakeAffixRecastConfirmResp, done);
}

EquipmentAwakeData ProtocolUtils::Transition2GetEquipmentAwakeData(int equipmentID,
                                                                   const game::PbEquipAwakenOne& record) {
    return {equipmentID, ToAffixes(record.lstaffix()), ToAffixes(record.lstaffixnew())};
}

}  // namespace threefold
