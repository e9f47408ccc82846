#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "battle/run/RunSync.h"
#include "data/tables/AwakeningRules.h"
#include "data/tables/RunPay.h"
#include "engine/core/Json.h"
#include "engine/storage/Database.h"
#include "net/wire/AnswerCodes.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/Account.h"
#include "standin/server/Calendar.h"
#include "standin/server/Exchange.h"
#include "standin/server/Realm.h"
#include "standin/server/RunRecord.h"
#include "standin/server/requests/RunRequests.h"
#include "support/OlderForms.h"
#include "support/OlderStore.h"
#include "support/driver/Driver.h"

namespace threefold {
namespace {

using standin::RunRecord;

// A chapter of three levels with VictoryGem 10 and FailGem 4, and an endless run that pays 10 a level.
constexpr int CHAPTER = 9001, LEVELS = 3, VICTORY_GEM = 10, FAIL_GEM = 4, PER_LEVEL = 10;
constexpr int ENDLESS = 1;    // The chapter id that an endless run stands in.
constexpr int PIECE = 22101;  // A piece of equipment with three awakening slots.

constexpr int SlotOf(int slot) {
    return PIECE * 100 + slot;
}

// A request through the route that the server finds for it, as its connection passes it, and the answer that it sent.
template <class Answer, class Request>
Answer Routed(standin::Exchange& exchange, const Request& request) {
    static const standin::Routes routes = standin::Routes::All();
    (*routes.Find(request))(exchange, request);
    for (const CmdData& sent : exchange.ToPlayer)
        if (const auto* answer = dynamic_cast<const Answer*>(sent.Message.get())) return *answer;
    ADD_FAILURE() << "no answer to " << request.GetTypeName();
    return {};
}

// The server's side: the account and what it was paid. Each message goes through the server's own request handler,
// with the account, as the server passes it; a message sent again after a cut is answered as the server answers a
// repeat.
struct ServerSide {
    standin::ServerContent Content = SmallContent();
    TemporaryFolder Folder;
    Database Store{Folder.Path() / "server.db"};
    std::int64_t Now = standin::Calendar::StartOf(20467) + 12 * 60 * 60;
    standin::Realm World{Content, Store, [this] { return Now; }, 1};
    standin::Account Player = standin::Account::Create(1, Now, Content);
    // After a cut, the game sends again the last request of each kind, unchanged, and a start of the game that the
    // server answered gets that answer again: a level start's then tells the server who sent it.
    std::map<std::tuple<std::uint64_t, std::string>, std::pair<std::string, std::string>> Remembered;
    bool IsRepeating = false;

    // A chapter of three levels with VictoryGem 10 and FailGem 4, an endless challenge open from the start that pays
    // 10 diamonds (and 2 stones) a level, and a piece whose three awakening slots each roll the one affix.
    static standin::ServerContent SmallContent() {
        standin::ServerContent content;
        content.Rules.Endless = {.FreeEntriesPerDay = 9};
        content.Globals.Merge("id,value2\n 10062,0\n 10063," + std::to_string(PER_LEVEL) + "\n 10064,2\n 10055,3");
        content.Chapters.Merge("ChapterID,VictoryGem,FailGem\n 9001,10,4");
        content.Levels.Merge("LevelID\n 9001001\n 9001002\n 9001003");
        content.Equipment.Merge("EquipmentID,EquipmentQuality\n " + std::to_string(PIECE) + ",1");
        content.Affixes.Merge("AffixID,AffixWeight,MinAttrVal,MaxAttrVal\n 1,1,5,9");
        return content;
    }

    int Paid() const { return static_cast<int>(Player.Profile->gold()); }
    int SlotsOpen() const {
        const auto& records = Player.Profile->lstawaken();
        return records.contains(PIECE) ? records.at(PIECE).lstaffix_size() : 0;
    }
    std::int64_t Week() const { return World.WeekEnd(); }
    RunRecord& Record(int kind) { return Player.RunRecords[kind]; }

    template <class Request, class Answer>
    Answer Hear(Answer (*handle)(standin::Exchange&, const Request&), const Request& request, std::uint64_t start) {
        standin::Exchange exchange{Content, World, Player, Player.Profile.Value, "player"};
        exchange.Start = start;
        std::string kind = request.GetTypeName();
        if constexpr (std::is_same_v<Request, game::C2SWarFight>) kind += std::to_string(request.typ());
        const auto key = std::tuple(start, kind);
        const auto found = Remembered.find(key);
        if (IsRepeating && found != Remembered.end() && found->second.first == request.SerializeAsString()) {
            Answer first;
            first.ParseFromString(found->second.second);
            standin::HearRepeat(exchange, request, {ProtoBuffType::Pack(first)});
            return first;
        }
        Answer answer = handle(exchange, request);
        Remembered[key] = {request.SerializeAsString(), answer.SerializeAsString()};
        return answer;
    }

