#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "battle/field/BattleField.h"
#include "battle/run/BattleAwake.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleData.h"
#include "battle/run/BattleEndless.h"
#include "data/PlayerData.h"
#include "data/tables/EconomyTables.h"
#include "data/tables/LevelTables.h"
#include "data/tables/UnitTables.h"
#include "engine/core/Json.h"
#include "engine/storage/Database.h"
#include "framework/flow/ProcedureChapter.h"
#include "framework/kernel/EventManager.h"
#include "net/features/EndlessRankManager.h"
#include "net/features/EquipmentAwakeManager.h"
#include "net/protocol/MessageHandlers.h"
#include "net/protocol/PendingRequests.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MsgID.h"
#include "soak/Monkey.h"
#include "standin/device/Device.h"
#include "standin/server/Account.h"
#include "standin/server/ServerFixture.h"
#include "support/RunDriver.h"
#include "support/ServerRuns.h"
#include "ui/battle/shop/BattleShopList.h"

namespace threefold {
namespace {

constexpr std::string_view OPEN_RECEIPTS = "store/pending/";

// Only a write to a file outlasts the process, so the moments to die at are those between two writes.
struct Fuse {
    static inline int WritesLeft = 0;

    // For the databases that are opened from now on.
    static void Lay(int writes) {
        WritesLeft = writes;
        const auto watch = +[](sqlite3* database, char**, const void*) {
            sqlite3_commit_hook(
                database, [](void*) { return --WritesLeft > 0 ? 0 : Blow(); }, nullptr);
            return SQLITE_OK;
        };
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch));
    }

    static int Blow() {
        std::fflush(stdout);
        if (testing::Test::HasFailure()) _exit(EXIT_FAILURE);
        return raise(SIGKILL);
    }
};

// Plays in another process, which the fuse kills once `play` has set the writes that are left. False when it played to
// its end.
bool KilledPlaying(const std::function<void()>& play) {
    std::fflush(stdout);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        Fuse::Lay(std::numeric_limits<int>::max());
        play();
        _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) return false;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game failed before it was killed";
    return true;
}

// A player who plays at random and often pays, on one device and account however often the game is started.
class Customer {
public:
    // With a server, the game uses that one and not its own; `serve` gives it its turn after each frame.
    Customer(
        const std::filesystem::path& folder, std::uint64_t seed, const standin::StandInServer* server = nullptr,
        std::function<void()> serve = [] {})
        : Game(Overrides(server), {.DataFolder = folder, .Seed = seed}),
          Player(Game, seed),
          mReceipts(folder / "receipts.db"),
          mServe(std::move(serve)),
          mDice(seed) {
        Player.Taboo = {"Btn@DeleteAccount"};
        Player.Restart = [this] {
            Game.Restart();
            Watch();
        };
        Watch();
    }

    void Play(int actions) {
        for (; actions > 0 && !testing::Test::HasFailure(); --actions) Player.Act();
    }

    // Up to the moment at which the store has taken the money.
    void Pay() {
        const std::pair<const char*, const char*> offers[] = {{"Btn@ResourceShop", "Cell 1/Btn@Buy"},
                                                              {"Btn@ResourceShop", "Cell 2/Btn@Buy"},
                                                              {"Btn@MonthlyCard", "UIPanelMonthlyCard/Btn@Buy"},
                                                              {"Btn@FirstInvest", "UIPanelFirstInvest/Btn@Buy"}};
        const auto [shop, buy] = mDice.Among(offers);
        ASSERT_TRUE(Player.GoHome());
        for (const char* button : {"BottomTab2", shop, buy, "StoreSheet/Btn@Buy"}) {
            Player.Idle(0.7f);
            if (!Player.TryTap(button)) return;
        }
    }

    // Waits out the back end's retries, and closes the reward popups between which the orders are sent: one order
    // at a time, so as long as orders keep coming in it waits on, and it gives up after three rounds without one.
    void ExpectAllSettled(standin::StandInServer& server) {
        SCOPED_TRACE(Player.Story());
        Orders granted = Granted(server);
        for (int stalled = 0; stalled < 3 && granted != Paid();) {
            ASSERT_TRUE(Player.GoHome());
            Player.Idle(31);
            Orders now = Granted(server);
            stalled = now == granted ? stalled + 1 : 0;
            granted = std::move(now);
        }
        ASSERT_TRUE(Player.GoHome());
        // The home screen may be reached while what was asked last is still on its way; both sides agree once it has
        // been answered.
        ASSERT_TRUE(Game.WaitUntil([] { return !PendingRequests::Instance().IsCovered(); }))
            << "a request was never answered";
        EXPECT_EQ(Granted(server), Paid());
        ExpectAgreement(server);
        Game.Wait(2);
        ExpectScreensShowWhatIsHeld(Game);
    }

    std::size_t Payments() const { return mReceipts.All().size(); }

    GameDriver Game;
    Monkey Player;

private:
    using Orders = std::map<std::string, std::map<std::string, int>>;  // by account, then by product

    static std::vector<std::string> Overrides(const standin::StandInServer* server) {
        if (!server) return {"DeviceSettings.AdSeconds=1"};
        return {"DeviceSettings.AdSeconds=1", "GameSettings.FormalServerUrl=" + server->Url(),
                "SDKSettings.BaseUrl=" + server->Url()};
    }

    // The store keeps a receipt open for at least a frame, also across a kill, so none is missed. Each is kept with
    // the account that pays, which need not be the one that plays at the end.
    void Watch() {
        AfterEachFrame([this] {
            for (const auto& [key, receipt] : Singleton<standin::Device>().Storage().All()) {
                if (!key.starts_with(OPEN_RECEIPTS)) continue;
                const std::string order = Game.AccountName() + '\n' + key.substr(OPEN_RECEIPTS.size());
                EXPECT_TRUE(mReceipts.Set(receipt, mReceipts.Get(receipt).value_or(order)));
            }
            mServe();
        });
    }

    Orders Paid() const {
        Orders orders;
        for (const auto& [receipt, order] : mReceipts.All()) {
            const std::size_t end = order.find('\n');
            ++orders[order.substr(0, end)][order.substr(end + 1)];
        }
        return orders;
    }

    // Of the accounts that paid, and of the one that plays.
    Orders Granted(standin::StandInServer& server) const {
        std::set<std::string> names{Game.AccountName()};
        for (const auto& [name, products] : Paid()) names.insert(name);
        Orders orders;
        for (const std::string& name : names) {
            server.WithAccount(name, [&](const standin::Account& account) {
                for (const auto& [goodsID, purchase] : account.Purchases) {
                    const std::string& product = TableMall::Instance().GetData(goodsID)->ProductID;
                    if (!product.empty()) orders[name][product] = purchase.Count;
                }
            });
        }
        return orders;
    }

    Database mReceipts;
    std::function<void()> mServe;
    Dice mDice;
};

TEST(Interruptions, CutConnectionsLoseNothing) {
    constexpr std::uint32_t REQUESTS[] = {MsgID::C2SMsgLoginReq,
                                          MsgID::C2SShopReadyOrder,
                                          MsgID::C2SShopBuy,
                                          MsgID::C2SWarBuy,
                                          MsgID::C2SWarCnt,
                                          MsgID::C2SWarCoin,
                                          MsgID::C2SWarCompose,
                                          MsgID::C2SWarSetMapLvl,
                                          MsgID::C2SWarWear,
                                          MsgID::C2SSignSet,
                                          MsgID::C2SMailGetAll,
                                          MsgID::C2SWarGet,
                                          MsgID::C2SWarSet,
                                          MsgID::C2SWarFight,
                                          MsgID::C2SWarSetHero,
                                          MsgID::C2SWarGuide,
                                          MsgID::C2SQuestGet,
                                          MsgID::C2SChallengeSetLvl,
                                          MsgID::C2SEquipAwakenUnlock,
                                          MsgID::C2SEquipAwakenRefresh,
                                          MsgID::C2SEquipAwakenConfirm,
                                          MsgID::C2SShopMonthlyCardGet,
                                          MsgID::C2SMailGet,
                                          MsgID::C2SMailRead,
                                          MsgID::C2SMailDelAll,
                                          MsgID::C2SGiftGet,
                                          MsgID::C2SSetAppearance,
                                          MsgID::C2SChangeNickname};
    std::size_t payments = 0;
    ForEachSeed(SoakLength(1, 50), [&](std::uint64_t seed) {
        const TemporaryFolder folder;
        Dice dice(seed);
        Customer customer(folder.Path(), seed);
        GameDriver& game = customer.Game;
        SkipToLateGame(game);
        customer.Player.Restart();

        for (int round = 0; round < 4 && !HasFailure(); ++round) {
            for (int cut = 0; cut < 5; ++cut) {
                if (round % 2 == 0) {
                    customer.Pay();
                    // The back end either refuses the report, or takes it and loses its answer.
                    if (dice.OneIn(4)) game.Server().FailPaths("/velk/report");
                    if (dice.OneIn(4)) game.Server().LoseAnswersOn("/velk/report");
                    game.Step(dice.Range(0, 15));
                } else {
                    customer.Play(dice.Range(1, 40));
                }
                dice.OneIn(2) ? game.Server().CutConnections() : game.Server().LoseAnswerTo(dice.Among(REQUESTS));
                customer.Play(dice.Range(0, 4));
                game.Server().FailPaths("");
                game.Server().LoseAnswersOn("");
            }
            customer.ExpectAllSettled(game.Server());
        }
        payments += customer.Payments();
    });
    std::cout << payments << " orders were paid" << std::endl;
    EXPECT_GT(payments, 0);
}

// One request of each kind that changes an account, as the game makes it. `done` runs when its answer has been taken.
struct Change {
    const char* Name;
    std::uint32_t Request;
    std::function<void(Action done)> Ask;
};

