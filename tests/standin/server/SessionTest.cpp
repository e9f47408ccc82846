#include <filesystem>
#include <sstream>

#include "data/tables/EndlessChallengeRules.h"
#include "engine/core/Files.h"
#include "net/wire/MsgID.h"
#include "standin/server/ServerFixture.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

TEST_F(Server, KeepsItsPortItsAccountsAndTheirRunsAcrossARestart) {
    const std::string run =
        "coin: 7 chapter: 9001 equip: [5, 4] cardLst {coord {x: -1 y: -1} equipLst: [0, 4294967295]}";
    ASK(WarSet, "UID: 9 " + run);
    ASK(RegisterNickname, "NickName: '阿达'");
    ASK(SetAppearance, "typ: 8 data: 'https://heads.example/1'");
    ASK(WarGuide, "typ: 1 value: 0");
    ASK(WarGuide, "typ: 1 value: 0");
    Give({{300001, 2}});
    const auto before = Profile();
    const int port = mServer->Port();

    Restart();
    EXPECT_EQ(mServer->Port(), port);
    EXPECT_EQ(Profile().DebugString(), before.DebugString());
    EXPECT_THAT(before, Has("nickname: '阿达' head: 0 headUrl: 'https://heads.example/1' finishedGuideIndex: [0]"));
    EXPECT_THAT(ASK(WarGet, "typ: 0"), Has("Result: SUCCESS " + run));
    EXPECT_EQ(ASK(WarGet, "typ: 1").ShortDebugString(), "typ: 1");
}

TEST_F(Server, AnswersTheLookups) {
    const auto post = [&](const char* path, const char* body) {
        return Fetch(mDriver, {.Url = mServer->Url() + path, .Method = "POST", .Body = body});
    };
    // Each start has an address of its own.
    const Json server = Json::parse(post("/get_login", R"({"Acc":"nobody"})").Body).at("data").at(0);
    EXPECT_EQ(server["addr"], Format("ws://127.0.0.1:{0}/start/1", mServer->Port()));
    EXPECT_EQ(server["port"], 0);
    EXPECT_EQ(LookUp(mDriver, mServer->Url(), "nobody"), Format("ws://127.0.0.1:{0}/start/2", mServer->Port()));

    for (const char* level : {"chapter: 9001 level: 0", "chapter: 9001 level: 1"}) {
        ASK(WarFight, level);
        ASK(WarSetMapLvl, level);
    }
    EXPECT_EQ(Json::parse(post("/get_svr_lst", R"({"Acc":"ada"})").Body)["data"]["serverIds"].dump(),
              R"([{"uid":100001,"sid":1,"mapid":9001001,"head":1001,"headurl":""}])");
    EXPECT_EQ(Json::parse(post("/get_svr_lst", R"({"Acc":"nobody"})").Body)["data"]["serverIds"].dump(), "[]");
    EXPECT_EQ(post("/get_login", "junk").Status, 400);
    EXPECT_EQ(post("/elsewhere", "{}").Status, 404);
}

// A start's number that did not reach the disk could be handed out again after a restart, and what the new start
// sends taken for what the old one sent again.
TEST_F(Server, HandsOutNoStartWhoseNumberItCannotKeep) {
    UnsyncedWrites writes;
    Restart();
    bool isFull = true;
    writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("server.db"); };
    ExpectError("server.db could not be written");
    const HttpResponse refused =
        Fetch(mDriver, {.Url = mServer->Url() + "/get_login", .Method = "POST", .Body = R"({"Acc":"ada"})"});
    isFull = false;
    std::vector<std::string> given;
    if (refused.Status == 200) given.push_back(Json::parse(refused.Body).at("data").at(0).at("addr"));
    EXPECT_EQ(refused.Status, 500);

    Restart();
    EXPECT_THAT(given, testing::Not(testing::Contains(LookUp(mDriver, mServer->Url(), "ada"))));
}

