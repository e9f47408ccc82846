#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "battle/run/BattleAwake.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleData.h"
#include "battle/run/BattleEndless.h"
#include "battle/run/LevelManager.h"
#include "battle/run/StoredRun.h"
#include "data/PlayerData.h"
#include "data/tables/BonusTables.h"
#include "data/tables/LevelTables.h"
#include "data/tables/RunPay.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Saturating.h"
#include "engine/core/Singleton.h"
#include "framework/flow/ResultBooking.h"
#include "net/protocol/Request.h"
#include "net/protocol/TaskSteps.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/AnswerCodes.h"
#include "net/wire/RunSteps.h"

namespace threefold {
using namespace request;
using NumberCallback = ProtocolUtils::NumberCallback;

namespace {

constexpr uint32_t GUIDE_FINISHED = 1;

template <BattleModeType Mode>
bool IsCoinOf(const ProtoMessage& answer) {
    const auto* change = dynamic_cast<const game::S2CWarCoin*>(&answer);
    return change && change->battletype() == Typ(Mode);
}

// Each mode's steps are stored under keys of their own (see run_steps::START_KEYS), so that a request of one run sent
// again never replaces another's.
template <BattleModeType Mode>
constexpr Operation StartOperation() {
    return {.Key = run_steps::START_KEYS[Typ(Mode)], .WaitingDelay = Operation::NO_PANEL, .TakesTyp = AnyOf<Mode>};
}

template <BattleModeType Mode>
constexpr Operation CoinOperation(bool isGain) {
    return {.Key = (isGain ? run_steps::GAIN_KEYS : run_steps::SPEND_KEYS)[Typ(Mode)],
            .TakesTyp = isGain ? AnyOf<CoinChange::Gain> : AnyOf<CoinChange::Spend>,
            .TakesAnswer = IsCoinOf<Mode>};
}

constexpr Operation CHAPTER_START = StartOperation<BattleModeType::Chapter>();
constexpr Operation ENDLESS_START = StartOperation<BattleModeType::Endless>();
constexpr Operation TRIAL_START = StartOperation<BattleModeType::Awake>();
constexpr Operation CHAPTER_GAIN = CoinOperation<BattleModeType::Chapter>(true);
constexpr Operation CHAPTER_SPEND = CoinOperation<BattleModeType::Chapter>(false);
constexpr Operation ENDLESS_GAIN = CoinOperation<BattleModeType::Endless>(true);
constexpr Operation ENDLESS_SPEND = CoinOperation<BattleModeType::Endless>(false);
constexpr Operation TRIAL_GAIN = CoinOperation<BattleModeType::Awake>(true);
constexpr Operation TRIAL_SPEND = CoinOperation<BattleModeType::Awake>(false);

int LineupStrength(const std::vector<CardData>& cards) {
    int strength = 0;
    for (const CardData& card : cards) {
        if (const auto* row = TableUnitCard::Instance().GetData(card.UnitID)) strength += row->Level;
    }
    return strength;
}

int EquipmentStrength(const std::vector<CardData>& cards, std::vector<int> allEquipment) {
    for (const CardData& card : cards) {
        std::ranges::copy_if(card.Equipments, std::back_inserter(allEquipment), [](int id) { return id > 0; });
    }
    int strength = 0;
    for (const int id : allEquipment) {
        if (const auto* row = TableEquipment::Instance().GetData(id)) strength += row->EquipmentQuality;
    }
    return strength;
}

int BlessStrength(const std::vector<BlessRecord>& blesses) {
    int strength = 0;
    for (const BlessRecord& bless : blesses) {
        if (const auto* row = TableBless::Instance().GetData(bless.BlessID)) {
            strength += row->FamilyID > 0 ? row->BlessQuality : 1;
        }
    }
    return strength;
}

// What a level start tells of the run.
struct RunAtStart {
    BattleModeType Kind;
    int ChapterID, LevelIndex, Coin;
    const std::vector<CardData>& Cards;
    const std::vector<int>& Equipment;
    const std::vector<BlessRecord>& Blesses;
};

game::C2SWarFight StartMessage(const RunAtStart& run, bool isShopLevel, bool isRevive) {
    const PlayerData& player = PlayerData::Instance();
    game::C2SWarFight message;
    message.set_typ(Typ(run.Kind));
    message.set_typ2(isRevive);
    message.set_isshoplevel(isShopLevel);
    message.set_chapter(run.ChapterID);
    message.set_level(run.LevelIndex);
    message.set_coin(run.Coin);
    message.set_heroid(player.HeroInBattle());
    message.set_herolvl(player.CurHeroLevel());
    message.set_treasure(player.TreasureRate());
    message.set_lineup(LineupStrength(run.Cards));
    message.set_equip(EquipmentStrength(run.Cards, run.Equipment));
    message.set_bless(BlessStrength(run.Blesses));
    return message;
}

// A result names the run that earned it, so that the server pays or settles only that run.
game::C2SWarSetMapLvl LevelMessage(LevelReport report, int chapterID, int levelIndex, int run) {
    game::C2SWarSetMapLvl message;
    message.set_typ(Typ(report));
    message.set_chapter(chapterID);
    message.set_level(levelIndex);
    message.set_run(run);
    return message;
}

int ChapterRun() {
    return BattleChapter::Instance().ReportedRun();
}

game::C2SWarCoin CoinMessage(BattleModeType kind, const OwedStep& change) {
    game::C2SWarCoin message;
    message.set_typ(Typ(change.IsGain ? CoinChange::Gain : CoinChange::Spend));
    message.set_typ2(change.Reason);
    message.set_num(change.Coins);
    message.set_battletype(Typ(kind));
    message.set_step(change.Step);
    message.set_series(change.Series);
    return message;
}

game::C2SWarCnt CounterMessage(uint32_t typ, int id = 0, int amount = 1) {
    game::C2SWarCnt message;
    message.set_typ(typ);
    message.set_id(id);
    message.set_val(amount);
    return message;
}

// A note is the player's own on the server, so it waits for the save of the step that changed it, as a request does.
void SendNote(NoteChange change, int noteKey, int value) {
    if (IsLocalTest()) return;
    auto message = std::make_shared<game::C2SWarClientSet>();
    message->set_typ(Typ(change));
    message->set_key(noteKey);
    message->set_value(value);
    PendingRequests::Instance().Send({.WaitingDelay = Operation::NO_PANEL}, message);
}

bool IsRewardTyp(int typ) {
    return typ >= CounterTyp::FIRST_REWARD && typ < CounterTyp::FIRST_TOOL;
}

bool IsToolTyp(int typ) {
    return typ >= CounterTyp::FIRST_TOOL && typ < CounterTyp::FIRST_TASK;
}

int RewardAmount(RewardType type, const game::S2CWarCnt& answer) {
    switch (type) {
        case RewardType::UnitRefresh:
            return answer.cardbranch();
        case RewardType::SpeedUp:
            return answer.cardacc();
        case RewardType::BlessRefresh:
            return answer.cardbless();
        case RewardType::ShopRefresh:
            return answer.cardstore();
        case RewardType::EquipmentRefresh:
            return 1;
        case RewardType::EndlessTicket:
            return answer.cardchallengead();
        case RewardType::RecastLock:
            return answer.numawakelock();
        default:
            return answer.goldadd();
    }
}

int LocalRewardAmount(RewardType type) {
    switch (type) {
        case RewardType::Share:
        case RewardType::WXAdmire:
            return 500;
        case RewardType::WXPublish:
        case RewardType::Daily:
        case RewardType::BDSideBar:
            return 1000;
        case RewardType::BDAddDesktop:
            return 2000;
        case RewardType::UnitRefresh:
            return 5;
        case RewardType::SpeedUp:
            return 10;
        case RewardType::EndlessTicket:
            return SaturatingAdd(PlayerData::Instance().EndlessTicketCount(), 1);
        case RewardType::RecastLock:
            return SaturatingAdd(PlayerData::Instance().RecastLockCount(), 1);
        default:
            return 0;
    }
}

void OnSyncBattleEndless(const game::S2CWarGet& answer, const Action& done) {
    ReadServerRun(answer);
    done();
}

// What the procedure that plays the run waits to hear of the start that it owed last, whenever that goes out: the
// coins that the server took, and a refusal of the level at which the run stands, with the level's id.
struct LiveStart {
    OwedStep Start;
    NumberCallback OnCoin;
    Delegate<void(int)> OnRefused;
};

LiveStart& LiveStartOf(BattleModeType kind) {
    return Singleton<std::map<BattleModeType, LiveStart>>()[kind];
}

// The start of each mode that has gone out, or waits in order for the save file, and whose answer has not come.
std::map<BattleModeType, OwedStep>& StartsOut() {
    return Singleton<std::map<BattleModeType, OwedStep>>();
}

// What the procedure that plays a chapter level, or the screen that shows a result asked again after a stop, waits to
// hear of the result that it owed last, whenever that goes out: where the server's run stands and what it paid, or
// what it settled.
struct LiveResult {
    OwedStep Result;
    Delegate<void(const ProtocolUtils::LevelEnd&)> OnEnd;
    Delegate<void(const ProtocolUtils::Settlement&)> OnSettled;
};

// The result that the run no longer owes unanswered, as one whose start was refused, goes no further.
void ForgetUnowedResult() {
    LiveResult& live = Singleton<LiveResult>();
    if (!BattleChapter::Instance().OwesResult(live.Result)) live = {};
}

// Whatever the answer, the start has been heard, and is owed no more; one that the server took names the run. The
// procedure that owed that start last hears its answer, however long ago the start went out: the coins that the server
// took, and a refusal of the level at which the run stands. A refusal sent again at a login teaches the run's next
// start where the server's run stands. An awakening trial's start is owed by the trials, which are no run.
void AskStart(BattleModeType kind, const OwedStep& start, const game::C2SWarFight& message,
              const NumberCallback& onCoin = {}) {
    const auto answerStep = [kind, start](const game::S2CWarFight& answer, const NumberCallback& done) {
        StoredRun* run = RunOf(kind);
        const bool isOwed = run || start.Kind == OwedKind::TrialStart;
        LiveStart live{.OnCoin = done};
        if (LiveStart& latest = LiveStartOf(kind); isOwed && latest.Start == start) live = std::exchange(latest, {});
        if (start.Kind == OwedKind::TrialStart) {
            BattleAwake::Instance().PayOwed(start);
            if (answer.result() == 0 && live.OnCoin) live.OnCoin(answer.coin());
            return SendOwed(BattleModeType::Awake);
        }
        if (answer.result() == 0) {
            if (run) run->PayStart(start, static_cast<int>(answer.run()));
            if (live.OnCoin) live.OnCoin(answer.coin());
        } else if (run && run->RefuseStart(start) == RunSync::RefusedStart::ReplaceWithCopy) {
            // The level's result goes no further.
            if (kind == BattleModeType::Chapter) ForgetUnowedResult();
            if (live.OnRefused) live.OnRefused(start.LevelID);
        }
        if (const auto out = StartsOut().find(kind); out != StartsOut().end() && out->second == start)
            StartsOut().erase(out);
        if (run) SendOwed(*run);
    };
    Ask<game::S2CWarFight>(LevelStartOf(kind), message, answerStep, onCoin);
}

// The start of a level owed by the run, made of the run as it stands, and so carrying the coins that every change of
// them owed left.
void SendStart(StoredRun& run, const OwedStep& start) {
    const game::C2SWarFight message =
        StartMessage({.Kind = run.BattleType(),
                      .ChapterID = run.CurChapterID,
                      .LevelIndex = start.LevelID - RunPay::LevelIDOf(run.CurChapterID, 0),
                      .Coin = run.Coin,
                      .Cards = run.CardList,
                      .Equipment = run.EquipmentList,
                      .Blesses = run.BlessList},
                     start.IsShop, start.IsRevive);
    run.MarkStartSent();
    AskStart(run.BattleType(), start, message);
    StartsOut()[run.BattleType()] = start;
}

// A trial's start, made of the trial in play where it is that one's; one sent again after the trial tells only which.
void SendTrialStart(const OwedStep& start) {
    const BattleData& trial = BattleData::Instance();
    game::C2SWarFight message;
    if (trial.BattleType == BattleModeType::Awake && trial.CurChapterID() == start.AwakeID) {
        message = StartMessage({.Kind = BattleModeType::Awake,
                                .ChapterID = start.AwakeID,
                                .LevelIndex = trial.CurLevelIndex(),
                                .Coin = trial.Coin(),
                                .Cards = trial.CardList(),
                                .Equipment = trial.EquipmentList(),
                                .Blesses = trial.BlessList()},
                               false, false);
    } else {
        message.set_typ(Typ(BattleModeType::Awake));
        message.set_chapter(start.AwakeID);
    }
    AskStart(BattleModeType::Awake, start, message);
}

ProtocolUtils::Settlement SettlementOf(const game::S2CWarSetMapLvl& answer) {
    return {.IsSettled = answer.result() == 0,
            .Diamonds = static_cast<int>(answer.goldadd()),
            .IsFirstPass = answer.isfirst(),
            .DiamondBalance = static_cast<int>(answer.gold()),
            .Run = static_cast<int>(answer.run())};
}

void OnEndLevel(const game::S2CWarSetMapLvl& answer, const Delegate<void(const ProtocolUtils::LevelEnd&)>& done) {
    done({.ChapterID = static_cast<int>(answer.chapter()),
          .LevelIndex = static_cast<int>(answer.level()),
          .IsRefused = answer.result() != 0,
          .Diamonds = static_cast<int>(answer.goldadd()),
          .IsFirstPass = answer.isfirst(),
          .Run = static_cast<int>(answer.run())});
}

// The claim of a chapter result's double.
constexpr Operation CHAPTER_DOUBLE{.Key = "C2SWarSetMapLvldouble", .TakesTyp = AnyOf<LevelReport::DoubleReward>};

// What the screen that claimed a double last waits to hear of it, whenever that goes out.
struct LiveDouble {
    OwedStep Claim;
    Delegate<void(const ProtocolUtils::Settlement&)> Done;
    Action Refused;
};

// Whatever the answer, the claim is owed no more, and the screen that claimed it last hears it. A double granted with
// no screen to hear it, as one that a login sent again, is booked as the server paid it.
void AskDouble(const OwedStep& claim) {
    const auto answerStep = [claim](const game::S2CWarSetMapLvl& answer, const Action&) {
        LiveDouble& latest = Singleton<LiveDouble>();
        const LiveDouble live = latest.Claim == claim ? std::exchange(latest, {}) : LiveDouble{};
        BattleChapter::Instance().PayDouble(claim);
        if (answer.result() != 0) {
            if (live.Refused) live.Refused();
        } else if (live.Done) {
            live.Done(SettlementOf(answer));
        } else {
            ResultBooking::BookDouble(SettlementOf(answer));
        }
        SendOwed(BattleModeType::Chapter);
    };
    Ask<game::S2CWarSetMapLvl>(CHAPTER_DOUBLE,
                               LevelMessage(LevelReport::DoubleReward, RunPay::ChapterIDOf(claim.LevelID),
                                            RunPay::LevelIndexOf(claim.LevelID), claim.Run),
                               answerStep);
}

// The level's screen goes on only with the answer.
constexpr Operation LEVEL_END{.Key = "C2SWarSetMapLvl",
                              .WaitingDelay = Operation::LONG_DELAY,
                              .TakesTyp = AllBut<LevelReport::DoubleReward>,
                              .HoldsStep = true};

// Whatever the answer, the result is owed no more, and the procedure or the screen that owed it last hears it. One that
// nothing hears, as one that a login sent, moved the run on nowhere: a kept result is asked again at home, and the
// server answers it with what it settled then.
void AskResult(const OwedStep& result) {
    const auto answerStep = [result](const game::S2CWarSetMapLvl& answer, const Action&) {
        LiveResult& latest = Singleton<LiveResult>();
        const LiveResult live = latest.Result == result ? std::exchange(latest, {}) : LiveResult{};
        BattleChapter::Instance().PayResult(result);
        if (live.OnEnd) OnEndLevel(answer, live.OnEnd);
        if (live.OnSettled) live.OnSettled(SettlementOf(answer));
        SendOwed(BattleModeType::Chapter);
    };
    Ask<game::S2CWarSetMapLvl>(
        LEVEL_END,
        LevelMessage(result.IsWin ? LevelReport::Won : LevelReport::Lost, RunPay::ChapterIDOf(result.LevelID),
                     RunPay::LevelIndexOf(result.LevelID), result.Run),
        answerStep);
}

// The result is owed behind what the chapter run owes, its level's start among it, and the one who owed it hears it.
void OweLiveResult(LiveResult live) {
    Singleton<LiveResult>() = std::move(live);
    SendOwed(BattleModeType::Chapter);
}

// Without a server, a result pays as the server would.
ProtocolUtils::LevelEnd LocalLevelEnd(bool isWin, int chapterID, int levelIndex) {
    ProtocolUtils::LevelEnd end{.ChapterID = chapterID, .LevelIndex = levelIndex};
    const DataChapter* chapter = TableChapter::Instance().GetData(chapterID);
    if (!chapter) return end;
    const int levelCount = LevelManager::Instance().CurConfig().TotalLevelCount;
    if (!isWin) {
        end.Diamonds = RunPay::DefeatDiamonds(levelIndex, chapter->FailGem);
    } else if (levelIndex + 1 == levelCount) {
        end.IsFirstPass = RunPay::IsFirstPass(chapterID, PlayerData::Instance().LastPassedChapterID());
        end.Diamonds = RunPay::FinalWinDiamonds(levelCount, chapter->VictoryGem, end.IsFirstPass);
    }
    return end;
}

// Whatever the answer, the change has been heard. The device booked it already, as the run's coins are its own.
void AskCoin(BattleModeType kind, const OwedStep& change) {
    const auto answerStep = [kind, change](const game::S2CWarCoin& answer, const Action&) {
        StoredRun* run = RunOf(kind);
        if (run) run->PayCoin(change.Step);
        if (kind == BattleModeType::Awake) BattleAwake::Instance().PayOwed(change);
        if (answer.result() == RESULT_COIN_LACK) {
            ShowTip("Game_CoinLack");
        } else {
            Refused(answer, change.IsGain ? "Net_CoinGetError" : "Net_BuyError");
        }
        SendOwed(kind);
    };
    Ask<game::S2CWarCoin>(CoinChangeOf(kind, change.IsGain), CoinMessage(kind, change), answerStep);
}

}  // namespace

namespace request {

ProtocolUtils::Settlement LocalDouble() {
    const std::optional<ShownResult>& shown = PlayerData::Instance().ResultOnShow();
    if (!shown) return {.IsSettled = true};
    return {.IsSettled = true,
            .Diamonds = RunSync::PaidDiamonds(shown->DiamondReward, shown->IsFirstPass),
            .RecastStones = shown->RecastStones};
}

}  // namespace request

namespace {

// The change is booked on the run at once, in one step with whatever the caller books beside it in `onTotal` (the
// goods, the sale), and owed with the run until the server answers; the server hears of it only once that step is
// saved. So a stop leaves both or neither, and a change that the server carried out is neither lost nor made twice.
void ChangeCoins(bool isGain, int coins, CoinOpType reason, const NumberCallback& onTotal) {
    BattleData& data = BattleData::Instance();
    const int total = SaturatingAdd(data.Coin(), isGain ? coins : -std::int64_t{coins});
    if (IsLocalTest()) return onTotal(total);
    const BattleModeType kind = data.BattleType;
    const BattleData::StepHold step = data.OpenStep();
    data.SetCoin(total);
    const int why = static_cast<int>(reason);
    if (StoredRun* owing = RunOf(kind)) {
        owing->OweCoin(data, isGain, coins, why);
    } else {
        BattleAwake::Instance().OweCoin(isGain, coins, why);
    }
    onTotal(total);
    // The change goes in its order with the rest that the run, or the trials, owe.
    data.AfterStep([kind] { SendOwed(kind); });
}

auto OnGetRewardResp(RewardType type) {
    return [type](const game::S2CWarCnt& answer, const NumberCallback& done) {
        if (!Refused(answer, "Net_RewardGetError")) done(RewardAmount(type, answer));
    };
}

auto OnUseToolResp(RewardType type) {
    return [type](const game::S2CWarCnt& answer, const NumberCallback& done) {
        const bool isCounted = type == RewardType::UnitRefresh || type == RewardType::SpeedUp;
        if (!Refused(answer, "Net_ToolUseError")) done(isCounted ? RewardAmount(type, answer) : 0);
    };
}

}  // namespace

void ProtocolUtils::SetBattleData() {
    if (IsLocalTest()) return;
    BattleData& data = BattleData::Instance();
    StoredRun* run = RunOf(data.BattleType);
    // Only whole steps go up: one under way goes once it has been saved.
    if (data.IsStepOpen()) return data.UploadAfterStep();
    // One upload at a time, so that its answer tells which copy the server holds; the answer sends what changed since.
    if (!run || IsUploading()) return;
    // Not a copy: the run refills this one message, so that sending it again carries the latest state.
    Upload(*run, data.ReadData(), false);
}

void ProtocolUtils::UploadBeforeQuit() {
    BattleData& data = BattleData::Instance();
    StoredRun* run = RunOf(data.BattleType);
    // Beside one under way: its answer will not be heard, and the device's saved run tells which of the two arrived.
    if (!IsLocalTest() && run && data.MarkDirty()) Upload(*run, data.ReadData(), false);
}

bool ProtocolUtils::IsUploading() {
    return PendingRequests::Instance().IsWaiting(RUN_UPLOAD.Slot);
}

void ProtocolUtils::SyncBattleEndless(const Action& done) {
    if (IsLocalTest()) return done();
    auto message = From<game::C2SWarGet>(OwnUserID());
    message.set_typ(Typ(RunKind::Endless));
    Ask<game::S2CWarGet>({.Key = "C2SWarSetSyncEndless", .TakesTyp = AnyOf<RunKind::Endless>}, message,
                         OnSyncBattleEndless, done);
}

void ProtocolUtils::ReplaceWithServerRun(BattleModeType kind, const Action& done) {
    if (IsLocalTest()) return done();
    const RunKind typ = kind == BattleModeType::Endless ? RunKind::Endless : RunKind::Chapter;
    auto message = From<game::C2SWarGet>(OwnUserID());
    message.set_typ(Typ(typ));
    const auto answerStep = [kind](const game::S2CWarGet& answer, const Action& then) {
        if (StoredRun* run = RunOf(kind); run && answer.result() == em::SUCCESS) {
            run->ReplaceWithCopy(answer);
            run->ApplySource(BattleData::Instance());
        }
        then();
    };
    Ask<game::S2CWarGet>({.Key = "C2SWarGetTaken",
                          .TakesTyp = typ == RunKind::Endless ? AnyOf<RunKind::Endless> : AnyOf<RunKind::Chapter>},
                         message, answerStep, done);
}

void ProtocolUtils::StartLevel(bool isShopLevel, bool isRevive, const NumberCallback& onCoin,
                               const Delegate<void(int)>& onRefused) {
    const BattleData& run = BattleData::Instance();
    if (IsLocalTest()) return onCoin(run.Coin());
    if (StoredRun* stored = RunOf(run.BattleType); stored && run.CurChapterID() != 0) {
        LiveStartOf(run.BattleType) = {stored->OweStart(run, isShopLevel, isRevive), onCoin, onRefused};
        return SendOwed(*stored);
    }
    // A trial's start is owed with what the trials won owe, and goes in its order with them.
    if (run.BattleType == BattleModeType::Awake) {
        LiveStartOf(run.BattleType) = {BattleAwake::Instance().OweStart(), onCoin, onRefused};
        return SendOwed(BattleModeType::Awake);
    }
    // None is owed where no run stands.
    AskStart(run.BattleType, {},
             StartMessage({.Kind = run.BattleType,
                           .ChapterID = run.CurChapterID(),
                           .LevelIndex = run.CurLevelIndex(),
                           .Coin = run.Coin(),
                           .Cards = run.CardList(),
                           .Equipment = run.EquipmentList(),
                           .Blesses = run.BlessList()},
                          isShopLevel, isRevive),
             onCoin);
}

namespace request {

const Operation& LevelStartOf(BattleModeType kind) {
    switch (kind) {
        case BattleModeType::Endless:
            return ENDLESS_START;
        case BattleModeType::Awake:
            return TRIAL_START;
        case BattleModeType::Chapter:
            break;
    }
    return CHAPTER_START;
}

const Operation& CoinChangeOf(BattleModeType kind, bool isGain) {
    switch (kind) {
        case BattleModeType::Endless:
            return isGain ? ENDLESS_GAIN : ENDLESS_SPEND;
        case BattleModeType::Awake:
            return isGain ? TRIAL_GAIN : TRIAL_SPEND;
        case BattleModeType::Chapter:
            break;
    }
    return isGain ? CHAPTER_GAIN : CHAPTER_SPEND;
}

namespace {

// A request of that kind, as the description that both sides read tells it: by its message and its typ.
template <class Message>
const Message* AsStep(OwedKind kind, const ProtoMessage& request) {
    const auto* message = dynamic_cast<const Message*>(&request);
    if (!message || message->GetDescriptor()->name() != StepOf(kind).Message) return nullptr;
    if constexpr (requires { message->typ(); }) {
        if (!StepOf(kind).IsTyp(static_cast<int>(message->typ()))) return nullptr;
    }
    return message;
}

// The device's half of each kind's description (the other half, read by the server too, is RUN_STEPS): its request
// slot, how it goes out and its answer is applied, how its request is told among those that the save file holds
// back, and whether it goes right behind the start of its level once that has gone out, before the start's answer: the
// server hears the two in their order, and the player, who waits for it, waits no longer than for that answer. A run's
// level is told by its index from the chapter's first level.
struct StepSender {
    OwedKind Kind;
    const Operation& (*Slot)(BattleModeType mode, const OwedStep& step);
    void (*Send)(BattleModeType mode, const OwedStep& step);
    bool (*IsRequest)(BattleModeType mode, int firstLevelID, const OwedStep& step, const ProtoMessage& request);
    bool FollowsItsStartOut = false;
};

constexpr std::array STEP_SENDERS{
    StepSender{.Kind = OwedKind::Start,
               .Slot = [](BattleModeType mode, const OwedStep&) -> const Operation& { return LevelStartOf(mode); },
               .Send = [](BattleModeType mode, const OwedStep& step) { SendStart(*RunOf(mode), step); },
               .IsRequest =
                   [](BattleModeType mode, int firstLevelID, const OwedStep& step, const ProtoMessage& request) {
                       const auto* start = AsStep<game::C2SWarFight>(OwedKind::Start, request);
                       return start && start->typ() == Typ(mode) &&
                              static_cast<int>(start->level()) == step.LevelID - firstLevelID;
                   }},
    StepSender{.Kind = OwedKind::Win,
               .Slot = [](BattleModeType, const OwedStep&) -> const Operation& { return ENDLESS_END; },
               .Send = [](BattleModeType mode, const OwedStep& step) { AskOwedWin(*RunOf(mode), step); },
               .IsRequest =
                   [](BattleModeType, int firstLevelID, const OwedStep& step, const ProtoMessage& request) {
                       const auto* win = AsStep<game::C2SChallengeSetLvl>(OwedKind::Win, request);
                       return win && static_cast<int>(win->lvl()) == step.LevelID - firstLevelID;
                   }},
    StepSender{.Kind = OwedKind::Coin,
               .Slot = [](BattleModeType mode, const OwedStep& step) -> const Operation& {
                   return CoinChangeOf(mode, step.IsGain);
               },
               .Send = AskCoin,
               .IsRequest =
                   [](BattleModeType mode, int, const OwedStep& step, const ProtoMessage& request) {
                       const auto* change = AsStep<game::C2SWarCoin>(OwedKind::Coin, request);
                       return change && change->battletype() == Typ(mode) &&
                              static_cast<int>(change->step()) == step.Step &&
                              static_cast<int>(change->series()) == step.Series;
                   }},
    StepSender{
        .Kind = OwedKind::TrialStart,
        .Slot = [](BattleModeType, const OwedStep&) -> const Operation& { return LevelStartOf(BattleModeType::Awake); },
        .Send = [](BattleModeType, const OwedStep& step) { SendTrialStart(step); },
        .IsRequest =
            [](BattleModeType, int, const OwedStep& step, const ProtoMessage& request) {
                const auto* start = AsStep<game::C2SWarFight>(OwedKind::TrialStart, request);
                return start && static_cast<int>(start->chapter()) == step.AwakeID;
            }},
    StepSender{.Kind = OwedKind::Unlock,
               .Slot = [](BattleModeType, const OwedStep&) -> const Operation& { return AWAKE_UNLOCK; },
               .Send = [](BattleModeType, const OwedStep& step) { AskOwedUnlock(step); },
               .IsRequest =
                   [](BattleModeType, int, const OwedStep& step, const ProtoMessage& request) {
                       const auto* unlock = AsStep<game::C2SEquipAwakenUnlock>(OwedKind::Unlock, request);
                       return unlock && static_cast<int>(unlock->awakeid()) == step.AwakeID;
                   }},
    StepSender{.Kind = OwedKind::EndlessEnd,
               .Slot = [](BattleModeType, const OwedStep&) -> const Operation& { return ENDLESS_END; },
               .Send = [](BattleModeType, const OwedStep& step) { AskOwedEnd(step); },
               .IsRequest =
                   [](BattleModeType, int, const OwedStep& step, const ProtoMessage& request) {
                       const auto* end = AsStep<game::C2SChallengeSetLvl>(OwedKind::EndlessEnd, request);
                       return end && static_cast<int>(end->lvl()) == RunPay::LevelIndexOf(step.LevelID);
                   }},
    StepSender{.Kind = OwedKind::Double,
               .Slot = [](BattleModeType, const OwedStep&) -> const Operation& { return CHAPTER_DOUBLE; },
               .Send = [](BattleModeType, const OwedStep& step) { AskDouble(step); },
               .IsRequest =
                   [](BattleModeType, int, const OwedStep& step, const ProtoMessage& request) {
                       const auto* claim = AsStep<game::C2SWarSetMapLvl>(OwedKind::Double, request);
                       return claim && static_cast<int>(claim->chapter()) == RunPay::ChapterIDOf(step.LevelID) &&
                              static_cast<int>(claim->level()) == RunPay::LevelIndexOf(step.LevelID);
                   }},
    StepSender{.Kind = OwedKind::EndlessDouble,
               .Slot = [](BattleModeType, const OwedStep&) -> const Operation& { return ENDLESS_DOUBLE; },
               .Send = [](BattleModeType, const OwedStep& step) { AskOwedEndlessDouble(step); },
               .IsRequest =
                   [](BattleModeType, int, const OwedStep& step, const ProtoMessage& request) {
                       const auto* claim = AsStep<game::C2SChallengeSetLvl>(OwedKind::EndlessDouble, request);
                       return claim && static_cast<int>(claim->lvl()) == RunPay::LevelIndexOf(step.LevelID);
                   }},
    StepSender{.Kind = OwedKind::Result,
               .Slot = [](BattleModeType, const OwedStep&) -> const Operation& { return LEVEL_END; },
               .Send = [](BattleModeType, const OwedStep& step) { AskResult(step); },
               .IsRequest =
                   [](BattleModeType, int, const OwedStep& step, const ProtoMessage& request) {
                       const auto* report = AsStep<game::C2SWarSetMapLvl>(OwedKind::Result, request);
                       return report && static_cast<int>(report->chapter()) == RunPay::ChapterIDOf(step.LevelID) &&
                              static_cast<int>(report->level()) == RunPay::LevelIndexOf(step.LevelID);
                   },
               .FollowsItsStartOut = true},
};

constexpr bool IsSentByKind() {
    for (std::size_t i = 0; i < STEP_SENDERS.size(); ++i)
        if (STEP_SENDERS[i].Kind != RUN_STEPS[i].Kind) return false;
    return true;
}
static_assert(STEP_SENDERS.size() == RUN_STEPS.size() && IsSentByKind(), "every kind of step has its sender");

const StepSender& SenderOf(OwedKind kind) {
    return STEP_SENDERS[static_cast<std::size_t>(kind)];
}

// Whether the save file holds back the request of that step, which has not gone out yet.
bool IsHeldForSave(BattleModeType mode, int firstLevelID, const OwedStep& step) {
    return PendingRequests::Instance().IsHeldForSave(
        [&](const ProtoMessage& request) { return SenderOf(step.Kind).IsRequest(mode, firstLevelID, step, request); });
}

// A step goes once the one before it has been answered, so that the server hears them in their order. One that the
// save file holds back has not gone out: those after it may wait behind it there, since they go out in their order
// once the file takes writes, so that a step which the player waits for, such as an endless level's win behind its
// start, is asked and shows its wait. A chapter level's result goes right behind its level's start once that has gone
// out, as the server hears them in their order too. The awakening trials are no run, and owe only their own steps.
void SendOwedSteps(BattleModeType kind) {
    StoredRun* run = RunOf(kind);
    if (!run && kind != BattleModeType::Awake) return;
    const std::vector<OwedStep> owed = run ? run->ToSend() : BattleAwake::Instance().ToSend();
    const int firstLevelID = run ? RunPay::LevelIDOf(run->CurChapterID, 0) : 0;
    // Whether the step after it may go before its answer: it has not gone out, or it is a start that has and the step
    // after it follows its start out.
    const auto isPassed = [&](std::vector<OwedStep>::const_iterator step) {
        if (IsHeldForSave(kind, firstLevelID, *step)) return true;
        const auto out = StartsOut().find(kind);
        const auto following = step + 1;
        return step->Kind == OwedKind::Start && out != StartsOut().end() && out->second == *step &&
               following != owed.end() && SenderOf(following->Kind).FollowsItsStartOut &&
               following->LevelID == step->LevelID;
    };
    for (auto next = owed.begin(); next != owed.end(); ++next) {
        // Under way already, or another ask of its kind is, which the answer would be taken for: that answer sends
        // it.
        if (!PendingRequests::Instance().IsWaiting(SenderOf(next->Kind).Slot(kind, *next).Slot)) {
            SenderOf(next->Kind).Send(kind, *next);
            // What it sent may have changed what is owed (a start carries the coins), so the rest is read anew.
            if (isPassed(next)) SendOwedSteps(kind);
            return;
        }
        if (!isPassed(next)) return;
    }
}

// The player waits for a step that waits behind another as for one sent: the waiting panel covers the screen meanwhile,
// and what is out before it is awaited within the bound.
constexpr const char* STEP_BEHIND = "StepBehindAnother";

// The steps of the chapter run that the procedure or a screen waits to hear of.
std::vector<OwedStep> AwaitedChapterSteps() {
    std::vector<OwedStep> awaited;
    if (const LiveResult& result = Singleton<LiveResult>(); result.OnEnd || result.OnSettled)
        awaited.push_back(result.Result);
    if (const LiveDouble& claim = Singleton<LiveDouble>(); claim.Done || claim.Refused) awaited.push_back(claim.Claim);
    return awaited;
}

// Whether the run sends that step when its turn comes, and neither it nor another ask of its kind, whose wait covers
// the screen and whose answer sends it, is under way.
bool IsOwedUnasked(BattleModeType kind, const OwedStep& step) {
    const StoredRun* run = RunOf(kind);
    if (!run) return false;
    const std::vector<OwedStep> owed = run->ToSend();
    return std::ranges::find(owed, step) != owed.end() &&
           !PendingRequests::Instance().IsWaiting(SenderOf(step.Kind).Slot(kind, step).Slot);
}

}  // namespace

void CoverAwaitedSteps() {
    const auto waits = [](BattleModeType kind, const std::vector<OwedStep>& steps) {
        return std::ranges::any_of(steps, [kind](const OwedStep& step) { return IsOwedUnasked(kind, step); });
    };
    PendingRequests& pending = PendingRequests::Instance();
    if (!waits(BattleModeType::Chapter, AwaitedChapterSteps()) &&
        !waits(BattleModeType::Endless, AwaitedEndlessSteps()))
        return pending.Release(STEP_BEHIND);
    if (!pending.IsHeldBy(STEP_BEHIND)) pending.Hold(STEP_BEHIND, Operation::LONG_DELAY);
}

void SendOwed(BattleModeType kind) {
    SendOwedSteps(kind);
    // A result paid by an answer to the same result asked before it (a kept result that the login sent, asked again
    // at home) goes no further, as one that the run no longer owes.
    if (kind == BattleModeType::Chapter) ForgetUnowedResult();
    CoverAwaitedSteps();
}

void SendOwed(StoredRun& run) {
    SendOwed(run.BattleType());
}

}  // namespace request

// A result settles only at the level that the server's run started last, so it is owed behind the start that the run
// owes of its level.
void ProtocolUtils::EndLevel(bool isWin, int chapterID, int levelIndex, const Delegate<void(const LevelEnd&)>& done) {
    if (IsLocalTest()) return done(LocalLevelEnd(isWin, chapterID, levelIndex));
    BattleChapter& run = BattleChapter::Instance();
    const OwedStep result =
        run.OweResult({.IsWin = isWin, .ChapterID = chapterID, .LevelIdx = levelIndex, .Run = ChapterRun()});
    OweLiveResult({.Result = result, .OnEnd = done});
}

bool ProtocolUtils::WithdrawLevelEnd() {
    LiveResult& live = Singleton<LiveResult>();
    BattleChapter& run = BattleChapter::Instance();
    if (!live.OnEnd || !run.OwesResult(live.Result)) return false;
    // One that has gone out is answered as usual; one that waits behind its start, or for the save file, has not.
    PendingRequests& pending = PendingRequests::Instance();
    if (pending.IsWaiting(LEVEL_END.Slot) && !pending.Withdraw(LEVEL_END.Slot)) return false;
    run.PayResult(std::exchange(live, {}).Result);
    CoverAwaitedSteps();
    return true;
}

// It goes in its order with what the chapter run owes, behind the level's start where the run owes that still.
void ProtocolUtils::AskLevelEnd(bool isWin, int chapterID, int levelIndex, int run,
                                const Delegate<void(const Settlement&)>& done) {
    if (IsLocalTest()) return done({});
    const OwedStep result = BattleChapter::Instance().OweResult(
        {.IsWin = isWin, .ChapterID = chapterID, .LevelIdx = levelIndex, .Run = run});
    OweLiveResult({.Result = result, .OnSettled = done});
}

// The claim goes in its order with what the chapter run owes.
void ProtocolUtils::GetDoubleDiamond(int chapterID, int levelIndex, int run,
                                     const Delegate<void(const Settlement&)>& done, const Action& refused) {
    if (IsLocalTest()) return done(LocalDouble());
    BattleChapter& stored = BattleChapter::Instance();
    const OwedStep claim = stored.OweDouble({.ChapterID = chapterID, .LevelIdx = levelIndex, .Run = run});
    Singleton<LiveDouble>() = {.Claim = claim, .Done = done, .Refused = refused};
    SendOwed(stored);
}

void ProtocolUtils::GetCoin(int coins, CoinOpType reason, const NumberCallback& onTotal) {
    ChangeCoins(true, coins, reason, onTotal);
}

void ProtocolUtils::ConsumeCoin(int coins, CoinOpType reason, const NumberCallback& onTotal) {
    ChangeCoins(false, coins, reason, onTotal);
}

void ProtocolUtils::GetReward(RewardType type, const NumberCallback& onAmount) {
    if (IsLocalTest()) return onAmount(LocalRewardAmount(type));
    Ask<game::S2CWarCnt>({.Key = "C2SWarCnt", .TakesTyp = IsRewardTyp}, CounterMessage(Typ(type)),
                         OnGetRewardResp(type), onAmount);
}

void ProtocolUtils::UseTool(RewardType type, const NumberCallback& onLeft) {
    if (IsLocalTest()) return onLeft(-1);
    Ask<game::S2CWarCnt>({.Key = "C2SWarCntuse", .TakesTyp = IsToolTyp},
                         CounterMessage(Typ(type) + CounterTyp::TOOL_OFFSET), OnUseToolResp(type), onLeft);
}

void ProtocolUtils::AddTaskVal(TaskType type, int conditionID, int amount, const Action& counted) {
    if (IsLocalTest()) return counted();
    TaskSteps::Instance().Add({Typ(type), conditionID, amount, counted});
}

void ProtocolUtils::FinishGuide(int index) {
    if (IsLocalTest()) return;
    game::C2SWarGuide message;
    message.set_typ(GUIDE_FINISHED);
    message.set_value(index);
    Ask<game::S2CWarGuide>({.Key = "C2SWarGuide", .WaitingDelay = Operation::NO_PANEL}, message, IgnoreAnswer);
}

void ProtocolUtils::AddNote(int noteKey, int amount) {
    SendNote(NoteChange::Add, noteKey, amount);
}

void ProtocolUtils::SetNote(int noteKey, int value) {
    SendNote(NoteChange::Set, noteKey, value);
}

}  // namespace threefold