std::vector<Change> EveryChange(GameDriver& game) {
    using P = ProtocolUtils;
    constexpr int SWORD = 22101, WHETSTONE = 300001, FIRST_SLOT = SWORD * 100 + 1;
    const auto count = [](Action done) { return [done](auto&&...) { done(); }; };
    const auto withoutAnswer = [](auto ask) {
        return [ask](Action done) {
            ask();
            done();
        };
    };
    const int task = TableTask::Instance().begin()->TaskID;
    return {
        {"run upload", MsgID::C2SWarSet, withoutAnswer(&P::SetBattleData)},
        // Of the level that is lost next, in a run played up to there: only a level that its run has started
        // settles.
        {"level start", MsgID::C2SWarFight,
         [=, &game](Action done) {
             game.Server().WithAccount(game.AccountName(), [](standin::Account& account) {
                 PlaceServerRun(account, RunKind::Chapter, 2, PlayerData::FIRST_CHAPTER_ID);
             });
             BattleData::Instance().SetCurChapterID(PlayerData::FIRST_CHAPTER_ID);
             BattleData::Instance().SetCurLevelIndex(2);
             P::StartLevel(false, false, count(done));
         }},
        {"coins gained", MsgID::C2SWarCoin, [=](Action done) { P::GetCoin(5, CoinOpType::LevelGet, count(done)); }},
        {"coins spent", MsgID::C2SWarCoin, [=](Action done) { P::ConsumeCoin(2, CoinOpType::BuyUnit, count(done)); }},
        {"level lost", MsgID::C2SWarSetMapLvl, [=](Action done) { P::EndLevel(false, 9001, 2, count(done)); }},
        {"level reward doubled", MsgID::C2SWarSetMapLvl,
         [=](Action done) { P::GetDoubleDiamond(9001, 2, 0, [done](const auto&) { done(); }); }},
        {"re-rolls for a video", MsgID::C2SWarCnt,
         [=](Action done) { P::GetReward(RewardType::UnitRefresh, count(done)); }},
        {"share reward", MsgID::C2SWarCnt, [=](Action done) { P::GetReward(RewardType::Share, count(done)); }},
        {"speed-up used", MsgID::C2SWarCnt, [=](Action done) { P::UseTool(RewardType::SpeedUp, count(done)); }},
        {"task progress", MsgID::C2SWarCnt, withoutAnswer([] { P::AddTaskVal(TaskType::MergeUnit, 0, 1); })},
        {"tutorial", MsgID::C2SWarGuide, withoutAnswer([] { P::FinishGuide(7); })},
        {"hero draw", MsgID::C2SWarBuy,
         [=](Action done) { P::BuyHeroFragment(HeroFragmentBuyType::One, count(done)); }},
        {"ten hero draws", MsgID::C2SWarBuy,
         [=](Action done) { P::BuyHeroFragment(HeroFragmentBuyType::Ten, count(done)); }},
        {"treasure draw for a video", MsgID::C2SWarBuy,
         [=](Action done) { P::BuyTreasure(TreasureBuyType::AD, count(done)); }},
        {"ten treasure draws", MsgID::C2SWarBuy,
         [=](Action done) { P::BuyTreasure(TreasureBuyType::Ten, count(done)); }},
        {"hero raised", MsgID::C2SWarCompose,
         [=](Action done) { P::UpgradeHero(false, PlayerData::DEFAULT_HERO_ID, count(done)); }},
        {"treasure video", MsgID::C2SWarCompose,
         [=](Action done) { P::AddTreasureStar(false, WHETSTONE, count(done)); }},
        {"hero chosen", MsgID::C2SWarSetHero, [=](Action done) { P::ChooseHero(PlayerData::DEFAULT_HERO_ID, done); }},
        {"treasure worn", MsgID::C2SWarWear, [=](Action done) { P::EquipTreasure(1, WHETSTONE, done); }},
        {"scheme chosen", MsgID::C2SWarWear, [=](Action done) { P::SetSlotScheme(2, done); }},
        // As if its trial had been started and won.
        {"affix slot unlocked", MsgID::C2SEquipAwakenUnlock,
         [=, &game](Action done) {
             game.Server().WithAccount(game.AccountName(),
                                       [=](standin::Account& account) { account.TrialsStarted.insert(FIRST_SLOT); });
             P::AwakeAffixUnlockGet(SWORD, FIRST_SLOT, count(done));
         }},
        {"recast", MsgID::C2SEquipAwakenRefresh,
         [=](Action done) { P::AwakeAffixRefresh(SWORD, {FIRST_SLOT}, count(done)); }},
        {"recast kept", MsgID::C2SEquipAwakenConfirm,
         [=](Action done) { P::AwakeAffixRecastConfirm(SWORD, {FIRST_SLOT}, RecastChoice::KeepNew, count(done)); }},
        {"endless start", MsgID::C2SChallengeSetLvl,
         [=](Action done) { P::StartEndless(EndlessStartKind::FreeEntry, count(done)); }},
        // As if the run's first level had been started and won.
        {"endless level won", MsgID::C2SChallengeSetLvl,
         [=, &game](Action done) {
             int run = 0;
             game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
                 account.RunRecords[static_cast<int>(RunKind::Endless)].IsNextStarted = true;
                 run = account.RunRecords[static_cast<int>(RunKind::Endless)].OpenNumber();
             });
             BattleEndless::Instance().KeepRunNumber(run);
             BattleData::Instance().SetCurLevelIndex(1);
             // Owed with the move, as the procedure owes it.
             BattleEndless::Instance().OweWin(BattleData::Instance());
             P::EndEndless(false, count(done));
         }},
        {"endless end", MsgID::C2SChallengeSetLvl, [=](Action done) { P::EndEndless(true, count(done)); }},
        {"endless reward doubled", MsgID::C2SChallengeSetLvl,
         [=](Action done) { P::GetEndlessDoubleReward(0, 0, 0, [done](int, const auto&) { done(); }); }},
        {"monthly card", MsgID::C2SShopMonthlyCardGet, [=](Action done) { P::GetMonthlyCardReward(0, count(done)); }},
        {"sign-in", MsgID::C2SSignSet, [=](Action done) { P::SignInSet(SignInRewardGetType::Normal, done); }},
        {"task reward", MsgID::C2SQuestGet,
         [=](Action done) { P::GetTaskReward(task, TaskRewardKind::DailyTask, count(done)); }},
        {"gift code", MsgID::C2SGiftGet, [=](Action done) { P::GetGift("AWAKEN", count(done)); }},
        {"new name", MsgID::C2SChangeNickname, [=](Action done) { P::SetNickname("Ada", done); }},
        {"head", MsgID::C2SSetAppearance, withoutAnswer([] { P::SetPlayerHead(1002); })},
    };
}

struct Made {
    std::string Change;
    nlohmann::json Account;  // unordered, since the fields of a map come in no fixed order
    int Calls = 0;           // of the callback
};

// At home, with enough of everything for each of the changes above, and the endless week known.
void StartWithEnough(GameDriver& game) {
    game.SkipToHome({.PassedChapters = 6, .Diamonds = 200'000}, [](standin::Account& account) {
        for (const ItemType item :
             {ItemType::UnitRefresh, ItemType::SpeedUp, ItemType::EndlessTicket, ItemType::RecastLock})
            account.Grant({{static_cast<int>(item), 5}});
        account.Grant(
            {{static_cast<int>(ItemType::RecastStone), 500}, {PlayerData::DEFAULT_HERO_ID, 500}, {300001, 3}});
        for (const int slot : {2, 3}) {
            auto& affix = *(*account.Profile->mutable_lstawaken())[22101].add_lstaffix();
            affix.set_awakeid(22101 * 100 + slot);
            affix.set_affixid(600012);
            affix.set_attrval(10);
        }
        account.Profile->set_daysbigmonthlycard(2);
        const DataTask& task = *TableTask::Instance().begin();
        account.Today.TaskProgress[task.TaskID] = task.ConditionVal;
    });
    bool hasWeek = false;
    EndlessRankManager::Instance().RankInfoGet(
        [&](auto&&) { hasWeek = EndlessRankManager::Instance().EndTimestamp() > 0; });
    if (!game.WaitUntil([&] { return hasWeek; })) throw std::runtime_error("no endless week");
}

// Until the client has had the answers to all that it sent before, also over a new connection.
void Settle(GameDriver& game) {
    for (int trip = 0; trip < 2; ++trip) {
        bool isBack = false;
        ProtocolUtils::CurServerTimeGet([&](auto&&...) { isBack = true; });
        if (!game.WaitUntil([&] { return isBack; })) throw std::runtime_error("the server never came back");
    }
}

nlohmann::json AccountOf(GameDriver& game) {
    nlohmann::json record;
    game.Server().WithAccount(game.AccountName(), [&](const standin::Account& account) {
        record = nlohmann::json::parse(ToJsonText(account));
    });
    return record;
}

// Makes every change in turn, and gives the account after each.
std::vector<Made> MakeEveryChange(std::uint64_t seed, bool losesEachAnswer) {
    GameDriver game({"DeviceSettings.AdSeconds=1"}, {.Seed = seed});
    StartWithEnough(game);
    std::vector<Made> accounts;
    for (const Change& change : EveryChange(game)) {
        SCOPED_TRACE(change.Name);
        if (losesEachAnswer) game.Server().LoseAnswerTo(change.Request);
        int calls = 0;
        change.Ask([&] { ++calls; });
        EXPECT_TRUE(game.WaitUntil([&] { return calls > 0 && BQNetwork::Instance().IsConnected(); }));
        Settle(game);
        // Here the client books only what the answer steps book; the screens book the rest on top, and then the
        // profile after a repeated answer puts the client right.
        if (losesEachAnswer) ExpectAgreement(game.Server());
        accounts.push_back({change.Name, AccountOf(game), calls});
    }
    return accounts;
}