TEST_F(Server, DropsWhatComesBeforeTheLoginOrIsMalformedAndNeverTrustsAUserId) {
    ExpectError("dataLength");
    Client bo(mDriver, mServer->Port());
    bo.Send<game::C2SRegisterNickname>("UID: 100001 NickName: 'early'");
    for (const std::string& junk : {std::string(), std::string("x"), std::string(40, '\xFF')}) bo.SendBytes(junk);
    bo.Send<game::C2SMsgLoginReq>();
    EXPECT_THAT(bo.Next<game::S2CMsgLoginResp>(), Has("result: RR_ACCOUNTEMPT"));

    EXPECT_THAT(bo.Login("bo"), Has("UID: 100002 nickname: ''"));
    bo.Send<game::S2CWarGet>();
    bo.Send<game::C2SChangeNickname>("UID: 100001 NickName: 'Bo'");
    EXPECT_THAT(bo.Next<game::S2CChangeNickname>(), Has("result: 0 UID: 100002"));
    EXPECT_THAT(Profile(), Has("nickname: ''"));
}

TEST_F(Server, RefusesNumbersOutOfRangeAndLeavesTheAccountAsItWas) {
    const std::string before = Profile().DebugString();
    const std::string huge = "4294967295";
    EXPECT_NE(ASK(WarGet, "typ: 2").result(), 0);
    EXPECT_NE(ASK(WarSet, "typ: 2").result(), 0);
    EXPECT_NE(ASK(WarFight, "typ: 3").result(), 0);
    EXPECT_NE(ASK(WarCoin, "battleType: 3").result(), 0);
    EXPECT_NE(ASK(WarSetMapLvl, "chapter: 9001 level: " + huge).result(), 0);
    EXPECT_NE(ASK(WarSetMapLvl, "chapter: " + huge).result(), 0);
    EXPECT_NE(ASK(WarCnt, "typ: " + huge).result(), 0);
    EXPECT_NE(ASK(WarBuy, "typ: 6").result(), 0);
    EXPECT_NE(ASK(WarCompose, "typ: 4 itemId: 400001").result(), 0);
    EXPECT_NE(ASK(WarWear, "idx: 5").result(), 0);
    EXPECT_NE(ASK(WarWear, "typ: 1 suitIdx: 3").result(), 0);
    EXPECT_NE(ASK(WarGuide, "value: " + huge).result(), 0);
    EXPECT_NE(ASK(EquipAwakenUnlock, "equipId: 21 awakeID: 2104").result(), 0);
    EXPECT_NE(ASK(EquipAwakenConfirm, "equipId: 21").result(), 0);
    EXPECT_NE(ASK(ChangeNickname, "NickName: '" + std::string(30000, 'x') + "'").result(), 0);
    EXPECT_EQ(Profile().DebugString(), before);
}

// The name field counts UTF-16 units, so a Chinese name takes three bytes a unit, and a character beyond the first
// plane takes two units.
TEST_F(Server, TakesEveryNameThatTheNameFieldTakes) {
    const auto times = [](int count, std::string_view text) {
        std::string result;
        for (int i = 0; i < count; ++i) result += text;
        return result;
    };
    const std::pair<std::string, bool> names[] = {
        {times(24, "阿"), true},
        {times(24, "x"), true},
        {times(12, "\U0001F98A"), true},
        {times(25, "阿"), false},
        {times(25, "x"), false},
        {times(12, "\U0001F98A") + "x", false},
        {times(23, "阿") + "\U0001F98A", false},
    };
    for (const auto& [name, isTaken] : names) {
        EXPECT_EQ(ASK(ChangeNickname, "NickName: '" + name + "'").result() == 0, isTaken) << name;
        EXPECT_EQ(Profile().nickname() == name, isTaken) << name;
    }
}

TEST_F(Server, SendsAChatLineToEveryoneAndEndsTheOlderOfTwoSessions) {
    Client other(mDriver, mServer->Port());
    other.Login("bo");
    mAda->Send<game::C2SChatServerChat>("msg: 'hello'");
    for (Client* client : {&*mAda, &other}) {
        EXPECT_THAT(client->Next<game::S2CChatServerChat>(), Has("UID: 100001 head: 1001 msg: 'hello'"));
    }

    other.Login("ada");
    EXPECT_THAT(mAda->Next<game::S2CCloseClient>(), Has("result: 4"));
    mAda->AwaitClose();
}