    game::S2CWarFight Start(const game::C2SWarFight& request, std::uint64_t start) {
        return Hear(standin::RunRequests::StartLevel, request, start);
    }
    game::S2CWarCoin Coins(const game::C2SWarCoin& request, std::uint64_t start) {
        return Hear(standin::RunRequests::ChangeCoins, request, start);
    }
    game::S2CWarSetMapLvl Report(const game::C2SWarSetMapLvl& request, std::uint64_t start) {
        return Hear(standin::RunRequests::EndLevel, request, start);
    }
    game::S2CChallengeSetLvl Endless(const game::C2SChallengeSetLvl& request, std::uint64_t start) {
        return Hear(standin::RunRequests::ReportStep, request, start);
    }
    game::S2CEquipAwakenUnlock Unlock(const game::C2SEquipAwakenUnlock& request, std::uint64_t start) {
        return Hear(Routed<game::S2CEquipAwakenUnlock, game::C2SEquipAwakenUnlock>, request, start);
    }

    // The server is updated on a store that that version wrote, or without one that the version before runs were
    // numbered wrote, and reads it as a start of the server does.
    void Update(const OlderVersion* version) {
        Json text = *ParseJsonValue(ToJsonText(Player));
        version ? AccountAsWrittenBy(*version, text) : AccountAsBeforeRunsWereNumbered(text);
        const std::string older = DumpJson(text);
        Player = *ParseJson<standin::Account>(older);
        Player.ReadOlderSettlements(older);
        if (!version || !version->MarksRecordedRuns) Player.KeepStoredRunsOpen(Week());
    }

    void TurnWeek() {
        Now += 7 * 24 * 60 * 60;
        World.TurnDay();
        Player.BeginWeek();
    }
};

enum class Net {
    Up,
    LosesAnswers,              // The server hears what is sent, and the device none of its answers.
    LosesAnswersAfterTheNext,  // As LosesAnswers, once the device has heard one more.
    Down                       // The server hears nothing.
};

// The device's side: its run and what it owes. It sends as the game does, or as an older version's game sent it.
struct DeviceSide {
    RunSync Sync;
    RunPlace Place;
    // What the awakening trials owe, which are no run: kept apart, as the trials keep it.
    RunSync Trials;
    int SlotsOpen = 0;  // Of the piece, as the last unlock's answer told them.
    std::uint64_t Start = 0;
    const OlderVersion* Version = nullptr;
    std::int64_t Week = 0;  // Of the endless run, as its entry's answer told it.
    int ShownRun = 0;       // The run of the result on show, which its double names.
    int Booked = 0;         // The diamonds that the device booked, as the answers said.
    int Refusals = 0;       // Of what an honest device sent.

    int ChapterID() const { return Place.IsEndless ? ENDLESS : CHAPTER; }
    int LevelIndex(int levelID) const { return levelID - RunPay::LevelIDOf(ChapterID(), 0); }

    // The run that a report names: the device's rule, or its version's.
    int Named() const {
        if (!Version) return Sync.ReportedRun(Place);
        const bool owesStart = Sync.StartToSend(Place) != nullptr;
        return Version->NamesNoneWhileAStartIsOwed && owesStart ? 0 : Sync.RunNumber;
    }
};

class BothSides {
public:
    ServerSide Server;
    DeviceSide Devices[2];
    int Active = 0;
    Net Network = Net::Up;

    DeviceSide& Device() { return Devices[Active]; }

    // What the device owes goes out in its order, each once its answer to the one before has come; what the trials
    // owe goes in its own order beside them.
    void Flush() {
        DeviceSide& device = Device();
        SendAll(device.Sync, device.Place);
        SendAll(device.Trials, {});
    }

    void SendAll(const RunSync& sync, const RunPlace& place) {
        for (std::vector<OwedStep> owed; !(owed = sync.ToSend(place)).empty();) {
            if (!SendOwed(owed.front())) return;
        }
    }

    template <class Request>
    Request AsSent(Request request) {
        if (Device().Version) AsSentBy(*Device().Version, request);
        return request;
    }