// Each answer is lost in a cut, and the client asks again over a new connection; the server must end where it ends
// when no answer is lost, and the client with it.
TEST(Interruptions, EveryChangeWithALostAnswerIsMadeOnceAndAnsweredOnce) {
    ForEachSeed(SoakLength(1, 5), [&](std::uint64_t seed) {
        const auto once = MakeEveryChange(seed, false);
        const auto repeated = MakeEveryChange(seed, true);
        ASSERT_EQ(repeated.size(), once.size());
        for (std::size_t i = 0; i < once.size(); ++i) {
            SCOPED_TRACE(once[i].Change);
            EXPECT_EQ(once[i].Calls, 1) << "the callback ran so often";
            EXPECT_EQ(repeated[i].Calls, 1) << "the callback ran so often";
            EXPECT_EQ(nlohmann::json::diff(once[i].Account, repeated[i].Account).dump(), "[]");
        }
    });
}

enum class OtherLogin { Start, Again, WithoutLookup };

// Another device of the account logs in, with nothing to send again: as it starts, as it logs in again after a cut of
// its own, or without a lookup, as after the player has chosen a server. It takes a few frames, well within the half
// second after a cut before the game tries to connect again.
void LogInOnOtherDevice(GameDriver& game, OtherLogin login) {
    const std::string account = game.AccountName();
    const std::string address = login == OtherLogin::WithoutLookup
                                    ? Format("ws://127.0.0.1:{0}", game.Server().Port())
                                    : standin::LookUp(game, game.Server().Url(), account);
    // The other device holds the account's token too.
    const std::string token = PlayerData::Instance().Token();
    standin::Client(game, address).LogInAsTheGame(account, {}, token);
    if (login == OtherLogin::Again) standin::Client(game, address).LogInAsTheGame(account, {}, token);
}

// After the next cut, makes a change while the login's last question is on its way: the game has had the chapter's
// run and asked for the endless one. The change is still unanswered when the login ends, so it is sent again then.
void AskAsTheLoginEnds(GameDriver& game, std::function<void()> ask) {
    enum class Turn { Waiting, Due, Done };
    const auto turn = std::make_shared<Turn>(Turn::Waiting);
    EventManager::Instance().Register(
        MessageEvent{game::S2CWarGet::descriptor()->name()}, [turn](const MessagePtr& answer) {
            const auto& run = static_cast<const game::S2CWarGet&>(*answer);
            const bool isChapter = run.typ() == static_cast<std::uint32_t>(RunKind::Chapter);
            if (*turn == Turn::Waiting && isChapter) *turn = Turn::Due;
        });
    // At the end of the frame in which the chapter's run came, and with it the question for the endless one went out.
    AfterEachFrame([turn, ask = std::move(ask)] {
        if (*turn != Turn::Due) return;
        *turn = Turn::Done;
        ask();
    });
    game.Server().CutConnections();
}

// Nothing tells the server a request sent again from the same one made anew but when it comes: only right after the
// login's end, where the game sends its stored requests again, can a request be a repeat. So a change whose receipt
// was lost in a cut, made again later, is carried out again; and one whose answer was lost is carried out once,
// though the server be restarted or another device log in before it is sent again, as is one that the game made
// while its login was ending. Each must end as it does without the loss.
TEST(Interruptions, OnlyWhatIsSentAgainAfterALoginIsARepeat) {
    using P = ProtocolUtils;
    enum class Loss {
        Receipt,
        AnswerThenRestart,
        AnswerThenOtherDevice,
        AnswerThenOtherDeviceAgain,
        AnswerThenOtherDeviceWithoutLookup,
        MadeAsTheLoginEnds
    };
    struct Case {
        const char* Name;
        Loss Lost;
        std::uint32_t Request;
        std::function<void(Action done)> Ask;
        // What comes before the change is made again; none when it is made once.
        std::function<void(GameDriver&)> Again = {};
        std::function<void(Action done)> Before = {};
    };
    const auto count = [](Action done) { return [done](auto&&...) { done(); }; };
    const auto nothing = [](GameDriver&) {};
    const auto cut = [](GameDriver& game) {
        game.Server().CutConnections();
        Settle(game);
    };
    // After a login whose burst the client has confirmed.
    const auto cutAndStayDown = [](GameDriver& game) {
        Settle(game);
        game.Server().CutConnections();
        if (!game.WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }))
            throw std::runtime_error("the connection was not cut");
    };
    // A run that has come to its fifth level, entered with a ticket, so that the day's free entry leaves a second run.
    const auto startEndless = [](Action done) {
        P::StartEndless(EndlessStartKind::Ticket, [done](auto&&...) {
            BattleData::Instance().SetCurLevelIndex(4);
            done();
        });
    };
    const auto endlessRun = [=](Action done) { startEndless([=] { P::EndEndless(true, count(done)); }); };
    const auto tenTreasures = [=](Action done) { P::BuyTreasure(TreasureBuyType::Ten, count(done)); };
    const Case cases[] = {
        {"re-rolls for a video", Loss::Receipt, MsgID::C2SWarCnt,
         [=](Action done) { P::GetReward(RewardType::UnitRefresh, count(done)); }, nothing},
        {"task progress", Loss::Receipt, MsgID::C2SWarCnt,
         [](Action done) {
             P::AddTaskVal(TaskType::MergeUnit, 0, 1);
             done();
         },
         nothing},
        {"sign-in of the next day", Loss::Receipt, MsgID::C2SSignSet,
         [](Action done) { P::SignInSet(SignInRewardGetType::Normal, done); },
         [=](GameDriver& game) {
             game.SkipCalendar(std::chrono::hours(24));
             cut(game);
         }},
        {"ten treasure draws two connections later", Loss::Receipt, MsgID::C2SWarBuy, tenTreasures, cut},
        {"ten treasure draws, the second while the connection is down", Loss::Receipt, MsgID::C2SWarBuy, tenTreasures,
         cutAndStayDown},
        {"hero draw", Loss::Receipt, MsgID::C2SWarBuy,
         [=](Action done) { P::BuyHeroFragment(HeroFragmentBuyType::One, count(done)); }, nothing},
        {"endless reward doubled after a new run", Loss::Receipt, MsgID::C2SChallengeSetLvl,
         [=](Action done) { P::GetEndlessDoubleReward(0, 0, 0, [done](int, const auto&) { done(); }); }, nothing,
         endlessRun},
        {"ten treasure draws, the server restarted", Loss::AnswerThenRestart, MsgID::C2SWarBuy, tenTreasures},
        {"endless final, the server restarted",
         Loss::AnswerThenRestart,
         MsgID::C2SChallengeSetLvl,
         [=](Action done) { P::EndEndless(true, count(done)); },
         {},
         startEndless},
        {"ten treasure draws, another device started", Loss::AnswerThenOtherDevice, MsgID::C2SWarBuy, tenTreasures},
        {"ten treasure draws, another device logged in again", Loss::AnswerThenOtherDeviceAgain, MsgID::C2SWarBuy,
         tenTreasures},
        {"ten treasure draws, another device logged in without a lookup", Loss::AnswerThenOtherDeviceWithoutLookup,
         MsgID::C2SWarBuy, tenTreasures},
        {"ten treasure draws as the login ends", Loss::MadeAsTheLoginEnds, MsgID::C2SWarBuy, tenTreasures},
        {"coins gained and a level start, which ends them, as the login ends", Loss::MadeAsTheLoginEnds,
         MsgID::C2SWarCoin,
         [=](Action done) {
             // At the first level of the first chapter, where the server opens a run.
             BattleData::Instance().SetCurChapterID(PlayerData::FIRST_CHAPTER_ID);
             BattleData::Instance().SetCurLevelIndex(0);
             P::GetCoin(5, CoinOpType::LevelGet, count(done));
             P::StartLevel(false, false, [](auto&&...) {});
         }},
    };

    struct Played {
        std::vector<nlohmann::json> Accounts;  // at the start and after each change
        int Calls = 0;                         // of the callback
    };
    const auto play = [=](const Case& change, bool isLost) {
        GameDriver game({"DeviceSettings.AdSeconds=1"}, {.Seed = 1});
        StartWithEnough(game);
        Played played{{AccountOf(game)}};
        const auto make = [&] {
            if (change.Before) {
                bool isReady = false;
                change.Before([&] { isReady = true; });
                if (!game.WaitUntil([&] { return isReady; })) throw std::runtime_error("not ready for the change");
                Settle(game);
            }
            const bool losesAnswer = isLost && change.Lost != Loss::Receipt && change.Lost != Loss::MadeAsTheLoginEnds;
            if (isLost && change.Lost == Loss::Receipt) game.Server().LoseReceiptOf(change.Request);
            if (losesAnswer) game.Server().LoseAnswerTo(change.Request);
            const int calls = played.Calls;
            const auto ask = [&] { change.Ask([&] { ++played.Calls; }); };
            if (isLost && change.Lost == Loss::MadeAsTheLoginEnds) {
                AskAsTheLoginEnds(game, ask);
            } else {
                ask();
            }
            if (losesAnswer) {
                if (!game.WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }))
                    throw std::runtime_error("the answer was not lost");
                switch (change.Lost) {
                    case Loss::AnswerThenOtherDevice:
                        LogInOnOtherDevice(game, OtherLogin::Start);
                        break;
                    case Loss::AnswerThenOtherDeviceAgain:
                        LogInOnOtherDevice(game, OtherLogin::Again);
                        break;
                    case Loss::AnswerThenOtherDeviceWithoutLookup:
                        LogInOnOtherDevice(game, OtherLogin::WithoutLookup);
                        break;
                    default:
                        game.RestartServer();
                }
            }
            EXPECT_TRUE(game.WaitUntil([&] { return played.Calls > calls && BQNetwork::Instance().IsConnected(); }));
            Settle(game);
            played.Accounts.push_back(AccountOf(game));
        };
        make();
        if (change.Again) {
            // In place of the cut in which the receipt is lost.
            if (!isLost) cut(game);
            change.Again(game);
            make();
        }
        // What the game asks as its login ends now waits for that end and goes as new, so no profile follows its
        // answer to book what these callbacks leave unbooked.
        if (isLost && change.Lost != Loss::MadeAsTheLoginEnds) ExpectAgreement(game.Server());
        return played;
    };

    for (const Case& change : cases) {
        SCOPED_TRACE(change.Name);
        const Played plain = play(change, false);
        for (std::size_t made = 1; made < plain.Accounts.size(); ++made)
            ASSERT_NE(plain.Accounts[made], plain.Accounts[made - 1]) << "change " << made << " changes nothing";
        const Played lost = play(change, true);
        EXPECT_EQ(lost.Calls, plain.Calls) << "the callback ran so often";
        EXPECT_EQ(nlohmann::json::diff(plain.Accounts.back(), lost.Accounts.back()).dump(), "[]");
    }
}

