#include "engine/crypto/Crypto.h"
#include "standin/server/Listener.h"
#include "standin/server/ServerFixture.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

class BackEnd : public Server {
protected:
    HttpResponse PostRaw(const std::string& path, const std::string& params) {
        return Fetch(mDriver, {.Url = mServer->Url() + path, .Method = "POST", .Headers = {{"params", params}}});
    }

    static std::string Seal(Json params, const std::string& salt = "salt") {
        params["ts"] = "5";
        params["sign"] =
            crypto::Md5Hex(salt + "platform=packagename=channel=appversion=appversioncode=language=ip=ts=5");
        return crypto::ToHex(crypto::XxteaEncrypt(params.dump(), "key"));
    }

    Json Post(const std::string& path, Json params, const std::string& salt = "salt") {
        const auto response = PostRaw(path, Seal(std::move(params), salt));
        return Json::parse(crypto::XxteaDecrypt(crypto::FromHex(response.Body).value(), "key").value());
    }

    Json Login(int type, const char* uid) {
        return Post("/velk/user/login", {{"user_type", type}, {"third_uid", uid}})["data"];
    }

    Json Bind(const Json& user, const char* device, int force) {
        return Post("/velk/user/bind", {{"user_type", 9},
                                        {"third_uid", "player"},
                                        {"user_id", user},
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

    EXPECT_EQ(Post("/velk/user/delete", {{"user_id", guest["user_id"]}})["code"], 0);
    EXPECT_NE(Post("/velk/user/delete", {{"user_id", guest["user_id"]}})["code"], 0);
    EXPECT_NE(Login(0, "phone")["user_id"], guest["user_id"]);
}

TEST_F(BackEnd, ReportsABindConflictAndFollowsThePlayersChoice) {
    const Json first = Login(0, "phone")["user_id"], second = Login(0, "tablet")["user_id"];
    EXPECT_EQ(Bind(first, "phone", 0)["user_id"], first);
    EXPECT_EQ(Login(9, "player")["user_id"], first);
    EXPECT_EQ(Login(0, "phone")["user_type"], 9);

    EXPECT_EQ(Bind(second, "tablet", 0)["user_ids"], Json::array({second, first}));
    EXPECT_EQ(Login(9, "player")["user_id"], first);
    Bind(second, "tablet", 1);
    EXPECT_EQ(Login(9, "player")["user_id"], second);
    EXPECT_EQ(Login(0, "phone")["user_type"], 0);

    Bind(second, "phone", 1);
    EXPECT_EQ(Login(0, "phone")["user_id"], second);
}

// A report that the disk refuses is answered as a fault and takes nothing up, so that the next one is accepted.
TEST_F(BackEnd, AnswersAReportThatTheDiskRefusedAsAFaultAndAcceptsItWhenItComesAgain) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    const Json order{{"order_id", "1"}, {"purchase_token", "t"}};
    isFull = true;
    ExpectError("server.db could not be written");
    EXPECT_EQ(PostRaw("/velk/report/iap", Seal(order)).Status, HttpReply::FAULT);
    isFull = false;
    EXPECT_EQ(Post("/velk/report/iap", order)["code"], 0);
    Restart();
    EXPECT_EQ(Post("/velk/report/iap", order)["code"], 430) << "it exists";
    // Its files close before the watch ends.
    mAda.reset();
    mServer.reset();
}

TEST_F(BackEnd, AcceptsAnOrderOnceThenSaysThatItExistsAndMasksWords) {
    const Json order{{"order_id", "1"}, {"purchase_token", std::string(9000, 't')}};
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
    EXPECT_EQ(Post("/velk/report/iap", {{"order_id", "2"}, {"purchase_token", "t"}})["code"], 0);

    EXPECT_EQ(Post("/obq/user/censor-text", {{"text", "IdIot 笨蛋, idiot"}})["data"].dump(),
              R"({"has_sensitive":true,"content":"***** **, *****"})");
    EXPECT_EQ(Post("/obq/user/censor-text", {{"text", "Hello"}})["data"]["has_sensitive"], false);
}

TEST_F(BackEnd, RefusesWhatIsNotEncipheredOrNotSigned) {
    for (const char* junk : {"", "zz", "0123456789abcdef"}) EXPECT_EQ(PostRaw("/velk/user/login", junk).Status, 400);
    EXPECT_EQ(Post("/velk/user/login", {{"third_uid", "phone"}}, "wrong salt")["code"], 401);
}

}  // namespace
}  // namespace threefold::standin