    // Whether its answer came. Each message is the kind of step that the description of the steps, which the server
    // reads, tells it to be.
    bool SendOwed(const OwedStep& step) {
        DeviceSide& device = Device();
        const auto isOfKind = [&step](const auto& request) {
            return StepKindOf(request.GetDescriptor()->name(), static_cast<int>(request.typ())) == step.Kind;
        };
        // A trial's step is answered as the server answers it, a refusal too, and the unlock's answer books the slots
        // that it names.
        if (step.Kind == OwedKind::TrialStart) {
            game::C2SWarFight start;
            start.set_typ(run_steps::TRIAL_MODE);
            start.set_chapter(step.AwakeID);
            EXPECT_TRUE(isOfKind(start));
            const auto answer = Deliver(&ServerSide::Start, AsSent(start));
            if (!answer) return false;
            if (answer->result() != 0) ++device.Refusals;
            device.Trials.OnTrialAnswer(step);
            return true;
        }
        if (step.Kind == OwedKind::Unlock) {
            game::C2SEquipAwakenUnlock unlock;
            unlock.set_equipid(step.EquipmentID);
            unlock.set_awakeid(step.AwakeID);
            EXPECT_TRUE(StepKindOf(unlock.GetDescriptor()->name(), 0) == step.Kind);
            const auto answer = Deliver(&ServerSide::Unlock, AsSent(unlock));
            if (!answer) return false;
            if (answer->result() != 0) {
                ++device.Refusals;
            } else {
                device.SlotsOpen = answer->equip().lstaffix_size();
            }
            device.Trials.OnTrialAnswer(step);
            return true;
        }
        if (step.Kind == OwedKind::Coin) {
            game::C2SWarCoin change;
            change.set_typ(static_cast<std::uint32_t>(step.IsGain ? CoinChange::Gain : CoinChange::Spend));
            change.set_num(step.Coins);
            change.set_battletype(device.Place.IsEndless ? 1 : 0);
            change.set_step(step.Step);
            change.set_series(step.Series);
            EXPECT_TRUE(isOfKind(change));
            const auto answer = Deliver(&ServerSide::Coins, AsSent(change));
            if (!answer) return false;
            if (answer->result() != 0) ++device.Refusals;
            device.Sync.OnCoinAnswer(step.Step);
            return true;
        }
        if (step.Kind == OwedKind::Win) {
            game::C2SChallengeSetLvl win;
            win.set_typ(static_cast<std::uint32_t>(EndlessEndKind::LevelWon));
            win.set_lvl(device.LevelIndex(step.LevelID));
            win.set_weekend(device.Week);
            win.set_run(device.Named());
            EXPECT_TRUE(isOfKind(win));
            const auto answer = Deliver(&ServerSide::Endless, AsSent(win));
            if (!answer) return false;
            if (answer->result() != 0) ++device.Refusals;
            device.Sync.OnWinAnswer(step.LevelID);
            return true;
        }
        // The answer to a settlement's step pays what it says, and a refusal nothing.
        const auto settles = [&](const auto& answer) {
            if (!answer) return false;
            if (answer->result() != 0) {
                ++device.Refusals;
                return true;
            }
            device.Booked += static_cast<int>(answer->goldadd());
            if (answer->run() != 0) device.ShownRun = static_cast<int>(answer->run());
            return true;
        };
        if (step.Kind == OwedKind::EndlessEnd || step.Kind == OwedKind::EndlessDouble) {
            game::C2SChallengeSetLvl end;
            end.set_typ(static_cast<std::uint32_t>(step.Kind == OwedKind::EndlessEnd ? EndlessEndKind::Final
                                                                                     : EndlessEndKind::DoubleReward));
            end.set_lvl(RunPay::LevelIndexOf(step.LevelID));
            end.set_weekend(step.WeekEnd);
            end.set_run(step.Run);
            EXPECT_TRUE(isOfKind(end));
            const auto answer = Deliver(&ServerSide::Endless, AsSent(end));
            if (answer && step.Kind == OwedKind::EndlessEnd) device.Sync.OnEndAnswer(step);
            if (answer && step.Kind == OwedKind::EndlessDouble) device.Sync.OnDoubleAnswer(step);
            return settles(answer);
        }
        // A chapter level's result: a defeat, or the last level's win, settles the run.
        if (step.Kind == OwedKind::Result) {
            game::C2SWarSetMapLvl report;
            report.set_typ(static_cast<std::uint32_t>(step.IsWin ? LevelReport::Won : LevelReport::Lost));
            report.set_chapter(RunPay::ChapterIDOf(step.LevelID));
            report.set_level(RunPay::LevelIndexOf(step.LevelID));
            report.set_run(step.Run);
            EXPECT_TRUE(isOfKind(report));
            const auto answer = Deliver(&ServerSide::Report, AsSent(report));
            if (!answer) return false;
            device.Sync.OnResultAnswer(step);
            const bool isSettling = !step.IsWin || RunPay::LevelIndexOf(step.LevelID) == LEVELS - 1;
            if (answer->result() == 0 && isSettling) device.Sync.OnRunEnd(false);
            return settles(answer);
        }
        if (step.Kind == OwedKind::Double) {
            game::C2SWarSetMapLvl claim;
            claim.set_typ(static_cast<std::uint32_t>(LevelReport::DoubleReward));
            claim.set_chapter(RunPay::ChapterIDOf(step.LevelID));
            claim.set_level(RunPay::LevelIndexOf(step.LevelID));
            claim.set_run(step.Run);
            EXPECT_TRUE(isOfKind(claim));
            const auto answer = Deliver(&ServerSide::Report, AsSent(claim));
            if (answer) device.Sync.OnDoubleAnswer(step);
            return settles(answer);
        }
        game::C2SWarFight start;
        start.set_typ(device.Place.IsEndless ? 1 : 0);
        start.set_chapter(device.ChapterID());
        start.set_level(device.LevelIndex(step.LevelID));
        start.set_typ2(step.IsRevive);
        EXPECT_TRUE(isOfKind(start));
        device.Sync.OnStartSent();
        const auto answer = Deliver(&ServerSide::Start, AsSent(start));
        if (!answer) return false;
        if (answer->result() == 0) {
            device.Sync.OnStartAnswer(step, static_cast<int>(answer->run()));
        } else {
            ++device.Refusals;
            device.Sync.OnStartRefused(step, device.Place);
        }
        return true;
    }