// A new player wins the first level and takes its pick, and the game is killed at each write in turn from the win
// until the next level is on screen: the next start plays the level again, or offers the pick, or has it in the hand.
TEST(Interruptions, AKillBetweenAWinAndItsPickLosesThePickNorGivesItTwice) {
    // Until the level is won, the start goes back into it by itself.
    const auto continueRun = [](RunDriver& game) {
        ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelMain") || game.Find("UIPanelBattle"); }));
        if (game.Find("UIPanelMain")) {
            game.WaitForHome();
            game.Tap("UIPanelChapter/Btn@Start");
        }
        game.WaitForBattle();
        game.Wait(1);
    };
    const auto choose = [](RunDriver& game) {
        game.DoubleTap(game.Get("UIPanelUnitChoose/Offer0/Btn@Choose"));
        return game.WaitUntil([&] { return !game.Find("UIPanelUnitChoose"); });
    };
    const std::size_t army = [] {
        const TemporaryFolder folder;
        RunDriver game({}, {.DataFolder = folder.Path()});
        game.WaitForBattle();
        return game.Run().CardList().size();
    }();
    int replays = 0, offers = 0, taken = 0;
    for (int writes = 1;; ++writes) {
        SCOPED_TRACE(Format("killed at write {0}", writes));
        ASSERT_LT(writes, 500) << "the next level never came";
        const TemporaryFolder folder;
        const bool isKilled = KilledPlaying([&] {
            RunDriver game({}, {.DataFolder = folder.Path()});
            game.WaitForBattle();
            for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
            game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
            game.Tap("Btn@Start");
            game.Wait(0.2f);
            Fuse::WritesLeft = writes;
            BattleField::Instance().DelOver(true);
            game.WaitFor("UIPanelUnitChoose");
            game.Wait(1);
            EXPECT_TRUE(choose(game));
            game.WaitForBattle();
            game.Wait(1);
        });
        if (!isKilled) break;
        ASSERT_FALSE(HasFailure());

        RunDriver game({}, {.DataFolder = folder.Path()});
        continueRun(game);
        if (game.Run().CurLevelIndex() == 0) {
            ++replays;
            EXPECT_EQ(game.Run().CardList().size(), army);
            continue;
        }
        ASSERT_EQ(game.Run().CurLevelIndex(), 1);
        if (game.Find("UIPanelUnitChoose")) {
            ++offers;
            EXPECT_EQ(game.Run().CardList().size(), army) << "the pick is in the hand and offered again";
            ASSERT_TRUE(choose(game));
            game.Restart();
            continueRun(game);
            EXPECT_FALSE(game.Find("UIPanelUnitChoose"));
        } else {
            ++taken;
        }
        EXPECT_EQ(game.Run().CardList().size(), army + 1) << "the pick is lost";
    }
    EXPECT_GT(offers, 0) << "no kill came between the win and the choice";
    EXPECT_GT(taken, 0) << "no kill came after the choice";
    std::cout << replays << " kills replayed the level, " << offers << " offered its pick again and " << taken
              << " found it taken" << std::endl;
}

// The hand that a new player's first level has shown is the one that a start after a kill at any later write deals,
// although the seed differs.
TEST(Interruptions, AKillInTheFirstLevelKeepsTheHandThatItShowed) {
    int shown = 0;
    for (int writes = 1;; ++writes) {
        SCOPED_TRACE(Format("killed at write {0}", writes));
        ASSERT_LT(writes, 300) << "the first level never settled";
        const TemporaryFolder folder;
        const std::filesystem::path handFile = folder.Path() / "hand-shown";
        const bool isKilled = KilledPlaying([&] {
            Fuse::WritesLeft = writes;
            RunDriver game({}, {.DataFolder = folder.Path()});
            game.WaitForBattle();
            std::ofstream(handFile) << nlohmann::json(game.HandUnitIDs()).dump();
            game.Wait(1);
        });
        if (!isKilled) break;
        ASSERT_FALSE(HasFailure());

        RunDriver game({}, {.DataFolder = folder.Path(), .Seed = 1});
        game.WaitForBattle();
        std::ifstream file(handFile);
        if (!file) continue;
        ++shown;
        EXPECT_EQ(game.HandUnitIDs(), nlohmann::json::parse(file).get<std::vector<int>>());
    }
    EXPECT_GT(shown, 0) << "no kill came after the hand was shown";
}

// A player in a shop that a quit left open buys a unit, and the game is killed at each write in turn until the purchase
// is on screen: the next start has it charged, delivered and sold out all together, or none of them.
TEST(Interruptions, AKillDuringAShopPurchaseChargesDeliversAndSellsItTogether) {
    constexpr int SHOP_LEVEL = 4, SQUIRE = 110101;
    const auto enterShop = [](RunDriver& game) {
        game.Enter({.Level = SHOP_LEVEL, .Cards = {{.UnitID = SQUIRE}}});
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        game.QuitAndContinue();
    };
    const auto shelf = [](RunDriver& game) { return game.Get<BattleShopList>("BattleShopList@Main"); };
    int before = 0, after = 0;
    for (int writes = 1;; ++writes) {
        SCOPED_TRACE(Format("killed at write {0}", writes));
        ASSERT_LT(writes, 100) << "the purchase never came";
        const TemporaryFolder folder;
        const bool isKilled = KilledPlaying([&] {
            RunDriver game({RunDriver::LOCAL_TEST}, {.DataFolder = folder.Path()});
            enterShop(game);
            game.Run().SetCoin(shelf(game)->Goods(0).GoodsPrice);
            game.Tap(shelf(game)->Cells().at(0)->GetNode());
            Fuse::WritesLeft = writes;
            game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
            game.Wait(1);
        });
        if (!isKilled) break;
        ASSERT_FALSE(HasFailure());

        RunDriver game({RunDriver::LOCAL_TEST}, {.DataFolder = folder.Path()});
        game.WaitForHome();
        game.Tap("UIPanelChapter/Btn@Start");
        game.WaitForBattle();
        game.Wait(1);
        ASSERT_TRUE(game.Find("UIPanelBattleShop"));
        const bool isSold = shelf(game)->Goods(0).IsSoldOut;
        (isSold ? after : before) += 1;
        EXPECT_EQ(game.Run().Coin() == 0, isSold) << "charged without the sale, or the other way round";
        EXPECT_EQ(game.Run().CardList().size(), isSold ? 2u : 1u)
            << "delivered without the sale, or the other way round";
    }
    EXPECT_GT(before + after, 0) << "no kill came during the purchase";
    std::cout << before << " kills came before the purchase and " << after << " after it" << std::endl;
}

// A run's result and how the player comes to it. Each is paid once: the defeat at its level, the chapter's final win
// as a first pass, the endless run's end after one level won, and its double.
// A chapter's final win may be played while the server is down, so that its level's start and its report wait on the
// device when the game is killed.
enum class RunResult { DefeatGivenUp, DefeatRevived, FinalWin, EndlessEndDoubled, FinalWinServerDown };

// Where the fuse is laid on the way to an endless run's end: at the entry's hero choice, at the first level's win, or
// at the give-up.
enum class EndlessKill { Entry, LevelWon, GiveUp };

enum class ServerPlace { InTheGame, Apart };

class Kills : public testing::TestWithParam<ServerPlace> {
protected:
    // Plays in another process until that is killed. A server apart answers in step with its frames.
    void PlayUntilKilled(const std::filesystem::path& folder, std::uint64_t seed) {
        PlayUntilKilled(folder, [&](std::function<void()> serve) { LiveAndDie(folder, seed, std::move(serve)); });
    }

