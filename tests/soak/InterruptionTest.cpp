#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "data/PlayerData.h"
#include "data/tables/EconomyTables.h"
#include "engine/storage/Database.h"
#include "net/wire/MsgID.h"
#include "soak/Monkey.h"
#include "standin/device/Device.h"
#include "standin/server/Account.h"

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

    // Waits out the back end's retries, and closes the reward popups between which the orders are sent.
    void ExpectAllSettled(standin::StandInServer& server) {
        SCOPED_TRACE(Player.Story());
        for (int round = 0; round < 3; ++round) {
            ASSERT_TRUE(Player.GoHome());
            if (Paid() != Granted(server)) Player.Idle(31);
        }
        ASSERT_TRUE(Player.GoHome());
        EXPECT_EQ(Granted(server), Paid());
        ExpectAgreement(server);
    }

    std::size_t Payments() const { return mReceipts.All().size(); }

    GameDriver Game;
    Monkey Player;

private:
    using Orders = std::map<std::string, int>;  // by product

    static std::vector<std::string> Overrides(const standin::StandInServer* server) {
        if (!server) return {"DeviceSettings.AdSeconds=1"};
        return {"DeviceSettings.AdSeconds=1", "GameSettings.FormalServerUrl=" + server->Url(),
                "SDKSettings.BaseUrl=" + server->Url()};
    }

    // The store keeps a receipt open for at least a frame, also across a kill, so none is missed.
    void Watch() {
        AfterEachFrame([this] {
            for (const auto& [key, receipt] : Singleton<standin::Device>().Storage().All())
                if (key.starts_with(OPEN_RECEIPTS)) mReceipts.Set(receipt, key.substr(OPEN_RECEIPTS.size()));
            mServe();
        });
    }

    Orders Paid() const {
        Orders orders;
        for (const auto& [receipt, product] : mReceipts.All()) ++orders[product];
        return orders;
    }

    Orders Granted(standin::StandInServer& server) const {
        Orders orders;
        server.WithAccount(Game.AccountName(), [&](const standin::Account& account) {
            for (const auto& [goodsID, purchase] : account.Purchases) {
                const std::string& product = TableMall::Instance().GetData(goodsID)->ProductID;
                if (!product.empty()) orders[product] = purchase.Count;
            }
        });
        return orders;
    }

    Database mReceipts;
    std::function<void()> mServe;
    Dice mDice;
};

TEST(Interruptions, CutConnectionsLoseNothing) {
    constexpr std::uint32_t REQUESTS[] = {MsgID::C2SMsgLoginReq, MsgID::C2SShopReadyOrder, MsgID::C2SShopBuy,
                                          MsgID::C2SWarBuy,      MsgID::C2SWarCnt,         MsgID::C2SWarCoin,
                                          MsgID::C2SWarCompose,  MsgID::C2SWarSetMapLvl,   MsgID::C2SWarWear,
                                          MsgID::C2SSignSet,     MsgID::C2SMailGetAll,     MsgID::C2SWarGet};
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
                    if (dice.OneIn(4)) game.Server().FailPaths("/velk/report");
                    game.Step(dice.Range(0, 15));
                } else {
                    customer.Play(dice.Range(1, 40));
                }
                dice.OneIn(2) ? game.Server().CutConnections() : game.Server().LoseAnswerTo(dice.Among(REQUESTS));
                customer.Play(dice.Range(0, 4));
                game.Server().FailPaths("");
            }
            customer.ExpectAllSettled(game.Server());
        }
        payments += customer.Payments();
    });
    std::cout << payments << " orders were paid" << std::endl;
    EXPECT_GT(payments, 0);
}

enum class ServerPlace { InTheGame, Apart };

class Kills : public testing::TestWithParam<ServerPlace> {
protected:
    // Plays in another process until that is killed. A server apart answers in step with its frames.
    void PlayUntilKilled(const std::filesystem::path& folder, std::uint64_t seed) {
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
            // It will not live to remove its temporary folders.
            setenv("TMPDIR", folder.c_str(), 1);
            EXPECT_NO_THROW(LiveAndDie(folder, seed, [&] {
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
        if (GetParam() == ServerPlace::Apart) {
            const std::filesystem::path state = std::exchange(apart.DataFolder, folder.Path() / "apart");
            std::filesystem::rename(state, apart.DataFolder);
            mServer = std::make_unique<standin::StandInServer>(apart, content);
        }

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

INSTANTIATE_TEST_SUITE_P(Interruptions, Kills, testing::Values(ServerPlace::InTheGame, ServerPlace::Apart),
                         [](const auto& info) { return info.index == 0 ? "ServerInTheGame" : "ServerApart"; });

}  // namespace
}  // namespace threefold
