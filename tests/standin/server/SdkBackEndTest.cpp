#include "engine/crypto/Crypto.h"
#include "standin/server/Listener.h"
#include "standin/server/ServerFixture.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

class BackEnd : public Server {
protected:
    Json Login(int type, const char* uid) {
        return Post("/velk/user/login", {{"user_type", type}, {"third_uid", uid}})["data"];
    }

    // As the holder of a guest's token binds "player" to an account.
    Json Bind(const Json& holder, const Json& user, const char* device, int force) {
        return Post("/velk/user/bind", {{"user_type", 9},
                                        {"third_uid", "player"},
                                        {"user_id", user},
                                        {"token", holder["token"]},
                                        {"device_id", device},
                                        {"is_force", force}})["data"];
    }
};

TEST_F(BackEnd, KeepsAGuestUntilItIsDeleted) {
    Json guest = Login(0, "phone");
    EXPECT_EQ(guest["first_login"], 1);
    Restart();
    guest["first_login"] = 0;
    EXPECT_EQ(Login(0, "phone"), guest);

    const Json deletion{{"user_id", guest["user_id"]}, {"token", guest["token"]}};
    EXPECT_EQ(Post("/velk/user/delete", deletion)["code"], 0);
    EXPECT_NE(Post("/velk/user/delete", deletion)["code"], 0);
    EXPECT_NE(Login(0, "phone")["user_id"], guest["user_id"]);
}

TEST_F(BackEnd, ReportsABindConflictAndFollowsThePlayersChoice) {
    const Json phone = Login(0, "phone"), tablet = Login(0, "tablet");
    const Json first = phone["user_id"], second = tablet["user_id"];
    EXPECT_EQ(Bind(phone, first, "phone", 0)["user_id"], first);
    EXPECT_EQ(Login(9, "player")["user_id"], first);
    EXPECT_EQ(Login(0, "phone")["user_type"], 9);

    // On the tablet, the player keeps the tablet's account.
    EXPECT_EQ(Bind(tablet, second, "tablet", 0)["user_ids"], Json::array({second, first}));
    EXPECT_EQ(Login(9, "player")["user_id"], first);
    Bind(tablet, second, "tablet", 1);
    EXPECT_EQ(Login(9, "player")["user_id"], second);
    EXPECT_EQ(Login(0, "phone")["user_type"], 0);

    // On the phone, the player chooses the account that "player" has now, and the phone follows.
    EXPECT_EQ(Bind(phone, first, "phone", 0)["user_ids"], Json::array({first, second}));
    EXPECT_EQ(Bind(phone, second, "phone", 1)["token"], tablet["token"]);
    EXPECT_EQ(Login(0, "phone")["user_id"], second);
}

// A request whose change the disk refuses is answered as a fault and changes nothing, so that it is taken when it comes
// again. A report of an order makes its one write outside the request's transaction; it has a test of its own below.
TEST_F(BackEnd, AnswersARequestThatTheDiskRefusedAsAFaultAndTakesItWhenItComesAgain) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    isFull = true;
    ExpectError("server.db could not be written");
    EXPECT_EQ(PostRaw("/velk/user/login", Seal({{"user_type", 0}, {"third_uid", "phone"}})).Status, HttpReply::FAULT);
    isFull = false;
    const Json guest = Login(0, "phone");
    EXPECT_EQ(guest["first_login"], 1);
    Restart();
    EXPECT_EQ(Login(0, "phone")["user_id"], guest["user_id"]);
    // Its files close before the watch ends.
    mAda.reset();
    mServer.reset();
}

// A server that starts on a disk that will not open its store answers each request as a fault, and opens the store at
// the first request once the disk takes writes: it knows its guests and its players as they were.
TEST_F(BackEnd, OpensItsStoreAtARequestOnceTheDiskTakesWritesAndKnowsWhatItHeld) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.RefusesOpening = [&](const std::string& name) { return isFull && name.starts_with("server.db"); };
    Restart();
    const Json guest = Login(0, "phone");
    Give({{101, 5001}});
    const int gold = Profile().gold();
    mAda.reset();
    mServer.reset();

    isFull = true;
    ExpectError("server.db cannot be opened");
    mServer.emplace(ServerOptions{.DataFolder = mFolder.Path(), .Now = [this] { return mNow.load(); }, .Seed = 1},
                    SmallWorld());
    EXPECT_EQ(PostRaw("/velk/user/login", Seal({{"user_type", 0}, {"third_uid", "phone"}})).Status, HttpReply::FAULT);
    isFull = false;
    EXPECT_EQ(Login(0, "phone")["user_id"], guest["user_id"]);
    mAda.emplace(mDriver, mServer->Port());
    EXPECT_EQ(Profile().gold(), gold);
    mAda.reset();
    mServer.reset();
}