    // The same, for any play, which is given the server's turn.
    void PlayUntilKilled(const std::filesystem::path& folder, const std::function<void(std::function<void()>)>& live) {
        int turns[2];
        ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, turns), 0);
        const auto send = [](int end) { return ::send(end, "!", 1, MSG_NOSIGNAL) == 1; };
        const auto receive = [](int end) {
            char turn;
            return read(end, &turn, 1) == 1;
        };
        std::fflush(stdout);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(turns[0]);
            setenv("TMPDIR", folder.c_str(), 1);
            EXPECT_NO_THROW(live([&] {
                if (mServer && !(send(turns[1]) && receive(turns[1]))) _exit(EXIT_FAILURE);
            }));
            _exit(EXIT_FAILURE);
        }
        close(turns[1]);
        while (receive(turns[0])) {
            mServer->Poll();
            send(turns[0]);
        }
        close(turns[0]);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game failed before it was killed";
    }

    void LiveAndDie(const std::filesystem::path& folder, std::uint64_t seed, std::function<void()> serve) {
        Dice dice(seed);
        const bool isPaying = !dice.OneIn(3);
        Fuse::Lay(isPaying ? std::numeric_limits<int>::max() : dice.Range(1, dice.OneIn(2) ? 60 : 600));
        Customer customer(folder, seed, mServer.get(), std::move(serve));
        if (isPaying) {
            customer.Pay();
            Fuse::WritesLeft = dice.Range(1, 16);
        }
        customer.Play(100);
        if (HasFailure()) std::cout << customer.Player.Story() << std::endl;
        Fuse::Blow();
    }

    // A server apart takes the state that the game's own server left in the folder.
    void ServeApart(const std::filesystem::path& folder, standin::ServerOptions apart,
                    const std::filesystem::path& content) {
        if (GetParam() != ServerPlace::Apart) return;
        const std::filesystem::path state = std::exchange(apart.DataFolder, folder / "apart");
        std::filesystem::rename(state, apart.DataFolder);
        mServer = std::make_unique<standin::StandInServer>(apart, content);
    }

    // Plays to that result, killed at that write after the moment of its kill, and checks the next start's play
    // against one settlement.
    void KillAndSettle(std::uint64_t seed, RunResult result, EndlessKill kill, int writes);

    std::unique_ptr<standin::StandInServer> mServer;
};

TEST_P(Kills, LoseNoPaidOrderAndGrantNoneTwice) {
    std::size_t payments = 0;
    ForEachSeed(SoakLength(1, 34), [&](std::uint64_t seed) {
        const TemporaryFolder folder;
        standin::ServerOptions apart{.DataFolder = folder.Path() / "standin", .Seed = seed, .OwnThread = false};
        std::filesystem::path content;
        {
            GameDriver game({}, {.DataFolder = folder.Path(), .Seed = seed});
            SkipToLateGame(game);
            apart.Now = [now = std::chrono::system_clock::to_time_t(game.Calendar()())] { return now; };
            content = game.App().ContentFolder();
        }
        ServeApart(folder.Path(), apart, content);

        // Several in a row, so that a recovery is interrupted too.
        for (int life = 0; life < 3 && !HasFailure(); ++life) PlayUntilKilled(folder.Path(), seed * 3 + life);

        {
            Customer customer(folder.Path(), seed, mServer.get(), [this] { mServer ? mServer->Poll() : void(); });
            customer.ExpectAllSettled(mServer ? *mServer : customer.Game.Server());
            payments += customer.Payments();
        }
        mServer.reset();
    });
    std::cout << payments << " orders were paid" << std::endl;
}

// The ways of the kill soak's results, played beside its server.
struct ResultPlay {
    static constexpr int LOST_LEVEL = 3, SQUIRE = 110101, ENDLESS_PAY = 15;

    static std::vector<std::string> Overrides(const standin::StandInServer* server) {
        if (!server) return {"DeviceSettings.AdSeconds=1"};
        return {"DeviceSettings.AdSeconds=1", "GameSettings.FormalServerUrl=" + server->Url(),
                "SDKSettings.BaseUrl=" + server->Url()};
    }

    static const DataChapter& Chapter() { return *TableChapter::Instance().GetData(PlayerData::FIRST_CHAPTER_ID); }

    // What one settlement pays, and its double for the endless run.
    static int Pay(RunResult result) {
        switch (result) {
            case RunResult::DefeatGivenUp:
            case RunResult::DefeatRevived:
                return LOST_LEVEL * Chapter().FailGem;
            case RunResult::FinalWin:
            case RunResult::FinalWinServerDown:
                return 2 * Chapter().LevelCount * Chapter().VictoryGem;
            case RunResult::EndlessEndDoubled:
                return 2 * ENDLESS_PAY;
        }
        return 0;
    }

    // Through whatever the level opens with, to its end.
    static void Fight(RunDriver& game, bool win) {
        StartFight(game);
        BattleField::Instance().DelOver(win);
    }

    // Through whatever the level opens with, to the start of its fight.
    static void StartFight(RunDriver& game) {
        game.Wait(0.5f);
        if (game.Find("UIPanelTreasureCheck")) game.Tap("UIPanelTreasureCheck/Btn@Close");
        if (game.Find("UIPanelBlessChoose")) game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
        for (const std::string gift : {"UIPanelUnitObtain", "UIPanelEquipmentObtain"}) {
            if (!game.Find(gift)) continue;
            game.Wait(1);
            game.DoubleTap(game.Get(gift + "/Btn@OK"));
            if (!game.WaitUntil([&] { return !game.Find(gift); }, 5)) throw std::runtime_error(gift + " stays");
        }
        game.Wait(0.5f);
        if (!game.UnitAt({2, 2})) game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
        game.Tap("UIPanelBattle/Btn@Start");
        game.Wait(0.2f);
    }

    static bool Shows(RunDriver& game, std::string_view path) { return game.Find(path) != nullptr; }

    static void EnterEndless(RunDriver& game) {
        game.Tap("Btn@Endless");
        game.Tap(game.WaitFor("UIPanelEndlessChallengeRank/Btn@Start"));
        game.Tap(game.WaitFor("UIPanelConfirm/Btn@Yes"));
        game.Tap(game.WaitFor("UIPanelHeroChoose/Btn@Choose"));
        game.WaitForBattle();
    }

    // A new run of the first chapter at that level, from home or from a run in play, as the start button makes one.
    static void EnterChapter(RunDriver& game, int level) {
        if (!game.WaitUntil([&] { return Shows(game, "UIPanelMain") || Shows(game, "UIPanelBattle"); }))
            throw std::runtime_error("the game came neither home nor to a battle");
        game.Wait(1);
        BattleChapter::Instance().StartChapter(PlayerData::FIRST_CHAPTER_ID, true);
        RunDriver::Run().SaveCards({{.UnitID = SQUIRE}});
        RunDriver::Run().SetCurLevelIndex(level);
        // The server's run is put there too, as if it had been played: the game's own server here, while a server
        // apart takes such a jump (see the server's options).
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            PlaceServerRun(account, RunKind::Chapter, level, PlayerData::FIRST_CHAPTER_ID);
        });
        ProcedureManager::Instance().ChangeProcedure<ProcedureChapter>(true);
        game.WaitForBattle();
    }

    // In the other process: comes to the result, lays the fuse at the tap that settles it, and plays on until its
    // reward is on screen and taken, or doubled.
    static void PlayToTheResult(standin::StandInServer* server, const std::filesystem::path& folder, std::uint64_t seed,
                                RunResult result, EndlessKill kill, int writes, std::function<void()> serve) {
        Fuse::Lay(std::numeric_limits<int>::max());
        RunDriver game(Overrides(server), {.DataFolder = folder, .Seed = seed});
        AfterEachFrame(std::move(serve));
        if (result == RunResult::EndlessEndDoubled) {
            game.WaitForHome();
            std::ofstream(folder / "expected") << PlayerData::Instance().Diamond() + Pay(result);
            if (kill == EndlessKill::Entry) Fuse::WritesLeft = writes;
            EnterEndless(game);
            if (kill == EndlessKill::LevelWon) Fuse::WritesLeft = writes;
            Fight(game, true);
            game.Tap(game.WaitFor("UIPanelUnitChoose/Btn@Choose"));
            game.WaitForBattle();
            game.Wait(1);
        } else {
            const bool isFinal = result == RunResult::FinalWin || result == RunResult::FinalWinServerDown;
            EnterChapter(game, isFinal ? Chapter().LevelCount - 1 : LOST_LEVEL);
            for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
            std::ofstream(folder / "expected") << PlayerData::Instance().Diamond() + Pay(result);
        }
        if (result == RunResult::FinalWinServerDown) {
            // The server hears neither the level's start nor, behind it, the report, until the kill.
            ExpectError("a fault made on purpose");
            (server ? *server : game.Server()).FailHandlingOfEvery(MsgID::C2SWarFight);
            Fuse::WritesLeft = writes;
            Fight(game, true);
            game.Wait(3);
            Fuse::Blow();
        }
        const bool isWin = result == RunResult::FinalWin;
        if (isWin) Fuse::WritesLeft = writes;
        Fight(game, isWin);
        if (!isWin) {
            game.WaitFor("UIPanelResult/Btn@Revive");
            game.Wait(2);
            if (kill == EndlessKill::GiveUp) Fuse::WritesLeft = writes;
            if (result == RunResult::DefeatRevived) {
                game.Tap("UIPanelResult/Btn@Revive");
                game.WatchVideo();
                game.WaitForBattle();
                Fight(game, false);
                game.WaitFor("UIPanelResult/Btn@Revive");
                game.Wait(2);
            }
            game.Tap("UIPanelResult/Btn@No");
        }
        game.WaitFor("UIPanelResult/Btn@Double");
        game.Wait(1);
        if (result == RunResult::EndlessEndDoubled) {
            game.Tap("UIPanelResult/Btn@Double");
            game.WatchVideo();
        } else {
            game.Tap("UIPanelResult/Btn@Get");
        }
        game.WaitForHome();
        game.Wait(1);
        Fuse::Blow();
    }

    // The next start, played as a player would: the result screen is taken (and doubled, for the endless run), a
    // defeat offered again is given up, and a run left standing is played to its result, or continued and left at the
    // start of its level. An endless run wins its first level and loses the next, and is entered afresh while nothing
    // is paid: a kill may have come before the entry.
    static void PlayOn(RunDriver& game, RunResult result, int expected, bool leavesARun = false) {
        for (int step = 0; step < 12; ++step) {
            game.Wait(1);
            if (Shows(game, "UIPanelResult/Btn@No")) {
                game.Wait(2);
                game.Tap("UIPanelResult/Btn@No");
            } else if (Shows(game, "UIPanelResult/Btn@Double")) {
                if (result != RunResult::EndlessEndDoubled) {
                    game.Tap("UIPanelResult/Btn@Get");
                } else {
                    game.Tap("UIPanelResult/Btn@Double");
                    game.WatchVideo();
                }
            } else if (Shows(game, "UIPanelResult/Btn@Get")) {
                game.Tap("UIPanelResult/Btn@Get");
            } else if (Shows(game, "UIPanelConfirm/Btn@Yes")) {
                game.Tap("UIPanelConfirm/Btn@Yes");
            } else if (Shows(game, "UIPanelUnitChoose/Btn@Choose")) {
                game.Tap("UIPanelUnitChoose/Btn@Choose");
            } else if (Shows(game, "UIPanelBattle/Btn@Start")) {
                if (leavesARun) return;
                const bool isEndless = result == RunResult::EndlessEndDoubled;
                Fight(game, result == RunResult::FinalWin || (isEndless && RunDriver::Run().CurLevelIndex() == 0));
            } else if (Shows(game, "UIPanelMain") && !Shows(game, "UIPanelResult")) {
                if (result == RunResult::EndlessEndDoubled) {
                    if (BattleEndless::Instance().CurChapterID == 0) {
                        if (PlayerData::Instance().Diamond() >= expected) return;
                        EnterEndless(game);
                        continue;
                    }
                    game.Tap("Btn@Endless");
                    game.Tap(game.WaitFor("UIPanelEndlessChallengeRank/Btn@Continue"));
                } else {
                    if (BattleChapter::Instance().CurChapterID == 0) return;
                    // As the start button does: the guide that a passed chapter opens may cover it.
                    BattleChapter::Instance().StartChapter(BattleChapter::Instance().CurChapterID, false);
                    ProcedureManager::Instance().ChangeProcedure<ProcedureChapter>();
                }
                game.WaitForBattle();
            }
        }
        ADD_FAILURE() << "the run never came to an end";
    }
};