    template <class Request, class Answer>
    std::optional<Answer> Deliver(Answer (ServerSide::*hear)(const Request&, std::uint64_t), const Request& request) {
        if (Network == Net::Down) return std::nullopt;
        Answer answer = (Server.*hear)(request, Device().Start);
        if (Network == Net::LosesAnswers) return std::nullopt;
        if (Network == Net::LosesAnswersAfterTheNext) Network = Net::LosesAnswers;
        return answer;
    }
};

using Step = std::function<void(BothSides&)>;

Step Start(int level, bool isRevive = false) {
    return [=](BothSides& play) {
        DeviceSide& device = play.Device();
        device.Place = {.LevelID = RunPay::LevelIDOf(device.ChapterID(), level), .IsEndless = device.Place.IsEndless};
        device.Sync.LostLevelID = 0;
        device.Sync.OnLevelStart({.Kind = OwedKind::Start, .LevelID = device.Place.LevelID, .IsRevive = isRevive});
        play.Flush();
    };
}

// A chapter level's result, owed naming the run as the device names it there, or a double, naming the run of the
// result on show.
Step Report(LevelReport kind) {
    return [=](BothSides& play) {
        DeviceSide& device = play.Device();
        if (kind == LevelReport::DoubleReward) {
            device.Sync.OnDoubleDue(
                {.Kind = OwedKind::Double, .LevelID = device.Place.LevelID, .Run = device.ShownRun});
            return play.Flush();
        }
        device.Sync.OnLevelResult({.Kind = OwedKind::Result,
                                   .LevelID = device.Place.LevelID,
                                   .Run = device.Named(),
                                   .IsWin = kind == LevelReport::Won});
        play.Flush();
    };
}

Step Entry() {
    return [](BothSides& play) {
        game::C2SChallengeSetLvl entry;
        entry.set_typ(static_cast<std::uint32_t>(EndlessStartKind::FreeEntry));
        entry.set_weekend(play.Server.Week());
        if (!play.Deliver(&ServerSide::Endless, play.AsSent(entry))) return;
        play.Device().Place = {.LevelID = RunPay::LevelIDOf(ENDLESS, 0), .IsEndless = true};
        play.Device().Week = play.Server.Week();
    };
}

Step EndlessWin() {
    return [](BothSides& play) {
        DeviceSide& device = play.Device();
        ++device.Place.LevelID;
        device.Sync.OnEndlessWin(device.Place);
        play.Flush();
    };
}

// The endless run's end, owed with the rest that the run owes, or its double.
Step EndlessEnd(EndlessEndKind kind = EndlessEndKind::Final) {
    return [=](BothSides& play) {
        DeviceSide& device = play.Device();
        if (kind == EndlessEndKind::Final) {
            device.Sync.OnEndlessEnd({.Kind = OwedKind::EndlessEnd,
                                      .LevelID = device.Place.LevelID,
                                      .WeekEnd = device.Week,
                                      .Run = device.Named()});
            device.Sync.OnRunEnd(false);
        } else {
            device.Sync.OnDoubleDue({.Kind = OwedKind::EndlessDouble,
                                     .LevelID = device.Place.LevelID,
                                     .WeekEnd = device.Week,
                                     .Run = device.ShownRun});
        }
        play.Flush();
    };
}

// The run's coins change where it stands, by a gain, in the device's series.
Step GainCoins(int coins) {
    return [=](BothSides& play) {
        DeviceSide& device = play.Device();
        device.Sync.OnCoinSeries(7);
        device.Sync.OnCoinChange(device.Place, true, coins, 0);
        play.Flush();
    };
}

// The chapters that open the awakening are passed, on the server.
Step OpenAwakening() {
    return [](BothSides& play) {
        play.Server.Player.Profile->set_unlockchapternew(standin::Account::FIRST_CHAPTER +
                                                         AwakeningRules::CHAPTERS_TO_OPEN - 1);
    };
}

// An awakening trial of that slot of the piece starts, and is won: the trials owe its start, then its slot's unlock.
Step TrialStart(int slot) {
    return [=](BothSides& play) {
        play.Device().Trials.OnTrialStart(PIECE, SlotOf(slot));
        play.Flush();
    };
}
Step TrialWon(int slot) {
    return [=](BothSides& play) {
        play.Device().Trials.OnTrialWon(PIECE, SlotOf(slot));
        play.Flush();
    };
}
// The slot's unlock is asked though no trial won here owes it.
Step UnlockAsked(int slot) {
    return [=](BothSides& play) {
        play.Device().Trials.OnUnlockAsked(PIECE, SlotOf(slot));
        play.Flush();
    };
}

Step Network(Net network) {
    return [=](BothSides& play) { play.Network = network; };
}

// The game starts again, as a new start of its own, and sends what it owes and the report that it keeps.
Step Restart() {
    return [](BothSides& play) {
        play.Network = Net::Up;
        play.Device().Start += 1;
        play.Flush();
    };
}

// The connection is cut and made again: the same start of the game sends again what it sent last.
Step Cut() {
    return [](BothSides& play) {
        play.Network = Net::Up;
        play.Server.IsRepeating = true;
        play.Flush();
        play.Server.IsRepeating = false;
    };
}

Step TurnWeek() {
    return [](BothSides& play) { play.Server.TurnWeek(); };
}

// Null for the store of the version before runs were numbered.
Step UpdateServer(const OlderVersion* version) {
    return [=](BothSides& play) { play.Server.Update(version); };
}

// The device plays on the game of that version; null for today's.
Step OnGame(const OlderVersion* version) {
    return [=](BothSides& play) { play.Device().Version = version; };
}

Step OnDevice(int device) {
    return [=](BothSides& play) { play.Active = device; };
}

// Where both sides must end.
struct Ends {
    int Paid = 0;        // What the server paid, and the devices booked.
    int ServerRun = 0;   // The run that the server holds open, 0 for none.
    int DevicesRun = 0;  // The run that the first device holds.
    // What the first device owes, by kind and level id, then what its trials owe, by kind and slot.
    std::vector<std::pair<OwedKind, int>> Owed = {};
    int Refusals = 0;             // Of what the devices sent.
    unsigned ChapterCoins = 0;    // That the server holds for the chapter's run.
    int SlotsOpen = 0;            // Of the piece, which the server opened and the first device booked.
    std::size_t TrialsHeard = 0;  // Whose start the server heard, and whose slot it has not opened.
};

struct Row {
    const char* Name;
    std::vector<Step> Steps;
    Ends End;
};

using enum LevelReport;

constexpr int FINAL_FIRST_PASS = RunPay::FinalWinDiamonds(LEVELS, VICTORY_GEM, true);
constexpr int FINAL = RunPay::FinalWinDiamonds(LEVELS, VICTORY_GEM, false);
constexpr int DEFEAT_AT_LAST = RunPay::DefeatDiamonds(LEVELS - 1, FAIL_GEM);
constexpr int ENDLESS_LEVEL = RunPay::EndlessPay(1, PER_LEVEL);

std::vector<Step> Chapter() {
    return {Start(0), Report(Won), Start(1), Report(Won), Start(2), Report(Won)};
}

std::vector<Step> Then(std::vector<Step> steps, const std::vector<Step>& more) {
    steps.insert(steps.end(), more.begin(), more.end());
    return steps;
}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows{
        {"AChapterPlayedThrough", Chapter(), {.Paid = FINAL_FIRST_PASS}},
        {"ARunMidLevel", {Start(0), Report(Won), Start(1)}, {.ServerRun = 1, .DevicesRun = 1}},
        // Changes of the coins, one whose answer is lost and is sent again after a cut: each counts once.
        {"ChangesOfTheCoinsCountOnce",
         {Start(0), GainCoins(50), Network(Net::LosesAnswers), GainCoins(30), Cut()},
         {.ServerRun = 1, .DevicesRun = 1, .ChapterCoins = 80}},
        {"AStartWhileTheServerIsDownIsOwed",
         {Start(0), Report(Won), Network(Net::Down), Start(1)},
         {.ServerRun = 1, .DevicesRun = 1, .Owed = {{OwedKind::Start, RunPay::LevelIDOf(CHAPTER, 1)}}}},
        {"AFinalWinAndItsDoubleOnce",
         Then(Chapter(), {Report(DoubleReward), Report(DoubleReward)}),
         {.Paid = 2 * FINAL_FIRST_PASS, .Refusals = 1}},
        {"ADefeatGivenUp",
         {Start(0), Report(Won), Start(1), Report(Won), Start(2), Report(Lost)},
         {.Paid = DEFEAT_AT_LAST}},
        {"ADefeatRevived",
         {Start(0), Report(Won), Start(1), Report(Won), Start(2), Start(2, true), Report(Won)},
         {.Paid = FINAL_FIRST_PASS}},
        // A start whose answer is lost: the server took it, and the start of the game sends it again.
        {"AStartsAnswerLostThenACut",
         {Start(0), Report(Won), Network(Net::LosesAnswers), Start(1), Cut(), Report(Won), Start(2), Report(Won)},
         {.Paid = FINAL_FIRST_PASS}},
        {"AStartsAnswerLostThenARestart",
         {Start(0), Report(Won), Network(Net::LosesAnswers), Start(1), Restart(), Report(Won), Start(2), Report(Won)},
         {.Paid = FINAL_FIRST_PASS}},
        {"AFinalWinsAnswerLost",
         {Start(0), Report(Won), Start(1), Report(Won), Start(2), Network(Net::LosesAnswers), Report(Won), Restart()},
         {.Paid = FINAL_FIRST_PASS}},
        {"AGiveUpsAnswerLost",
         {Start(0), Report(Won), Start(1), Report(Won), Start(2), Network(Net::LosesAnswers), Report(Lost), Restart()},
         {.Paid = DEFEAT_AT_LAST}},
        {"AChapterBegunAnewIsANewRun", {Start(0), Report(Won), Start(1), Start(0)}, {.ServerRun = 2, .DevicesRun = 2}},
        // A level's result waits behind its start; once the start is refused, as after another device ended the run,
        // the result goes no further.
        {"AResultBehindARefusedStartGoesNoFurther",
         {Start(0), Report(Won), Network(Net::Down), Start(1), Report(Won), OnDevice(1), Network(Net::Up), Start(0),
          Report(Lost), OnDevice(0), Restart()},
         {.Paid = RunPay::DefeatDiamonds(0, FAIL_GEM), .DevicesRun = 1, .Refusals = 1}},
        // The chapter begun anew where the server's run stands elsewhere, its first start's answer lost.
        {"AChapterBegunAnewWithItsStartsAnswerLost",
         Then({Start(0), Report(Won), Start(1), Network(Net::LosesAnswers), Start(0), Report(Won), Restart()},
              {Start(1), Report(Won), Start(2), Report(Won)}),
         {.Paid = FINAL_FIRST_PASS}},
        {"AChapterBegunAnewWithTheServerDown",
         {Start(0), Report(Won), Start(1), Network(Net::Down), Start(0), Restart(), Report(Won), Start(1), Report(Won),
          Start(2), Report(Won)},
         {.Paid = FINAL_FIRST_PASS}},
        {"AnEndlessRun",
         {Entry(), Start(0), EndlessWin(), Start(1), EndlessWin(), EndlessEnd()},
         {.Paid = 2 * ENDLESS_LEVEL}},
        {"AnEndlessEndAndItsDoubleOnce",
         {Entry(), Start(0), EndlessWin(), EndlessEnd(), EndlessEnd(EndlessEndKind::DoubleReward),
          EndlessEnd(EndlessEndKind::DoubleReward)},
         {.Paid = 2 * ENDLESS_LEVEL, .Refusals = 1}},
        // A level's start and its win both unheard, then a stop: after it, the start, the win, the next start.
        {"AnEndlessLevelsStartAndWinUnheard",
         {Entry(), Start(0), EndlessWin(), Network(Net::Down), Start(1), EndlessWin(), Start(2), Restart(),
          EndlessEnd()},
         {.Paid = 2 * ENDLESS_LEVEL}},
        {"AnEndlessWinsAnswerLost",
         {Entry(), Start(0), Network(Net::LosesAnswers), EndlessWin(), Cut(), Start(1), EndlessWin(), EndlessEnd()},
         {.Paid = 2 * ENDLESS_LEVEL}},
        // The week turns on an endless run: it is over, and its end pays nothing.
        {"AnEndlessRunPastTheWeeksTurn", {Entry(), Start(0), EndlessWin(), TurnWeek(), EndlessEnd()}, {.Refusals = 1}},
        // An older store's double after the week's turn is paid once, as its end asked again is.
        {"TheEndlessDoubleOfAStoreWithoutRecordsAfterTheWeeksTurn",
         {OnGame(&RUNS_NUMBERED_BY_THE_SERVER), Entry(), Start(0), EndlessWin(), Network(Net::LosesAnswers),
          EndlessEnd(), UpdateServer(nullptr), TurnWeek(), Restart(), EndlessEnd(EndlessEndKind::DoubleReward),
          EndlessEnd(EndlessEndKind::DoubleReward)},
         {.Paid = 2 * ENDLESS_LEVEL, .Refusals = 1}},
        {"AnOlderStoresEndlessDoubleAfterTheWeeksTurn",
         {OnGame(&RUNS_NUMBERED_BY_THE_SERVER), Entry(), Start(0), EndlessWin(), EndlessEnd(),
          UpdateServer(&RUNS_NUMBERED_BY_THE_SERVER), TurnWeek(), EndlessEnd(EndlessEndKind::DoubleReward),
          EndlessEnd(EndlessEndKind::DoubleReward)},
         {.Paid = 2 * ENDLESS_LEVEL, .Refusals = 1}},
        // The last version's game names its run, but none while its level's start is unanswered, as it is while the
        // game plays on after the answer was lost.
        {"TheLastVersionsGameAfterTheServersUpdate",
         {OnGame(&RUNS_NAMED_BY_THE_DEVICE), Start(0), Report(Won), UpdateServer(&RUNS_NAMED_BY_THE_DEVICE), Start(1),
          Report(Won), Network(Net::LosesAnswers), Start(2), Network(Net::Up), Report(Won)},
         {.Paid = FINAL_FIRST_PASS}},
        {"TheVersionBeforeItAfterTheServersUpdate",
         {OnGame(&RUNS_NUMBERED_BY_THE_SERVER), Start(0), Report(Won), Start(1),
          UpdateServer(&RUNS_NUMBERED_BY_THE_SERVER), Report(Won), Start(2), Report(Won)},
         {.Paid = FINAL_FIRST_PASS}},
        {"AnEndlessRunOfTheLastVersionAcrossTheUpdate",
         {OnGame(&RUNS_NAMED_BY_THE_DEVICE), Entry(), Start(0), EndlessWin(), UpdateServer(&RUNS_NAMED_BY_THE_DEVICE),
          Start(1), EndlessWin(), EndlessEnd()},
         {.Paid = 2 * ENDLESS_LEVEL}},
        // Two devices: a report naming no run is never settled or doubled into the other device's run.
        {"AnOlderDevicesReportIsNotOfTheOtherDevicesRun",
         {OnDevice(1), OnGame(&RUNS_NUMBERED_BY_THE_SERVER), Start(0), Report(Won), Start(1), OnDevice(0), Start(0),
          Report(Won), Start(1), OnDevice(1), Report(Lost), OnDevice(0), Report(Won), Start(2), Report(Won)},
         {.Paid = FINAL_FIRST_PASS, .Refusals = 1}},
        {"AnOlderDevicesDoubleIsNotOfTheOtherDevicesRun",
         Then(Then({OnDevice(1), OnGame(&RUNS_NUMBERED_BY_THE_SERVER)}, Chapter()),
              Then(Then({OnDevice(0)}, Chapter()),
                   {OnDevice(1), Report(DoubleReward), Report(DoubleReward), OnDevice(0), Report(DoubleReward)})),
         {.Paid = 2 * FINAL_FIRST_PASS + 2 * FINAL, .Refusals = 1}},
        // An awakening trial: its start, then once won its start again and its slot's unlock, which opens the slot
        // once.
        {"ATrialWonOpensItsSlot", {OpenAwakening(), TrialStart(1), TrialWon(1)}, {.SlotsOpen = 1}},
        {"ATrialsStartAnswerLostThenACut",
         {OpenAwakening(), Network(Net::LosesAnswers), TrialStart(1), Cut(), TrialWon(1)},
         {.SlotsOpen = 1}},
        {"ATrialsUnlockAnswerLostThenACut",
         {OpenAwakening(), TrialStart(1), Network(Net::LosesAnswersAfterTheNext), TrialWon(1), Cut()},
         {.SlotsOpen = 1}},
        {"ATrialsUnlockAnswerLostThenARestart",
         {OpenAwakening(), TrialStart(1), Network(Net::LosesAnswersAfterTheNext), TrialWon(1), Restart()},
         {.SlotsOpen = 1}},
        // Won while the server is down: the start owed is not owed twice, and both go after the stop.
        {"ATrialWonWhileTheServerIsDown",
         {OpenAwakening(), Network(Net::Down), TrialStart(1), TrialWon(1), Restart()},
         {.SlotsOpen = 1}},
        {"ATrialStartedWhileTheServerIsDownIsOwed",
         {OpenAwakening(), Network(Net::Down), TrialStart(2)},
         {.Owed = {{OwedKind::TrialStart, SlotOf(2)}}}},
        // A server updated on a store that kept no trial heard: the win sends the trial's start again before the
        // unlock.
        {"ATrialStartedBeforeTheServersUpdateOnAStoreWithoutTrials",
         {OpenAwakening(), TrialStart(1), UpdateServer(&RUNS_NAMED_BY_THE_DEVICE), TrialWon(1)},
         {.SlotsOpen = 1}},
        {"AnUnlockOfATrialNeverHeardIsRefused", {OpenAwakening(), UnlockAsked(1)}, {.Refusals = 1}},
        // Before the awakening opens, the start and the unlock are refused and owed no more; a trial after it opens.
        {"ATrialBeforeTheAwakeningOpensIsRefused",
         {TrialStart(1), TrialWon(1), OpenAwakening(), TrialStart(1), TrialWon(1)},
         {.Refusals = 3, .SlotsOpen = 1}},
        // The trials' steps beside a chapter's: a start of each unheard, then a stop. Neither holds the other back, and
        // each is carried out once.
        {"ATrialBesideAChaptersRun",
         {OpenAwakening(), Start(0), Report(Won), Network(Net::Down), Start(1), TrialStart(1), Restart(), TrialWon(1),
          Report(Won), Network(Net::LosesAnswers), Start(2), TrialStart(2), Cut(), Report(Won)},
         {.Paid = FINAL, .SlotsOpen = 1, .TrialsHeard = 1}},
    };
    return rows;
}

void PrintTo(const Row& row, std::ostream* out) {
    *out << row.Name;
}

class Both : public testing::TestWithParam<Row> {};

// Each row plays one run on both sides at once, the device's messages passed to the server as its game sends them,
// and checks each side against what is right: what the server paid and the run that it holds open, and the run
// that the device holds and what it still owes.
TEST_P(Both, EndWhereTheRowSays) {
    const Row& row = GetParam();
    BothSides play;
    // Each start of the game looks its server up, and is told apart by the number of its lookup.
    play.Devices[0].Start = 1;
    play.Devices[1].Start = 100;
    for (const Step& step : row.Steps) step(play);
    EXPECT_EQ(play.Server.Paid(), row.End.Paid);
    EXPECT_EQ(play.Server.Record(0).OpenNumber() + play.Server.Record(1).OpenNumber(), row.End.ServerRun);
    const DeviceSide& device = play.Devices[0];
    EXPECT_EQ(device.Sync.RunNumber, row.End.DevicesRun);
    std::vector<std::pair<OwedKind, int>> owed;
    for (const OwedStep& step : device.Sync.Owed) owed.emplace_back(step.Kind, step.LevelID);
    for (const OwedStep& step : device.Trials.Owed) owed.emplace_back(step.Kind, step.AwakeID);
    EXPECT_EQ(owed, row.End.Owed);
    EXPECT_EQ(play.Devices[0].Refusals + play.Devices[1].Refusals, row.End.Refusals);
    EXPECT_EQ(play.Server.Player.Coins[0], row.End.ChapterCoins);
    EXPECT_EQ(std::pair(play.Server.SlotsOpen(), device.SlotsOpen), std::pair(row.End.SlotsOpen, row.End.SlotsOpen))
        << "the server opens and the device books each slot once";
    EXPECT_EQ(play.Server.Player.TrialsStarted.size(), row.End.TrialsHeard);
    EXPECT_EQ(play.Devices[0].Booked + play.Devices[1].Booked, row.End.Paid) << "the device books what was paid";
}

INSTANTIATE_TEST_SUITE_P(, Both, testing::ValuesIn(Rows()), [](const auto& test) { return test.param.Name; });

}  // namespace
}  // namespace threefold