TEST_F(BackEnd, AcceptsAnOrderOnceThenSaysThatItExistsAndMasksWords) {
    const std::string orderId(9000, '1');
    const Json order{{"order_id", orderId}, {"product_id", "p.one"}, {"purchase_token", TokenOf(orderId, "p.one")}};
    const auto answer = [&](const char* path) {
        const Json reply = Post(path, order);
        return Format("{0} {1}", reply["code"].get<int>(), reply["data"].dump());
    };
    const std::string data = R"({"environment":"sandbox","illegal_order":0,"illegal_msg":""})";
    EXPECT_EQ(answer("/velk/report/iap"), "0 " + data);
    Restart();
    EXPECT_EQ(answer("/velk/report/iap"), "430 " + data);
    EXPECT_EQ(answer("/velk/report/iap"), "430 " + data);
    // A subscription's check is not a report, and is accepted each time.
    EXPECT_EQ(answer("/velk/iap/check-order"), "0 " + data);
    // An incomplete receipt is refused each time, and does not take up its order id.
    for (int tries = 0; tries < 2; ++tries) {
        const Json refused = Post("/velk/report/iap", {{"order_id", "2"}});
        EXPECT_EQ(refused["code"], 0);
        EXPECT_EQ(refused["data"]["illegal_order"], 1);
    }
    EXPECT_EQ(Pay("2", "p.one")["code"], 0);

    EXPECT_EQ(Post("/obq/user/censor-text", {{"text", "IdIot 笨蛋, idiot"}})["data"].dump(),
              R"({"has_sensitive":true,"content":"***** **, *****"})");
    EXPECT_EQ(Post("/obq/user/censor-text", {{"text", "Hello"}})["data"]["has_sensitive"], false);
}

TEST_F(BackEnd, VerifiesOnlyAReceiptThatTheStoreIssuedForItsOrderAndProduct) {
    const struct {
        const char* name;
        std::string token;
    } forgeries[]{{"made up", "GPA.NEVER-PAID-1"},
                  {"under another key", TokenOf("GPA.1", "p.one", "another key")},
                  {"of another product", TokenOf("GPA.1", "p.card")},
                  {"of another order", TokenOf("GPA.2", "p.one")}};
    for (const auto& forgery : forgeries) {
        for (const char* path : {"/velk/report/iap", "/velk/iap/check-order"}) {
            const Json reply =
                Post(path, {{"order_id", "GPA.1"}, {"product_id", "p.one"}, {"purchase_token", forgery.token}});
            EXPECT_EQ(reply["code"], 0) << forgery.name;
            EXPECT_EQ(reply["data"]["illegal_order"], 1) << forgery.name;
            EXPECT_EQ(reply["data"]["illegal_msg"], "the store did not issue the receipt") << forgery.name;
        }
    }
    // None of them took up the order id.
    EXPECT_EQ(Pay("GPA.1", "p.one")["code"], 0);
}

// The client makes its claim only after the answer, so the answer waits until the record would outlast a restart.
TEST_F(BackEnd, VerifiesAnOrderOnlyOnceItsRecordHasBeenWritten) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    isFull = true;
    ExpectError("could not be written");
    EXPECT_EQ(Pay("GPA.1", "p.one")["code"], 500);
    isFull = false;
    EXPECT_EQ(Pay("GPA.1", "p.one")["code"], 430) << "kept for this run, and written now";
    Restart();
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'GPA.1'"), Has("Result: 0 itemLst: [101, 300]"));
    mAda.reset();
    mServer.reset();
}

TEST_F(BackEnd, RefusesWhatIsNotEncipheredOrNotSigned) {
    for (const char* junk : {"", "zz", "0123456789abcdef"}) EXPECT_EQ(PostRaw("/velk/user/login", junk).Status, 400);
    EXPECT_EQ(Post("/velk/user/login", {{"third_uid", "phone"}}, "wrong salt")["code"], 401);
}

}  // namespace
}  // namespace threefold::standin