void Kills::KillAndSettle(std::uint64_t seed, RunResult result, EndlessKill kill, int writes) {
    using P = ResultPlay;
    SCOPED_TRACE(
        Format("result {0}, kill {1}, killed at write {2}", static_cast<int>(result), static_cast<int>(kill), writes));
    const TemporaryFolder folder;
    standin::ServerOptions apart{
        .DataFolder = folder.Path() / "standin", .Seed = seed, .OwnThread = false, .TakesJumps = true};
    std::filesystem::path content;
    {
        RunDriver game({}, {.DataFolder = folder.Path(), .Seed = seed});
        if (result == RunResult::EndlessEndDoubled) {
            game.SkipToHome({.PassedChapters = 5});
        } else {
            game.WaitForBattle();
        }
        apart.Now = [now = std::chrono::system_clock::to_time_t(game.Calendar()())] { return now; };
        content = game.App().ContentFolder();
    }
    ServeApart(folder.Path(), apart, content);
    PlayUntilKilled(folder.Path(), [&](std::function<void()> serve) {
        P::PlayToTheResult(mServer.get(), folder.Path(), seed, result, kill, writes, std::move(serve));
    });
    if (HasFailure()) return;
    // The server is back.
    if (mServer) mServer->FailHandlingOfEvery(0);
    if (result == RunResult::FinalWinServerDown) result = RunResult::FinalWin;
    {
        RunDriver game(P::Overrides(mServer.get()), {.DataFolder = folder.Path(), .Seed = seed});
        AfterEachFrame([this] { mServer ? mServer->Poll() : void(); });
        ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelMain") || game.Find("UIPanelBattle"); }));
        game.Wait(1);
        const char* found = P::Shows(game, "UIPanelResult/Btn@No")       ? "the defeat offered"
                            : P::Shows(game, "UIPanelResult/Btn@Double") ? "the result as paid"
                            : P::Shows(game, "UIPanelBattle")            ? "the run standing"
                                                                         : "home";
        std::cout << "result " << static_cast<int>(result) << ", kill " << static_cast<int>(kill)
                  << ", killed at write " << writes << ": the next start found " << found << std::endl;
        int expected = 0;
        std::ifstream(folder.Path() / "expected") >> expected;
        P::PlayOn(game, result, expected);
        game.Wait(1);
        ASSERT_TRUE(game.WaitUntil([] { return !PendingRequests::Instance().IsCovered(); }));
        standin::StandInServer& server = mServer ? *mServer : game.Server();
        server.WithAccount(PlayerData::Instance().Account(), [&](standin::Account& account) {
            EXPECT_EQ(static_cast<int>(account.Profile->gold()), expected) << "not paid as one settlement";
        });
        ExpectAgreement(server);
    }
    mServer.reset();
}

TEST_P(Kills, SettleEachResultOnceForTheRunThatEarnedIt) {
    constexpr RunResult RESULTS[] = {RunResult::DefeatGivenUp, RunResult::DefeatRevived, RunResult::FinalWin,
                                     RunResult::EndlessEndDoubled, RunResult::FinalWinServerDown};
    ForEachSeed(SoakLength(1, 8), [&](std::uint64_t seed) {
        Dice dice(seed);
        const RunResult result = dice.Among(RESULTS);
        const int writes = dice.Range(1, 24);
        constexpr EndlessKill KILLS[] = {EndlessKill::Entry, EndlessKill::LevelWon, EndlessKill::GiveUp};
        const EndlessKill kill = result == RunResult::EndlessEndDoubled ? dice.Among(KILLS) : EndlessKill::GiveUp;
        KillAndSettle(seed, result, kill, writes);
    });
}

// An endless entry and a level won, each killed at every write that follows it: the long form takes a third of them
// from each first seed, so that 20 first seeds try them all.
TEST_P(Kills, SettleAnEndlessRunKilledAtItsEntryOrItsWinOnce) {
    const bool isLong = SoakLength(0, 1) == 1;
    ForEachSeed(1, [&](std::uint64_t seed) {
        for (const EndlessKill kill : {EndlessKill::Entry, EndlessKill::LevelWon}) {
            for (int writes = 1; writes <= 24 && !HasFailure(); ++writes) {
                const bool isTried = isLong ? (writes + seed) % 3 == 0 : writes == 1 + static_cast<int>(seed % 24);
                if (isTried) KillAndSettle(seed, RunResult::EndlessEndDoubled, kill, writes);
            }
        }
    });
}

// A purchase in a shop, a won level's coins and a won awakening trial, each killed at a write from the tap that makes
// it: the next start has the run's coins, the goods and the slot as one settlement on both sides.
enum class StepKill { Purchase, LevelWon, TrialWon };

struct StepPlay {
    static constexpr int COINS = 570, SHOP_LEVEL = 4, FIGHT_LEVEL = 2, SQUIRE = 110101, SWORD = 22101;
    static constexpr int TRIAL_SLOT = 2;

    // At home with a run standing at the level of the step, its coins on both sides.
    static void Prepare(GameDriver& game, StepKill kill) {
        game.SkipToHome({.PassedChapters = 5}, [kill](standin::Account& account) {
            auto& run = account.Runs[0].Value;
            run.Clear();
            run.set_chapter(PlayerData::FIRST_CHAPTER_ID);
            run.set_level(kill == StepKill::Purchase ? SHOP_LEVEL : FIGHT_LEVEL);
            run.set_coin(COINS);
            auto& card = *run.add_cardlst();
            card.set_unitid(SQUIRE);
            card.set_isinbattle(true);
            card.mutable_coord()->set_x(2);
            card.mutable_coord()->set_y(2);
            PlaceServerRun(account, RunKind::Chapter, kill == StepKill::Purchase ? SHOP_LEVEL : FIGHT_LEVEL,
                           PlayerData::FIRST_CHAPTER_ID);
            account.Coins[static_cast<int>(BattleModeType::Chapter)] = COINS;
        });
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        game.Wait(1);
    }

    static void OpenSword(RunDriver& game) {
        game.Tap(game.WaitFor("BottomTab3"));
        game.Wait(0.6f);
        game.Tap("UIPanelEquipmentAwake/AwakeCard");
        game.Wait(0.5f);
    }

    // In the other process: lays the fuse at the tap that makes the step, and plays on until it is on screen.
    static void PlayTheStep(const standin::StandInServer* server, const std::filesystem::path& folder,
                            std::uint64_t seed, StepKill kill, int writes, std::function<void()> serve) {
        Fuse::Lay(std::numeric_limits<int>::max());
        RunDriver game(ResultPlay::Overrides(server), {.DataFolder = folder, .Seed = seed});
        AfterEachFrame(std::move(serve));
        game.WaitForHome();
        game.Wait(1);
        if (kill == StepKill::TrialWon) {
            OpenSword(game);
            game.Tap(Format("AffixSlot[{0}]/Btn@Challenge", TRIAL_SLOT - 1));
            game.WatchVideo();
            game.WaitForBattle();
            game.Tap("UIPanelBattle/Btn@Start");
            game.Wait(0.2f);
            Fuse::WritesLeft = writes;
            BattleField::Instance().DelOver(true);
            game.WaitForHome();
            game.Wait(3);
        } else {
            game.Tap("UIPanelChapter/Btn@Start");
            game.WaitForBattle();
            game.Wait(1);
            if (kill == StepKill::Purchase) {
                BattleShopList& shelf = *game.Get<BattleShopList>("BattleShopList@Main");
                game.Tap(shelf.Cells().at(0)->GetNode());
                Fuse::WritesLeft = writes;
                game.DoubleTap(game.Get("UIPanelUnitDetail/Btn@Click"));
            } else {
                ResultPlay::StartFight(game);
                Fuse::WritesLeft = writes;
                BattleField::Instance().DelOver(true);
            }
            game.Wait(3);
        }
        Fuse::Blow();
    }

