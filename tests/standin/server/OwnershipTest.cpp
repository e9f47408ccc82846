// One account's orders, identity and data are reachable only by that account.

#include "engine/storage/Database.h"
#include "standin/server/Listener.h"
#include "standin/server/ServerFixture.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

// Two guests of the back end, "a" and "b", each logged in to the game server with its token, as the game does.
class TwoPlayers : public Server {
protected:
    struct Player {
        std::string Id, Token, Device;
        std::unique_ptr<Client> Game;
    };

    TwoPlayers() {
        for (Player* player : {&a, &b}) {
            *player = Guest(player == &a ? "a-phone" : "b-phone");
            player->Game = std::make_unique<Client>(mDriver, mServer->Port());
            EXPECT_EQ(LogIn(*player->Game, player->Id, player->Token).result(), game::RR_SUCCESS);
            player->Game->Next<game::S2CUserBaseResp>();
        }
    }

    Player Guest(const std::string& device) {
        const Json data = Post("/velk/user/login", {{"user_type", 0}, {"third_uid", device}})["data"];
        return {data["user_id"], data["token"], device, nullptr};
    }

    game::S2CMsgLoginResp LogIn(Client& client, const std::string& account, const std::string& token) {
        client.Send<game::C2SMsgLoginReq>(Format("account: '{0}' verification: '{1}'", account, token));
        return client.Next<game::S2CMsgLoginResp>();
    }

    // The profile that a fresh connection logs in to, or nothing when the login is refused.
    std::optional<game::S2CUserBaseResp> ProfileOf(const std::string& account, const std::string& token) {
        Client client(mDriver, mServer->Port());
        if (LogIn(client, account, token).result() != game::RR_SUCCESS) return std::nullopt;
        return client.Next<game::S2CUserBaseResp>();
    }

    game::S2CShopBuy Claim(Player& player, const std::string& fields) {
        player.Game->Send<game::C2SShopBuy>(fields);
        return player.Game->Next<game::S2CShopBuy>();
    }

    // As the SDK reports it: its base parameters name the user that the device is signed in as, and the report carries
    // that user's token, which an older SDK did not send.
    Json Pay(const Player& player, const std::string& orderId, const std::string& token = "") {
        return Post("/velk/report/iap", {{"order_id", orderId},
                                         {"product_id", "p.one"},
                                         {"purchase_token", TokenOf(orderId, "p.one")},
                                         {"user_id", player.Id},
                                         {"token", token}});
    }

    Json Bind(const std::string& userId, const std::string& token, const std::string& identity,
              const std::string& device, int force = 0, const std::string& orderIds = "") {
        return Post("/velk/user/bind", {{"user_type", 9},
                                        {"third_uid", identity},
                                        {"user_id", userId},
                                        {"token", token},
                                        {"device_id", device},
                                        {"is_force", force},
                                        {"order_ids", orderIds}});
    }

    // Each player's game logs in again, as after a restart of the server.
    void LogInAgain() {
        for (Player* player : {&a, &b}) {
            player->Game = std::make_unique<Client>(mDriver, mServer->Port());
            LogIn(*player->Game, player->Id, player->Token);
            player->Game->Next<game::S2CUserBaseResp>();
        }
    }

    Json Delete(const std::string& userId, const std::string& token) {
        return Post("/velk/user/delete", {{"user_id", userId}, {"token", token}});
    }

    Player a, b;
};