TEST_F(Server, DeliversAnOrderOnceEvenWhenItsAnswerIsLost) {
    const std::string order = "ID: 1 Num: 1 OrderId: 'paid'";
    Pay("paid", "p.one");
    mServer->LoseAnswerTo(MsgID::C2SShopBuy);
    mAda->Send<game::C2SShopBuy>(order);
    mAda->AwaitClose();

    Restart();
    const auto repeat = ASK(ShopBuy, order);
    EXPECT_EQ(repeat.result(), 0u);
    EXPECT_THAT(repeat.itemlst(), IsEmpty());
    EXPECT_THAT(Profile(), Has("gold: 300"));
}

// A request whose handling fails gets no answer and changes nothing, neither the account nor the order that it claims
// nor what is remembered of it. Its connection ends after the answers to what came before it, so that the client logs
// in again and sends it again, when it is carried out once.
TEST_F(Server, ChangesNothingForARequestThatFailsAndCarriesItOutWhenItIsSentAgain) {
    constexpr std::uint32_t TEN_DRAWS_PRICE = 4500, ORDER_DIAMONDS = 300;
    ExpectError("game.C2SWarBuy from ada failed");
    ExpectError("game.C2SShopBuy from ada failed");
    const auto diamondsNow = [&] {
        std::uint32_t diamonds = 0;
        mServer->WithAccount("ada", [&](const Account& account) { diamonds = account.Profile->gold(); });
        return diamonds;
    };
    for (const bool restarts : {false, true}) {
        SCOPED_TRACE(restarts ? "across a restart" : "on the same server");
        Give({{static_cast<int>(ItemType::Diamond), 10'000}});
        const std::uint32_t diamonds = diamondsNow();
        const auto draws = std::make_shared<game::C2SWarBuy>();
        const auto order = std::make_shared<game::C2SShopBuy>();
        draws->set_typ(5);
        order->set_id(1);
        order->set_orderid(restarts ? "paid later" : "paid");
        Pay(order->orderid(), "p.one");
        const auto failAndSendAgain = [&](const MessagePtr& request) {
            const std::uint32_t before = diamondsNow();
            mServer->FailHandlingOf(ProtoBuffType::GetCmdData(*request).ProtoCmd);
            mAda->Send<game::C2SGetServerTime>();
            mAda->Send(*request);
            mAda->Next<game::S2CGetServerTime>();
            mAda->AwaitClose();
            if (restarts) Restart();
            EXPECT_EQ(diamondsNow(), before) << "it saved none of it";
            mAda.emplace(mDriver, mServer->Port()).LogInAsTheGame("ada", {request});
        };
        failAndSendAgain(draws);
        mAda->Await<game::S2CWarBuy>();
        EXPECT_EQ(diamondsNow(), diamonds - TEN_DRAWS_PRICE);
        failAndSendAgain(order);
        EXPECT_THAT(mAda->Await<game::S2CShopBuy>().itemlst(), ElementsAre(101, ORDER_DIAMONDS));
        EXPECT_EQ(diamondsNow(), diamonds - TEN_DRAWS_PRICE + ORDER_DIAMONDS);
    }
}

// A request whose commit the disk refuses is answered as one whose handling fails, and has granted nothing, in memory
// as on disk, and a login so refused makes no account. Sent again once the disk takes writes, the request is carried
// out once, and all that is granted survives a restart.
TEST_F(Server, GrantsNothingThatTheDiskRefusedAndKeepsAllThatItGrantsAfter) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    const auto order = [](const std::string& id) {
        auto request = std::make_shared<game::C2SShopBuy>();
        request->set_id(1);
        request->set_orderid(id);
        return request;
    };
    const std::string granted = "Result: 0 itemLst: [101, 300]";
    for (const char* id : {"a", "b", "c"}) Pay(id, "p.one");
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'a'"), Has(granted));
    isFull = true;
    ExpectError("server.db could not be written");
    ExpectError("game.C2SShopBuy from ada failed");
    mAda->Send(*order("b"));
    mAda->AwaitClose();
    ExpectError("the login of bo failed");
    Client bo(mDriver, mServer->Port());
    bo.Send<game::C2SMsgLoginReq>("account: 'bo'");
    bo.AwaitClose();
    isFull = false;
    EXPECT_EQ(Client(mDriver, mServer->Port()).Login("bo").uid(), 100002u) << "the first login made no account";
    mAda.emplace(mDriver, mServer->Port()).LogInAsTheGame("ada", {order("b")});
    EXPECT_THAT(mAda->Await<game::S2CShopBuy>(), Has(granted));
    EXPECT_THAT(ASK(ShopBuy, "ID: 1 OrderId: 'c'"), Has(granted));
    EXPECT_THAT(Profile(), Has("gold: 900"));

    Restart();
    EXPECT_THAT(Profile(), Has("gold: 900"));
    for (const std::string id : {"a", "b", "c"}) {
        mAda->Send(*order(id));
        EXPECT_THAT(mAda->Next<game::S2CShopBuy>(), Has("Result: 0 itemLst: []")) << "order " << id;
    }
    EXPECT_THAT(Profile(), Has("gold: 900"));
    // Its files close before the watch ends.
    mAda.reset();
    mServer.reset();
}

// A login that the disk refused was not made, so the account's session on another device goes on.
TEST_F(Server, EndsNoOtherSessionForALoginThatTheDiskRefused) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    // The day's turn is a write that the login makes.
    PassDays(1);
    isFull = true;
    ExpectError("server.db could not be written");
    ExpectError("the login of ada failed");
    Client other(mDriver, mServer->Port());
    other.Send<game::C2SMsgLoginReq>("account: 'ada'");
    other.AwaitClose();
    isFull = false;
    mAda->Send<game::C2SGetServerTime>();
    EXPECT_EQ(mAda->NextText().rfind("game.S2CGetServerTime", 0), 0u);
    // Its files close before the watch ends.
    mAda.reset();
    mServer.reset();
}

TEST_F(Server, WillNotStartOnAPortInUseOrWithoutItsContent) {
    const TemporaryFolder other;
    EXPECT_THROW(StandInServer({.DataFolder = other.Path(), .Port = mServer->Port()}, ServerContent()), std::exception);
    EXPECT_THAT([&] { ServerContent::Load(other.Path()); },
                testing::ThrowsMessage<std::exception>(testing::HasSubstr("Server.json is missing")));
    EXPECT_EQ(ServerContent::Load(mDriver.App().ContentFolder()).Rules.Notices.size(), 3u);
}

// The endless challenge's figures are the global table's, which the game reads too. The content of the version before
// kept them in Server.json, and its table had no rows of them: their figures are read in from there.
TEST_F(Server, ReadsTheEndlessFiguresThatAnOlderContentKeptInItsRules) {
    namespace fs = std::filesystem;
    const auto figures = [](const ServerContent& content) {
        const EndlessChallengeRules rules(content.Globals);
        return std::vector{rules.ChaptersToOpen(), rules.TicketVideosPerDay(), rules.EndDiamonds(2),
                           rules.EndStones(2)};
    };
    EXPECT_THAT(figures(ServerContent::Load(mDriver.App().ContentFolder())), testing::ElementsAre(5, 3, 30, 10));

    const TemporaryFolder older;
    fs::copy(mDriver.App().ContentFolder(), older.Path(), fs::copy_options::recursive);
    Json rules = Json::parse(ReadFile(older.Path() / "standin/Server.json").value());
    rules["Endless"].update(
        Json::parse(R"({"ChaptersToUnlock": 4, "TicketAdsPerDay": 2, "DiamondsPerLevel": 12, "StonesPerLevel": 6})"));
    WriteFile(older.Path() / "standin/Server.json", rules.dump());
    // Its table had the rows before the challenge's first.
    std::istringstream table(ReadFile(older.Path() / "tables/TableGlobal.csv").value());
    std::string olderTable;
    for (std::string line; std::getline(table, line);) {
        const bool isRow = line.starts_with(',');
        if (!isRow || std::stoi(line.substr(1)) < EndlessChallengeRules::CHAPTERS_TO_OPEN) olderTable += line + '\n';
    }
    WriteFile(older.Path() / "tables/TableGlobal.csv", olderTable);
    EXPECT_THAT(figures(ServerContent::Load(older.Path())), testing::ElementsAre(4, 2, 24, 12));
}

}  // namespace
}  // namespace threefold::standin