    // The next start: the run's coins, the goods and the slot agree with the server, and each step counts once.
    static void Check(RunDriver& game, standin::StandInServer& server, StepKill kill) {
        const auto onServer = [&](auto read) {
            server.WithAccount(PlayerData::Instance().Account(), [&](standin::Account& account) { read(account); });
        };
        if (kill == StepKill::TrialWon) {
            const BattleAwake& trial = BattleAwake::Instance();
            bool isWon = (trial.AwakeID() > 0 && trial.IsBattleWin()) || !trial.Owed().empty();
            onServer([&](standin::Account& account) { isWon = isWon || account.Profile->lstawaken().contains(SWORD); });
            // A trial that the kill left unsettled is settled on the home screen.
            game.Wait(4);
            const EquipmentAwakeData sword = EquipmentAwakeManager::Instance().EquipmentAwakeDic().ValueOr(SWORD);
            EXPECT_EQ(sword.CurAffixList.size(), isWon ? 1u : 0u) << "the won slot on the device";
            onServer([&](standin::Account& account) {
                const auto& records = account.Profile->lstawaken();
                EXPECT_EQ(records.contains(SWORD) ? records.at(SWORD).lstaffix_size() : 0, isWon ? 1 : 0)
                    << "the won slot on the server";
            });
            return;
        }
        if (game.Find("UIPanelMain")) {
            game.Tap("UIPanelChapter/Btn@Start");
            game.WaitForBattle();
        }
        game.Wait(2);
        ASSERT_TRUE(game.WaitUntil([] { return !PendingRequests::Instance().IsCovered(); }));
        const int coins = RunDriver::Run().Coin();
        onServer([&](standin::Account& account) {
            EXPECT_EQ(static_cast<int>(account.Coins[static_cast<int>(BattleModeType::Chapter)]), coins)
                << "the run's coins differ from the server's";
        });
        if (kill == StepKill::Purchase) {
            const BattleShopList* shelf =
                game.Find("UIPanelBattleShop") ? game.Get<BattleShopList>("BattleShopList@Main") : nullptr;
            ASSERT_TRUE(shelf) << "the shop is gone";
            const bool isSold = shelf->Goods(0).IsSoldOut;
            EXPECT_EQ(coins, isSold ? COINS - shelf->Goods(0).GoodsPrice : COINS) << "charged apart from the sale";
            EXPECT_EQ(RunDriver::Run().CardList().size(), isSold ? 2u : 1u) << "delivered apart from the sale";
        } else {
            const bool isWon = RunDriver::Run().CurLevelIndex() > FIGHT_LEVEL;
            EXPECT_EQ(coins > COINS, isWon) << "the won level's coins, " << coins;
        }
    }
};