TEST_F(TwoPlayers, DeliversAPaidOrderOnlyToTheAccountThatReportedItOnce) {
    ASSERT_EQ(Pay(a, "GPA.A")["code"], 0);
    EXPECT_EQ(Post("/velk/report/iap", {{"order_id", "GPA.A"},
                                        {"product_id", "p.one"},
                                        {"purchase_token", TokenOf("GPA.A", "p.one")},
                                        {"user_id", b.Id}})["code"],
              430)
        << "a second report keeps the first reporter";
    Restart();
    LogInAgain();
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.A'"), Has("Result: 1 itemLst: []"));
    EXPECT_THAT(Claim(a, "ID: 1 OrderId: 'GPA.A'"), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_THAT(Claim(a, "ID: 1 OrderId: 'GPA.A'"), Has("Result: 0 itemLst: []")) << "the same order again";
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.A'"), Has("Result: 1 itemLst: []"));
    EXPECT_EQ(ProfileOf(a.Id, a.Token)->gold(), 300);
    EXPECT_EQ(ProfileOf(b.Id, b.Token)->gold(), 0);
}

// Only the paid claim that an order pays spends its id: neither free goods nor a refusal do.
TEST_F(TwoPlayers, SpendsAnOrderIdOnlyByThePaidClaimThatItPays) {
    ASSERT_EQ(Pay(a, "GPA.A")["code"], 0);
    EXPECT_THAT(Claim(b, "ID: 2 OrderId: 'GPA.A'"), Has("Result: 0 itemLst: [101, 100]")) << "free goods";
    EXPECT_THAT(Claim(b, "ID: 2 OrderId: 'GPA.A'"), Has("Result: 0 itemLst: []")) << "the same claim again";
    EXPECT_THAT(Claim(b, "ID: 2 OrderId: 'GPA.U'"), Has("Result: 1 itemLst: []")) << "once a day";
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.U'"), Has("Result: 1 itemLst: []")) << "not paid yet";
    EXPECT_THAT(Claim(a, "ID: 1 OrderId: 'GPA.U'"), Has("Result: 1 itemLst: []")) << "not paid yet";

    ASSERT_EQ(Pay(a, "GPA.U")["code"], 0);
    EXPECT_THAT(Claim(a, "ID: 1 OrderId: 'GPA.A'"), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_THAT(Claim(a, "ID: 1 OrderId: 'GPA.U'"), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_EQ(ProfileOf(a.Id, a.Token)->gold(), 600);
    EXPECT_EQ(ProfileOf(b.Id, b.Token)->gold(), 100);
}

// On A's device the holder of A's token links B's identity and chooses B's account, which the device goes on with. The
// orders that the bind names go with it, whether the back end verified them before, or the report on its way comes
// after: B is paid each once and A none. A's order that the bind does not name, and B's own that it does, stay whose
// they were.
TEST_F(TwoPlayers, MovesTheOrdersThatABindsChoiceNamesToTheAccountChosen) {
    ASSERT_EQ(Pay(a, "GPA.A")["code"], 0);
    ASSERT_EQ(Pay(a, "GPA.K")["code"], 0);
    ASSERT_EQ(Pay(b, "GPA.B")["code"], 0);
    ASSERT_EQ(Bind(b.Id, b.Token, "b-player", b.Device)["code"], 0);
    ASSERT_EQ(Bind(b.Id, a.Token, "b-player", a.Device, 1, "GPA.A,GPA.L,GPA.B")["code"], 0);
    const Json late = Pay(a, "GPA.L");
    EXPECT_EQ(late["code"], 0);
    EXPECT_EQ(late["data"].value("user_id", ""), b.Id) << "the answer says whose it is";
    EXPECT_EQ(Pay(a, "GPA.A")["data"].value("user_id", ""), b.Id);

    Restart();
    LogInAgain();
    for (const char* order : {"GPA.A", "GPA.L", "GPA.B"}) {
        SCOPED_TRACE(order);
        EXPECT_THAT(Claim(a, Format("ID: 1 OrderId: '{0}'", order)), Has("Result: 1 itemLst: []"));
        EXPECT_THAT(Claim(b, Format("ID: 1 OrderId: '{0}'", order)), Has("Result: 0 itemLst: [101, 300]"));
    }
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.K'"), Has("Result: 1 itemLst: []"));
    EXPECT_THAT(Claim(a, "ID: 1 OrderId: 'GPA.K'"), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_EQ(ProfileOf(a.Id, a.Token)->gold(), 300);
    EXPECT_EQ(ProfileOf(b.Id, b.Token)->gold(), 900);
}

// A report naming a user that the back end has deleted verifies nothing; the device reports the order again for the
// user that it goes on as.
TEST_F(TwoPlayers, VerifiesNoReportForAUserThatIsGone) {
    ASSERT_EQ(Delete(a.Id, a.Token)["code"], 0);
    EXPECT_EQ(Pay(a, "GPA.D")["code"], 404);
    const Json report = Pay(b, "GPA.D");
    EXPECT_EQ(report["code"], 0);
    EXPECT_EQ(report["data"].value("user_id", ""), b.Id);
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.D'"), Has("Result: 0 itemLst: [101, 300]"));
}

// How the device of a buyer that its other device deleted reports the order again, once the back end has said that
// the buyer is gone: for the user that the device goes on as, with that user's token, or as the SDK of the version
// before did, with the fields that it sent and no token.
class TwoPlayersTakingOver : public TwoPlayers, public testing::WithParamInterface<bool> {
protected:
    bool IsOlderSdk() const { return GetParam(); }

    Json Report(const Player& player, const std::string& orderId) {
        return IsOlderSdk() ? OlderReport(player.Id, orderId) : Pay(player, orderId, player.Token);
    }

    // The order's fields and the base parameters, whose user is the buyer or, after a 404, the user signed in.
    Json OlderReport(const std::string& userId, const std::string& orderId) {
        return Post("/velk/report/iap", {{"price", "0.99"},
                                         {"product_id", "p.one"},
                                         {"iap_name", "Stones"},
                                         {"purchase_token", TokenOf(orderId, "p.one")},
                                         {"order_id", orderId},
                                         {"currency", "USD"},
                                         {"payment_method", "google"},
                                         {"product_type", "Consumable"},
                                         {"mGameExtraParam", ""},
                                         {"sdk_version", "2.3.2"},
                                         {"package_name", "threefold"},
                                         {"platform", "android"},
                                         {"platform_os", "android"},
                                         {"channel", "googleplay"},
                                         {"device_type", "Android"},
                                         {"platform_channel", "gp"},
                                         {"app_version", "1.0"},
                                         {"app_version_code", ""},
                                         {"language", "ZH"},
                                         {"ip", ""},
                                         {"device_id", "a-phone"},
                                         {"gaid", "a-phone"},
                                         {"user_id", userId},
                                         {"user_type", 0},
                                         {"ss_account_id", userId}});
    }
};

// The back end verified A's order, whose answer A's device lost, before A's other device deleted A; the device goes on
// as B and reports the order again, which takes it once. An order that A claimed before the deletion stays claimed,
// and neither a report naming B with a token not B's, nor one naming nobody, A or an id never given, nor anyone's once
// B has it takes the order.
TEST_P(TwoPlayersTakingOver, GivesAnUnclaimedOrderOfADeletedUserToTheUserThatTheBuyersDeviceGoesOnAs) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    LogInAgain();
    ASSERT_EQ(Report(a, "GPA.LOST")["code"], 0);
    ASSERT_EQ(Report(a, "GPA.CLAIMED")["code"], 0);
    ASSERT_THAT(Claim(a, "ID: 1 OrderId: 'GPA.CLAIMED'"), Has("Result: 0 itemLst: [101, 300]"));
    ASSERT_EQ(Delete(a.Id, a.Token)["code"], 0);
    const auto logInB = [this] {
        b.Game = std::make_unique<Client>(mDriver, mServer->Port());
        ASSERT_EQ(LogIn(*b.Game, b.Id, b.Token).result(), game::RR_SUCCESS);
        b.Game->Next<game::S2CUserBaseResp>();
    };
    Restart();
    logInB();
    EXPECT_EQ(Report(a, "GPA.LOST")["code"], 404) << "the buyer is gone";
    EXPECT_EQ(Report({std::string(32, 'e'), "", "", nullptr}, "GPA.LOST")["code"], 404) << "an id never given";
    for (const auto& [user, token] : {std::pair{b.Id, std::string("made up")}, std::pair{b.Id, a.Token},
                                      std::pair{b.Id, b.Token + "0"}, std::pair{std::string(), std::string()}}) {
        const Json refused = Pay({user, "", "", nullptr}, "GPA.LOST", token);
        EXPECT_EQ(refused["code"], 430) << user << " " << token;
        EXPECT_EQ(refused["data"].value("user_id", ""), a.Id) << "not B's without B's token";
    }
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.LOST'"), Has("Result: 1 itemLst: []"));
    const Json claimed = Report(b, "GPA.CLAIMED");
    EXPECT_EQ(claimed["code"], 430);
    EXPECT_EQ(claimed["data"].value("user_id", ""), a.Id) << "claimed before the deletion, and never paid again";

    isFull = true;
    ExpectError("server.db could not be written");
    EXPECT_EQ(Report(b, "GPA.LOST")["code"], 500);
    isFull = false;
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.LOST'"), Has("Result: 1 itemLst: []")) << "not B's while unwritten";
    Restart();
    logInB();
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.LOST'"), Has("Result: 1 itemLst: []")) << "nor after a restart";
    const Json taken = Report(b, "GPA.LOST");
    EXPECT_EQ(taken["code"], 0) << "answered as a first report";
    EXPECT_EQ(taken["data"].value("user_id", ""), b.Id);
    Restart();
    logInB();
    const Player c = Guest("c-phone");
    EXPECT_EQ(Report(c, "GPA.LOST")["data"].value("user_id", ""), b.Id) << "once";
    const Json again = Report(b, "GPA.LOST");
    EXPECT_EQ(again["code"], 430) << "a report whose answer was lost again";
    EXPECT_EQ(again["data"].value("user_id", ""), b.Id);
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.CLAIMED'"), Has("Result: 1 itemLst: []"));
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.LOST'"), Has("Result: 0 itemLst: [101, 300]"));
    EXPECT_THAT(Claim(b, "ID: 1 OrderId: 'GPA.LOST'"), Has("Result: 0 itemLst: []"));
    EXPECT_EQ(ProfileOf(b.Id, b.Token)->gold(), 300);
    mAda.reset();
    a.Game.reset();
    b.Game.reset();
    mServer.reset();
}

INSTANTIATE_TEST_SUITE_P(ByTheReportsForm, TwoPlayersTakingOver, testing::Bool(),
                         [](const auto& info) { return info.param ? "AsTheOlderSdkSentIt" : "WithTheUsersToken"; });

TEST_F(TwoPlayers, BindsAndDeletesOnlyForTheHolderOfTheUsersToken) {
    ASSERT_EQ(Bind(a.Id, a.Token, "a-player", a.Device)["code"], 0);
    for (const std::string& token : {b.Token, std::string(), std::string("made up")}) {
        SCOPED_TRACE(token);
        for (const int force : {0, 1}) {
            const Json refused = Bind(a.Id, token, "b-player", b.Device, force);
            EXPECT_NE(refused["code"], 0);
            EXPECT_EQ(refused["data"], Json::object()) << "no token and no user id";
        }
        EXPECT_NE(Delete(a.Id, token)["code"], 0);
    }
    // B binds its own account, naming A's device: A's device still signs in as A.
    EXPECT_EQ(Bind(b.Id, b.Token, "b-player", a.Device, 1)["data"]["user_id"], b.Id);
    EXPECT_EQ(Post("/velk/user/login", {{"user_type", 0}, {"third_uid", a.Device}})["data"]["user_id"], a.Id);
    EXPECT_EQ(Post("/velk/user/login", {{"user_type", 9}, {"third_uid", "a-player"}})["data"]["user_id"], a.Id);
    EXPECT_EQ(Post("/velk/user/login", {{"user_type", 9}, {"third_uid", "b-player"}})["data"]["user_id"], b.Id);
    EXPECT_TRUE(ProfileOf(a.Id, a.Token));
}

// A login without any token comes from a game too old to send one, which is told to update.
TEST_F(TwoPlayers, TakesALoginNamingAnAccountThatShowedItsTokenOnlyWithThatToken) {
    const Player deleted = Guest("deleted phone");
    ASSERT_EQ(Delete(deleted.Id, deleted.Token)["code"], 0);
    std::string upper = a.Token;
    for (char& digit : upper) digit = static_cast<char>(std::toupper(digit));
    const struct {
        std::string Token;
        game::LoginRetResp Answer;
    } refused[]{{"", game::RR_CLIENT_VER_LOW},          {b.Token, game::RR_VERIFICATION},
                {"made up", game::RR_VERIFICATION},     {a.Token.substr(1), game::RR_VERIFICATION},
                {a.Token + "0", game::RR_VERIFICATION}, {upper, game::RR_VERIFICATION},
                {deleted.Token, game::RR_VERIFICATION}};
    for (const bool restarts : {false, true}) {
        if (restarts) {
            Restart();
            a.Game = std::make_unique<Client>(mDriver, mServer->Port());
            ASSERT_EQ(LogIn(*a.Game, a.Id, a.Token).result(), game::RR_SUCCESS);
            a.Game->Next<game::S2CUserBaseResp>();
        }
        Client intruder(mDriver, mServer->Port());
        for (const auto& [token, answer] : refused) {
            EXPECT_EQ(LogIn(intruder, a.Id, token).result(), answer) << token << (restarts ? " after a restart" : "");
        }
        // A's own session goes on.
        a.Game->Send<game::C2SShopInfo>();
        EXPECT_NO_THROW(a.Game->Next<game::S2CShopInfo>());
    }
    Client intruder(mDriver, mServer->Port());
    EXPECT_EQ(LogIn(intruder, "nobody", b.Token).result(), game::RR_VERIFICATION) << "another user's token";

    // An older game sends no token: it logs in by name until its account has shown one.
    const Player older = Guest("older phone");
    EXPECT_TRUE(ProfileOf(older.Id, ""));
    EXPECT_TRUE(ProfileOf(older.Id, older.Token));
    EXPECT_FALSE(ProfileOf(older.Id, ""));
    Restart();
    EXPECT_FALSE(ProfileOf(older.Id, ""));
    EXPECT_TRUE(ProfileOf(older.Id, older.Token));
}

// An account that an older server stored knows nothing of tokens, and logs in by name.
TEST_F(TwoPlayers, LogsInByNameAnAccountStoredBeforeTokensWereShown) {
    mServer->WithAccount("kept", [](Account& account) { account.Profile->set_gold(5); });
    mAda.reset();
    a.Game.reset();
    b.Game.reset();
    mServer.reset();
    {
        Database store(mFolder.Path() / "server.db");
        Json account = Json::parse(store.Get("account/kept").value());
        ASSERT_EQ(account.erase("HasShownToken"), 1u);
        ASSERT_TRUE(store.Set("account/kept", account.dump()));
    }
    Restart();
    EXPECT_EQ(ProfileOf("kept", "")->gold(), 5);
}

TEST_F(TwoPlayers, DeletingAnAccountRemovesItsGameDataInOneStepWithIt) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    mServer->WithAccount(a.Id, [](Account& account) { account.Profile->set_gold(777); });
    const std::uint32_t uid = ProfileOf(a.Id, a.Token)->uid();

    isFull = true;
    ExpectError("server.db could not be written");
    EXPECT_EQ(PostRaw("/velk/user/delete", Seal({{"user_id", a.Id}, {"token", a.Token}})).Status, HttpReply::FAULT);
    isFull = false;
    EXPECT_EQ(ProfileOf(a.Id, a.Token)->gold(), 777) << "neither happened";
    EXPECT_EQ(Post("/velk/user/login", {{"user_type", 0}, {"third_uid", a.Device}})["data"]["user_id"], a.Id);

    {
        // The session of a device that was not told ends at its next request, rather than leave it waiting for an
        // answer.
        Client elsewhere(mDriver, mServer->Port());
        ASSERT_EQ(LogIn(elsewhere, a.Id, a.Token).result(), game::RR_SUCCESS);
        elsewhere.Next<game::S2CUserBaseResp>();
        EXPECT_EQ(Delete(a.Id, a.Token)["code"], 0);
        elsewhere.Send<game::C2SShopBuy>("ID: 2");
        EXPECT_TRUE(elsewhere.ClosesBeforeAnAnswer());
    }
    for (const bool restarts : {false, true}) {
        if (restarts) Restart();
        EXPECT_FALSE(ProfileOf(a.Id, a.Token)) << "the back end knows the token no more";
        EXPECT_FALSE(ProfileOf(a.Id, "")) << "nor does an older game's login make an account of the id";
        const Player next = Guest(restarts ? "third phone" : "second phone");
        const auto fresh = ProfileOf(next.Id, next.Token);
        EXPECT_EQ(fresh->gold(), 0);
        EXPECT_GT(fresh->uid(), uid);
        EXPECT_NE(fresh->uid(), ProfileOf(b.Id, b.Token)->uid());
    }
    EXPECT_NE(Post("/velk/user/login", {{"user_type", 0}, {"third_uid", a.Device}})["data"]["user_id"], a.Id);
    mAda.reset();
    a.Game.reset();
    b.Game.reset();
    mServer.reset();
}

// The deletion keeps the orders verified for the user, and the id opens no account that they would pay.
TEST_F(TwoPlayers, ADeletedUsersIdOpensNothingAndIsPaidNothing) {
    ASSERT_EQ(Pay(a, "GPA.BEFORE")["code"], 0);
    ASSERT_EQ(Delete(a.Id, a.Token)["code"], 0);
    for (const bool restarts : {false, true}) {
        if (restarts) Restart();
        EXPECT_EQ(Pay(a, "GPA.AFTER")["code"], 404) << "not verified for a deleted user";
        const Player never{std::string(32, 'f'), "", "", nullptr};
        EXPECT_EQ(Pay(never, "GPA.NEVER")["code"], 404) << "nor for one that the back end never had";
        Client older(mDriver, mServer->Port());
        EXPECT_EQ(LogIn(older, a.Id, "").result(), game::RR_CLIENT_VER_LOW);
        Client updated(mDriver, mServer->Port());
        EXPECT_EQ(LogIn(updated, a.Id, a.Token).result(), game::RR_NO_ROLE) << "the game says that it was deleted";
        EXPECT_EQ(LogIn(updated, never.Id, "").result(), game::RR_SUCCESS)
            << "a name that the back end never gave is an older game's as any other, and kept across a restart";
        EXPECT_THROW(mServer->WithAccount(a.Id, [](Account&) {}), std::runtime_error) << "made by nothing";
    }
    // The order reported after the deletion is not on record, for anyone.
    EXPECT_EQ(Pay(b, "GPA.AFTER")["code"], 0);
    mAda.reset();
    a.Game.reset();
    b.Game.reset();
    mServer.reset();
    Database store(mFolder.Path() / "server.db");
    EXPECT_FALSE(store.Has("account/" + a.Id));
}

// The version before this one deleted only the back end's records of a user, and kept its game account. After the
// update it is read as deleted: no login, no ranking place, no lookup entry, and its game uid is not given again, also
// once its record has gone from the store.
TEST_F(TwoPlayers, ReadsAnAccountThatAnOlderDeletionLeftBehindAsDeleted) {
    mServer->WithAccount(a.Id, [](Account& account) {
        account.Profile->set_gold(777);
        account.Profile->set_chapter(9001);
        account.Profile->set_level(3);
        account.Profile->set_nickname("left behind");
    });
    const std::uint32_t uid = ProfileOf(a.Id, a.Token)->uid();
    mAda.reset();
    a.Game.reset();
    b.Game.reset();
    mServer.reset();
    {
        Database store(mFolder.Path() / "server.db");
        // The fields that the older version did not write.
        for (const Player* player : {&a, &b}) {
            Json text = Json::parse(store.Get("account/" + player->Id).value());
            for (const char* field : {"GuideGifts", "HasShownToken"}) text.erase(field);
            for (Json& record : text["RunRecords"]) {
                for (const char* field : {"LevelsWon", "StartedBy"}) record.erase(field);
                record["Settled"].erase("LevelsWon");
            }
            ASSERT_TRUE(store.Set("account/" + player->Id, text.dump()));
        }
        ASSERT_TRUE(store.Erase("sdk/user/" + a.Id));
        ASSERT_TRUE(store.Erase("sdk/identity/0/" + a.Device));
        ASSERT_FALSE(store.Has("last deleted user id"));
        ASSERT_TRUE(store.Erase("deletions-recorded"));
    }
    const auto lookup = [&](const std::string& account) {
        return Json::parse(
            Fetch(mDriver,
                  {.Url = mServer->Url() + "/get_svr_lst", .Method = "POST", .Body = Json{{"Acc", account}}.dump()})
                .Body)["data"]["serverIds"];
    };
    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        Restart();
        EXPECT_FALSE(ProfileOf(a.Id, "")) << "its 777 diamonds";
        EXPECT_EQ(lookup(a.Id), Json::array());
        b.Game = std::make_unique<Client>(mDriver, mServer->Port());
        ASSERT_EQ(LogIn(*b.Game, b.Id, b.Token).result(), game::RR_SUCCESS);
        b.Game->Next<game::S2CUserBaseResp>();
        b.Game->Send<game::C2SRankInfo>("typ: 0");
        const std::string ranking = b.Game->Next<game::S2CRankInfo>().ShortDebugString();
        EXPECT_EQ(ranking.find("left behind"), ranking.npos) << ranking;
        const Player next = Guest(Format("phone {0}", start));
        EXPECT_GT(ProfileOf(next.Id, next.Token)->uid(), uid);
    }
    mAda.reset();
    b.Game.reset();
    mServer.reset();
    EXPECT_FALSE(Database(mFolder.Path() / "server.db").Has("account/" + a.Id)) << "gone with the first change";
}

}  // namespace
}  // namespace threefold::standin