TEST_P(Kills, SettleACoinChangeAndATrialsUnlockOnce) {
    const bool isLong = SoakLength(0, 1) == 1;
    ForEachSeed(1, [&](std::uint64_t seed) {
        for (const StepKill kill : {StepKill::Purchase, StepKill::LevelWon, StepKill::TrialWon}) {
            for (int writes = 1; writes <= 16 && !HasFailure(); ++writes) {
                const bool isTried = isLong ? (writes + seed) % 2 == 0 : writes == 1 + static_cast<int>(seed % 16);
                if (!isTried) continue;
                SCOPED_TRACE(Format("step {0}, killed at write {1}", static_cast<int>(kill), writes));
                const TemporaryFolder folder;
                standin::ServerOptions apart{.DataFolder = folder.Path() / "standin", .Seed = seed, .OwnThread = false};
                std::filesystem::path content;
                {
                    RunDriver game({"DeviceSettings.AdSeconds=1"}, {.DataFolder = folder.Path(), .Seed = seed});
                    StepPlay::Prepare(game, kill);
                    apart.Now = [now = std::chrono::system_clock::to_time_t(game.Calendar()())] { return now; };
                    content = game.App().ContentFolder();
                }
                ServeApart(folder.Path(), apart, content);
                PlayUntilKilled(folder.Path(), [&](std::function<void()> serve) {
                    StepPlay::PlayTheStep(mServer.get(), folder.Path(), seed, kill, writes, std::move(serve));
                });
                if (HasFailure()) return;
                {
                    RunDriver game(ResultPlay::Overrides(mServer.get()), {.DataFolder = folder.Path(), .Seed = seed});
                    AfterEachFrame([this] { mServer ? mServer->Poll() : void(); });
                    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelMain") || game.Find("UIPanelBattle"); }));
                    StepPlay::Check(game, mServer ? *mServer : game.Server(), kill);
                }
                mServer.reset();
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Interruptions, Kills, testing::Values(ServerPlace::InTheGame, ServerPlace::Apart),
                         [](const auto& info) { return info.index == 0 ? "ServerInTheGame" : "ServerApart"; });

// One account on two devices, each with a folder of its own, and one server apart.
class TwoDevices : public Kills {};

// Device A comes to a chapter's result and is killed at a write about its settlement, between the server's and its own
// booking at some of them; device B then starts a run of its own and plays it to its result, or stops in the fight of
// its first level; A starts again and plays on, and then B, each losing the answer to an upload or to a level's start
// at random. The server has paid each run that it settled as one settlement of that run, and nothing more, and each
// device books what it paid.
TEST_F(TwoDevices, PayEachRunOfOneAccountAsOneSettlement) {
    using P = ResultPlay;
    constexpr RunResult RESULTS[] = {RunResult::DefeatGivenUp, RunResult::FinalWin};
    ForEachSeed(SoakLength(1, 8), [&](std::uint64_t seed) {
        Dice dice(seed);
        const RunResult onA = dice.Among(RESULTS), onB = dice.Among(RESULTS);
        const int writes = dice.Range(1, 24);
        const bool stopsB = dice.OneIn(2);
        // The answer that each device loses next: to an upload of its run, to a level's start, or none.
        constexpr std::uint32_t LOST[] = {0, MsgID::C2SWarSet, MsgID::C2SWarFight};
        const std::uint32_t lostOnB = dice.Among(LOST), lostOnA = dice.Among(LOST);
        std::string story =
            Format("results {0} then {1}, A killed at write {2}{3}, answers lost to {4} on B and {5} on A",
                   static_cast<int>(onA), static_cast<int>(onB), writes, stopsB ? ", B stopped in its fight" : "",
                   lostOnB, lostOnA);
        SCOPED_TRACE(story);
        const TemporaryFolder folder;
        const std::filesystem::path a = folder.Path() / "a", b = folder.Path() / "b";
        standin::ServerOptions apart{.DataFolder = a / "standin", .Seed = seed, .OwnThread = false, .TakesJumps = true};
        std::filesystem::path content;
        std::string account;
        {
            RunDriver game({}, {.DataFolder = a, .Seed = seed});
            game.WaitForBattle();
            apart.Now = [now = std::chrono::system_clock::to_time_t(game.Calendar()())] { return now; };
            content = game.App().ContentFolder();
            account = game.AccountName();
        }
        std::filesystem::rename(std::exchange(apart.DataFolder, folder.Path() / "apart"), apart.DataFolder);
        // The second device signs in as the first did.
        std::filesystem::copy(a, b, std::filesystem::copy_options::recursive);
        mServer = std::make_unique<standin::StandInServer>(apart, content);
        int before = 0;
        mServer->WithAccount(account, [&](standin::Account& held) { before = static_cast<int>(held.Profile->gold()); });

        PlayUntilKilled(a, [&](std::function<void()> serve) {
            P::PlayToTheResult(mServer.get(), a, seed, onA, EndlessKill::GiveUp, writes, std::move(serve));
        });
        if (lostOnB != 0) mServer->LoseAnswerTo(lostOnB);
        PlayUntilKilled(b, [&](std::function<void()> serve) {
            if (!stopsB) {
                return P::PlayToTheResult(mServer.get(), b, seed + 1, onB, EndlessKill::GiveUp,
                                          std::numeric_limits<int>::max(), std::move(serve));
            }
            RunDriver game(P::Overrides(mServer.get()), {.DataFolder = b, .Seed = seed + 1});
            AfterEachFrame(std::move(serve));
            P::EnterChapter(game, onB == RunResult::FinalWin ? P::Chapter().LevelCount - 1 : P::LOST_LEVEL);
            for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
            // The fight starts, and with it the level on the server.
            P::StartFight(game);
            game.Wait(1);
            Fuse::Blow();
        });
        if (HasFailure()) return;
        const auto chapterRecord = [&] {
            standin::RunRecord record;
            mServer->WithAccount(
                account, [&](standin::Account& held) { record = held.RunRecords[static_cast<int>(RunKind::Chapter)]; });
            return record;
        };
        // B has opened a run of its own, beside A's settled one.
        const standin::RunRecord afterB = chapterRecord();
        const bool hasOwnRunOnB = stopsB && afterB.IsOpen && afterB.Settled.Run != 0;
        if (hasOwnRunOnB) story += " in a run of its own";
        // Each device plays on from where it stands, and books as the server answers. A continues a run that stands and
        // leaves it at its level, and B loses and gives up its own, which ends it at once.
        DataChapter chapter;
        const auto playOn = [&](const std::filesystem::path& device, bool leavesARun) {
            RunDriver game(P::Overrides(mServer.get()), {.DataFolder = device, .Seed = seed});
            AfterEachFrame([this] { mServer->Poll(); });
            ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelMain") || game.Find("UIPanelBattle"); }));
            P::PlayOn(game, RunResult::DefeatGivenUp, 0, leavesARun);
            game.Wait(1);
            ASSERT_TRUE(game.WaitUntil([] { return !PendingRequests::Instance().IsCovered(); }));
            ExpectAgreement(*mServer);
            chapter = P::Chapter();
        };
        if (lostOnA != 0) mServer->LoseAnswerTo(lostOnA);
        playOn(a, true);
        if (hasOwnRunOnB) {
            const standin::RunRecord afterA = chapterRecord();
            EXPECT_TRUE(afterA.IsOpen && afterA.Number == afterB.Number) << "A ended the run that B had opened";
        }
        if (stopsB) playOn(b, false);

        mServer->WithAccount(account, [&](standin::Account& held) {
            const standin::RunRecord& record = held.RunRecords[static_cast<int>(RunKind::Chapter)];
            std::vector<standin::SettledResult> settled = record.Earlier;
            if (record.Settled.Run != 0) settled.push_back(record.Settled);
            EXPECT_THAT(settled, testing::SizeIs(testing::AllOf(testing::Ge(1u), testing::Le(2u))));
            // B has given up its own run: it is settled, as the latest.
            if (hasOwnRunOnB) {
                EXPECT_FALSE(record.IsOpen) << "B's run stays open";
                EXPECT_EQ(record.Settled.Run, afterB.Number) << "B's run is not settled";
            }
            int paid = 0;
            for (const standin::SettledResult& run : settled) {
                SCOPED_TRACE(Format("run {0}", run.Run));
                const int level = run.LevelID % 1000 - 1;
                const int once = run.IsWin ? (run.IsFirstPass ? 2 : 1) * chapter.LevelCount * chapter.VictoryGem
                                           : level * chapter.FailGem;
                EXPECT_THAT(run.Paid, testing::ElementsAre(static_cast<int>(ItemType::Diamond), once))
                    << "not paid as one settlement of the run";
                paid += once;
            }
            EXPECT_EQ(static_cast<int>(held.Profile->gold()), before + paid) << "paid beside the runs' settlements";
            std::cout << story << ": " << settled.size() << " runs settled" << std::endl;
        });
        mServer.reset();
    });
}

std::string Describe(const std::vector<CardData>& cards, const std::vector<int>& spares) {
    std::string text;
    for (const CardData& card : cards) {
        text += Format("{0}(", card.UnitID);
        for (const int piece : card.Equipments) text += Format(" {0}", piece);
        text += " ) ";
    }
    for (const int piece : spares) text += Format("+{0} ", piece);
    return text;
}

// What one choice leaves of the run, before it and after it, for the check of the run that a start after a kill finds.
struct ChoiceAtStake {
    enum Kind { Merge, Promotion, Pick };
    static constexpr int SQUIRE = 110101, SCOUT = 110102, SWORD = 22101, BOW = 22102, PROMOTION = 500019;

    Kind Chosen = Merge;
    std::vector<int> PickOffers{SCOUT, SQUIRE, SCOUT};

    // Until the offers are on screen, read for a while.
    void SetUp(RunDriver& game, Dice& dice) const {
        const CardData worn{.UnitID = SQUIRE, .Equipments = {SWORD, BOW}};
        game.WaitForBattle();
        if (Chosen == Merge) {
            game.Enter({.Level = 1, .Cards = {worn, worn, worn}});
        } else {
            game.Enter({.Level = Chosen == Promotion ? 2 : 1, .Cards = {{.UnitID = SQUIRE}}});
        }
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        // Until the server has them.
        game.Wait(1);
        BattleChapter& stored = BattleChapter::Instance();
        if (Chosen == Promotion) stored.Blessing->Offers[0] = PROMOTION;
        if (Chosen == Pick) stored.KeepOffer({.ChapterID = PlayerData::FIRST_CHAPTER_ID, .Offers = PickOffers});
        stored.SavePick();
        game.QuitAndContinue();
        if (Chosen == Merge) {
            game.Tap(game.UnitCardAt(0));
            game.Wait(0.5f);
            game.Tap("UIPanelUnitDetail/Btn@Click");
        }
        game.Wait(0.5f + static_cast<float>(dice.Range(0, 20)) / 10);
    }

    // The screen of offers that a start shows again while the choice is still to make; null for the merge's, which
    // waits for a tap.
    const char* Offers() const {
        if (Chosen == Merge) return nullptr;
        return Chosen == Promotion ? "UIPanelBlessChoose" : "UIPanelUnitChoose";
    }

    std::string_view Button() const {
        if (Chosen == Merge) return "UIPanelUnitUpgrade/Offer0/Btn@Click";
        return Chosen == Promotion ? "UIPanelBlessChoose/Offer0/Btn@Choose" : "UIPanelUnitChoose/Offer0/Btn@Choose";
    }

    // Whether the run stands as before the choice or as after it, and neither doubles nor loses a thing.
    bool IsWholeStep(const std::vector<CardData>& cards, const std::vector<int>& spares,
                     const std::vector<int>& blessings, bool& isAfter) const {
        const auto level = [](int unitID) { return TableUnitCard::Instance().GetData(unitID)->Level; };
        switch (Chosen) {
            case Merge: {
                int pieces = static_cast<int>(spares.size());
                for (const CardData& card : cards)
                    pieces += static_cast<int>(std::ranges::count_if(card.Equipments, [](int id) { return id > 0; }));
                isAfter = cards.size() == 1;
                const bool isBefore =
                    cards.size() == 3 && spares.empty() &&
                    std::ranges::all_of(cards, [&](const CardData& card) { return card.UnitID == SQUIRE; });
                return pieces == 6 && (isBefore || (isAfter && level(cards[0].UnitID) == 2 && spares.size() == 3));
            }
            case Promotion:
                isAfter = !blessings.empty();
                return cards.size() == 1 && level(cards[0].UnitID) == (isAfter ? 2 : 1) &&
                       blessings == (isAfter ? std::vector{PROMOTION} : std::vector<int>{});
            case Pick:
                isAfter = cards.size() == 2;
                return cards.size() == 1 ? cards[0].UnitID == SQUIRE
                                         : isAfter && cards[0].UnitID == SQUIRE && cards[1].UnitID == PickOffers[0];
        }
        return false;
    }
};

// A player chooses, after reading the offers for a while, a merge of units that wear equipment, a blessing that acts
// at once or a pick, and the game is killed at a frame or a write within the choice's frames and its upload, or quits
// after them. The next start finds the run as it stood before the choice or after it, on the device and on the server
// alike, with every piece of equipment once and nothing spent without its effect.
TEST(Interruptions, AKillWithinAChoiceLeavesTheRunAWholeStepOnBothSides) {
    int before = 0, after = 0;
    ForEachSeed(SoakLength(3, 12), [&](std::uint64_t seed) {
        Dice dice(seed);
        const ChoiceAtStake choice{.Chosen = static_cast<ChoiceAtStake::Kind>(dice.Range(0, 3))};
        const bool isByFrame = !dice.OneIn(3);
        const int moment = isByFrame ? dice.Range(0, 45) : dice.Range(1, 10);
        SCOPED_TRACE(Format("choice {0}, killed at {1} {2}", static_cast<int>(choice.Chosen),
                            isByFrame ? "frame" : "write", moment));
        const TemporaryFolder folder;
        KilledPlaying([&] {
            RunDriver game({}, {.DataFolder = folder.Path(), .Seed = seed});
            choice.SetUp(game, dice);
            if (isByFrame) {
                AfterEachFrame([framesLeft = moment]() mutable {
                    if (--framesLeft < 0) Fuse::Blow();
                });
            } else {
                Fuse::WritesLeft = moment;
            }
            game.Tap(choice.Button());
            game.Wait(2);
        });
        ASSERT_FALSE(HasFailure());

        RunDriver game({}, {.DataFolder = folder.Path(), .Seed = seed + 1});
        game.WaitForHome();
        game.Tap("UIPanelChapter/Btn@Start");
        game.WaitForBattle();
        game.Wait(1);
        std::vector<int> blessings;
        for (const BlessRecord& bless : game.Run().BlessList()) blessings.push_back(bless.BlessID);
        bool isAfter = false;
        EXPECT_TRUE(choice.IsWholeStep(game.Run().CardList(), game.Run().EquipmentList(), blessings, isAfter))
            << Describe(game.Run().CardList(), game.Run().EquipmentList());
        (isAfter ? after : before) += 1;
        if (const char* offers = choice.Offers()) {
            EXPECT_EQ(game.Find(offers) == nullptr, isAfter)
                << "the offers are shown exactly while the choice is to make";
        }

        // The server holds what the device holds.
        game.Server().WithAccount(game.AccountName(), [&](const standin::Account& account) {
            const game::DbWarData& stored = account.Runs[0].Value;
            std::vector<CardData> cards;
            for (const auto& card : stored.cardlst())
                cards.push_back({.UnitID = static_cast<int>(card.unitid()),
                                 .Equipments = {card.equiplst().begin(), card.equiplst().end()}});
            std::vector<int> storedBlessings;
            for (const auto& bless : stored.blesslst()) storedBlessings.push_back(static_cast<int>(bless.id()));
            bool isServerAfter = false;
            EXPECT_TRUE(choice.IsWholeStep(cards, {stored.equip().begin(), stored.equip().end()}, storedBlessings,
                                           isServerAfter));
            EXPECT_EQ(isServerAfter, isAfter) << "the server's copy is another step";
            EXPECT_EQ(storedBlessings, blessings);
        });
    });
    std::cout << before << " starts found the run before the choice and " << after << " after it" << std::endl;
}

}  // namespace
}  // namespace threefold
