#include "engine/storage/Database.h"
#include "net/wire/MsgID.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/ServerFixture.h"
#include "support/OlderStore.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

using testing::StartsWith;

template <class Request>
MessagePtr Make(const std::string& fields = "") {
    auto request = std::make_shared<Request>();
    if (!google::protobuf::TextFormat::ParseFromString(fields, request.get())) throw std::invalid_argument(fields);
    return request;
}

int Id(ItemType item) {
    return static_cast<int>(item);
}

// A request that changes the account, and the requests that make it possible.
struct Change {
    std::string Name;
    MessagePtr Request;
    std::vector<MessagePtr> Before = {};
    // An order or a mail: its repeat is known by its id, and answered as in the login that brought its items.
    bool IsKnownByItsId = false;
};

class Repeats : public Server {
protected:
    struct Outcome {
        std::vector<std::string> Answers;
        // Unordered objects, since the fields of a map come in no fixed order.
        nlohmann::json AccountBefore, Account;
    };

    // On a server of its own with the same dice, so that a second run rolls as the first did.
    Outcome Play(const Change& change, bool losesTheAnswer) {
        const TemporaryFolder folder;
        StandInServer server({.DataFolder = folder.Path(), .Now = [this] { return mNow.load(); }, .Seed = 1},
                             SmallWorld());
        server.WithAccount("ada", [](Account& account) {
            account.Grant({{Id(ItemType::Diamond), 100'000},
                           {Id(ItemType::UnitRefresh), 5},
                           {Id(ItemType::SpeedUp), 5},
                           {Id(ItemType::EndlessTicket), 5},
                           {Id(ItemType::RecastStone), 500},
                           {Id(ItemType::RecastLock), 50},
                           {400002, 100},
                           {300001, 5}});
            // The awakening opens after five chapters.
            account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER + 4);
            account.Profile->set_daysbigmonthlycard(2);
        });
        const auto account = [&] {
            nlohmann::json record;
            server.WithAccount("ada",
                               [&](const Account& player) { record = nlohmann::json::parse(ToJsonText(player)); });
            return record;
        };

        auto ada = std::make_unique<Client>(mDriver, server.Port());
        ada->Login("ada");
        for (const MessagePtr& request : change.Before) ada->Send(*request);
        Outcome outcome;
        AnswersUpToHere(*ada);
        outcome.AccountBefore = account();
        if (losesTheAnswer) {
            server.LoseAnswerTo(ProtoBuffType::GetCmdData(*change.Request).ProtoCmd);
            ada->Send(*change.Request);
            ada->AwaitClose();
            ada = std::make_unique<Client>(mDriver, server.Port());
            ada->LogInAsTheGame("ada", {change.Request});
        } else {
            ada->Send(*change.Request);
        }
        outcome.Answers = AnswersUpToHere(*ada);
        outcome.Account = account();
        return outcome;
    }

    // Rewrites what the stopped server keeps of "ada" as a server that did not know starts would have kept it.
    void KeepAsAnOlderServer() {
        Database store(mFolder.Path() / "server.db");
        Json record = Json::parse(store.Get("repeat/ada").value());
        for (Json kept : record.at("ByStart")) {
            const std::string kind = kept.at("Kind");
            kept.erase("Kind");
            kept.erase("Start");
            record["Answered"][kind] = kept;
        }
        record.erase("ByStart");
        ASSERT_TRUE(store.Set("repeat/ada", DumpJson(record)));
    }

    // Ada, in her first chapter, logs in, enters this week's endless challenge and starts its first level; the address
    // that she logged in at.
    std::string LogInInAnEndlessRun() {
        const std::string week = Format(
            " weekEnd: {0}", Calendar::StartOf(Calendar::WeekOf(Calendar::DayOf(mNow)) + Calendar::DAYS_PER_WEEK));
        mServer->WithAccount("ada",
                             [](Account& account) { account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER); });
        std::string address = LookUp(mDriver, mServer->Url(), "ada");
        mAda.emplace(mDriver, address).Login("ada");
        mAda->Send(*Make<game::C2SChallengeSetLvl>("typ: 1" + week));
        mAda->Send(*Make<game::C2SWarFight>("typ: 1 chapter: 1 level: 0 coin: 10"));
        return address;
    }

    // What has come since the last call, known by the answer to a question that changes nothing.
    static std::vector<std::string> AnswersUpToHere(Client& client) {
        client.Send<game::C2SGetServerTime>();
        std::vector<std::string> answers;
        for (std::string next = client.NextText(); !next.starts_with("game.S2CGetServerTime");
             next = client.NextText()) {
            answers.push_back(next);
        }
        return answers;
    }
};

TEST_F(Repeats, EveryChangeSentAgainAfterALostAnswerIsAnsweredAsTheFirstAndMadeOnce) {
    using namespace game;
    const std::string week =
        Format(" weekEnd: {0}", Calendar::StartOf(Calendar::WeekOf(Calendar::DayOf(mNow)) + Calendar::DAYS_PER_WEEK));
    const std::string mail = Format("ID: {0}", mNow * 1'000'000'000 + 1);
    const auto fight = Make<C2SWarFight>("chapter: 9001 level: 0 coin: 5");
    // A result counts only at a level that its run has started, after the levels before it.
    const auto wonStart = Make<C2SWarFight>("chapter: 9001 level: 0");
    const auto won = Make<C2SWarSetMapLvl>("chapter: 9001 level: 0");
    const std::vector<MessagePtr> atLastLevel = {wonStart, won, Make<C2SWarFight>("chapter: 9001 level: 1"),
                                                 Make<C2SWarSetMapLvl>("chapter: 9001 level: 1"),
                                                 Make<C2SWarFight>("chapter: 9001 level: 2")};
    std::vector<MessagePtr> passed = atLastLevel;
    passed.push_back(Make<C2SWarSetMapLvl>("chapter: 9001 level: 2"));
    const auto merge = Make<C2SWarCompose>("typ: 0 itemId: 400002");
    // A slot opens after its trial's start.
    const auto trial = [](int slot) { return Make<C2SWarFight>(Format("typ: 2 chapter: 210{0}", slot)); };
    const auto unlock = [](int slot) {
        return Make<C2SEquipAwakenUnlock>(Format("equipId: 21 awakeID: 210{0}", slot));
    };
    std::vector<MessagePtr> unlocked;
    for (const int slot : {1, 2, 3}) unlocked.insert(unlocked.end(), {trial(slot), unlock(slot)});
    std::vector<MessagePtr> recastMade = unlocked;
    const auto recast = Make<C2SEquipAwakenRefresh>("equipId: 21 awakeID: 2102");
    recastMade.push_back(recast);
    const auto endless = Make<C2SChallengeSetLvl>("typ: 1" + week);
    const auto final = Make<C2SChallengeSetLvl>("typ: 3 lvl: 4" + week);
    const auto task = Make<C2SWarCnt>("typ: 401 id: 2 val: 2");
    const auto taskReward = Make<C2SQuestGet>("typ: 2 id: 1");

    const Change changes[] = {
        {"run upload", Make<C2SWarSet>("coin: 7 chapter: 9001")},
        {"level start", Make<C2SWarFight>("chapter: 9001 level: 0 coin: 5 treasure: 3")},
        {"coins gained", Make<C2SWarCoin>("typ: 0 num: 4"), {fight}},
        {"coins spent", Make<C2SWarCoin>("typ: 1 num: 2"), {fight}},
        {"level won", won, {wonStart}},
        {"level lost", Make<C2SWarSetMapLvl>("typ: 1 chapter: 9001 level: 2"), atLastLevel},
        {"level reward doubled", Make<C2SWarSetMapLvl>("typ: 3 chapter: 9001 level: 2"), passed},
        {"share reward", Make<C2SWarCnt>("typ: 100")},
        {"daily diamonds", Make<C2SWarCnt>("typ: 103")},
        {"re-rolls for a video", Make<C2SWarCnt>("typ: 200")},
        {"a ticket for a video", Make<C2SWarCnt>("typ: 205")},
        {"a lock for a video", Make<C2SWarCnt>("typ: 206")},
        {"a re-roll used", Make<C2SWarCnt>("typ: 300")},
        {"task progress", task},
        {"hero draw for a video", Make<C2SWarBuy>("typ: 0")},
        {"hero draw", Make<C2SWarBuy>("typ: 1")},
        {"ten hero draws", Make<C2SWarBuy>("typ: 2")},
        {"treasure draw for a video", Make<C2SWarBuy>("typ: 3")},
        {"treasure draw", Make<C2SWarBuy>("typ: 4")},
        {"ten treasure draws", Make<C2SWarBuy>("typ: 5")},
        {"hero unlocked", merge},
        {"hero raised", Make<C2SWarCompose>("typ: 1 itemId: 400002"), {merge}},
        {"treasure star", Make<C2SWarCompose>("typ: 2 itemId: 300001")},
        {"treasure video", Make<C2SWarCompose>("typ: 3 itemId: 300001")},
        {"hero chosen", Make<C2SWarSetHero>("heroId: 400002"), {merge}},
        {"treasure worn", Make<C2SWarWear>("itemId: 300001 idx: 1")},
        {"scheme chosen", Make<C2SWarWear>("typ: 1 suitIdx: 2")},
        {"tutorial finished", Make<C2SWarGuide>("typ: 1 value: 3")},
        {"awakening trial started", trial(1)},
        {"affix slot unlocked", unlock(1), {trial(1)}},
        {"recast", recast, unlocked},
        {"recast kept", Make<C2SEquipAwakenConfirm>("equipId: 21 typ: 0"), recastMade},
        {"endless start, free", endless},
        {"endless start, ticket", Make<C2SChallengeSetLvl>("typ: 2" + week)},
        {"endless level won",
         Make<C2SChallengeSetLvl>("typ: 0 lvl: 1" + week),
         {endless, Make<C2SWarFight>("typ: 1 chapter: 1 level: 0")}},
        {"endless final", final, {endless}},
        {"endless reward doubled", Make<C2SChallengeSetLvl>("typ: 5" + week), {endless, final}},
        {"monthly card", Make<C2SShopMonthlyCardGet>("typ: 0")},
        {"sign-in", Make<C2SSignSet>("typ: 1")},
        {"sign-in doubled", Make<C2SSignSet>("typ: 2")},
        {"sign-in ahead", Make<C2SSignSet>("typ: 3"), {Make<C2SSignSet>("typ: 1")}},
        {"task reward", taskReward, {task}},
        {"chest", Make<C2SQuestGet>("typ: 4 id: 1"), {task, taskReward}},
        {"name", Make<C2SRegisterNickname>("NickName: 'Ada'")},
        {"new name", Make<C2SChangeNickname>("NickName: 'Ada'")},
        {"head", Make<C2SSetAppearance>("typ: 6 itemId: 1002")},
        {"head picture", Make<C2SSetAppearance>("typ: 8 data: 'https://heads.example/2'")},
        {"gift code", Make<C2SGiftGet>("id: 'gift'")},
        {"order", Make<C2SShopBuy>("ID: 2 Num: 1 OrderId: 'free'"), {}, true},
        {"mail read", Make<C2SMailRead>(mail), {}, true},
        {"mail taken", Make<C2SMailGet>(mail), {}, true},
        {"all mail taken", Make<C2SMailGetAll>(), {}, true},
        {"mail deleted", Make<C2SMailDelAll>(), {Make<C2SMailRead>(mail), Make<C2SMailGet>(mail)}, true},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.Name);
        const Outcome once = Play(change, false);
        ASSERT_NE(once.Account, once.AccountBefore) << "the request changes nothing";
        const Outcome repeated = Play(change, true);
        EXPECT_EQ(repeated.Account, once.Account);
        if (change.IsKnownByItsId) continue;
        ASSERT_EQ(repeated.Answers.size(), once.Answers.size() + 1);
        EXPECT_TRUE(std::ranges::equal(once.Answers, repeated.Answers | std::views::take(once.Answers.size())));
        EXPECT_THAT(repeated.Answers.back(), StartsWith("game.S2CUserBaseResp")) << "to undo what the client books";
    }
}

// The same bytes mean a new request once the client has had the answer, on the connection that asked, outside the
// requests sent again when a login ends, in those of a game that has started afresh, and after a login whose requests
// sent again the client has confirmed without it. A restart of the server, also one that finds what an older server
// kept, a lookup that came to nothing, and another device's start or login, however late after its lookup or without
// one, or its own request with the same bytes, in between, change nothing.
TEST_F(Repeats, AnswersTheSameRequestAnewWhenItCannotBeARepeat) {
    enum class Between {
        Nothing,
        Cut,
        NewStart,
        LookupOnly,
        Restart,
        OlderRecord,
        OtherDevice,
        OtherDeviceLate,
        OtherDeviceAgain,
        OtherDeviceWithoutLookup,
        OtherDeviceLookedUp,
        OtherDeviceDraws,
        LoginWithout,
        RestartAndLoginWithout
    };
    struct Case {
        const char* Name;
        bool AnswersPings;
        Between Step;
        bool IsSentAgain;  // right after the login's end, where the game sends its stored requests again
        int Draws;
    } cases[] = {
        {"not confirmed", false, Between::Cut, true, 1},
        {"confirmed", true, Between::Cut, true, 2},
        {"again on the same connection", false, Between::Nothing, false, 2},
        {"not sent again", false, Between::Cut, false, 2},
        {"in a new start", false, Between::NewStart, true, 2},
        {"after a lookup that no login followed", false, Between::LookupOnly, true, 1},
        {"after a restart", false, Between::Restart, true, 1},
        {"after a restart from what an older server kept", false, Between::OlderRecord, true, 1},
        {"after another device's start", false, Between::OtherDevice, true, 1},
        {"after another device's start long after its lookup", false, Between::OtherDeviceLate, true, 1},
        {"after another device's login again", false, Between::OtherDeviceAgain, true, 1},
        {"after another device's login without a lookup", false, Between::OtherDeviceWithoutLookup, true, 1},
        {"between another device's lookup and its login", false, Between::OtherDeviceLookedUp, true, 1},
        {"after another device's same draws", false, Between::OtherDeviceDraws, true, 2},
        {"after a login that did not send it again", false, Between::LoginWithout, true, 2},
        {"after a restart and a login that did not send it again", false, Between::RestartAndLoginWithout, true, 2},
    };
    constexpr int TEN_DRAWS_PRICE = 4500;
    const auto draws = std::make_shared<game::C2SWarBuy>();
    draws->set_typ(5);
    for (const auto& [name, answersPings, between, isSentAgain, drawn] : cases) {
        SCOPED_TRACE(name);
        Restart();
        const std::string address = LookUp(mDriver, mServer->Url(), "ada");
        mAda.emplace(mDriver, address).Login("ada");
        Give({{Id(ItemType::Diamond), 10'000}});
        const std::uint32_t gold = Profile().gold();
        mAda->AnswersPings = answersPings;
        mAda->Send(*draws);
        // The second question goes out after the answer to the ping has.
        for (int question = 0; question < 2; ++question) AnswersUpToHere(*mAda);
        if (between != Between::Nothing) {
            mServer->CutConnections();
            mAda->AwaitClose();
            const auto startAfresh = [&] { return LookUp(mDriver, mServer->Url(), "ada"); };
            if (between == Between::Restart || between == Between::RestartAndLoginWithout) Restart();
            if (between == Between::OlderRecord) {
                mServer.reset();
                KeepAsAnOlderServer();
                Restart();
            }
            if (between == Between::LoginWithout || between == Between::RestartAndLoginWithout) {
                mAda.emplace(mDriver, address).LogInAsTheGame("ada");
                AnswersUpToHere(*mAda);
                mServer->CutConnections();
                mAda->AwaitClose();
            }
            const auto otherLogsIn = [&](const std::string& where) {
                Client other(mDriver, where);
                other.LogInAsTheGame("ada");
                if (between == Between::OtherDeviceDraws) other.Send(*draws);
                AnswersUpToHere(other);
            };
            if (between == Between::OtherDevice || between == Between::OtherDeviceAgain ||
                between == Between::OtherDeviceDraws) {
                const std::string elsewhere = startAfresh();
                otherLogsIn(elsewhere);
                if (between == Between::OtherDeviceAgain) otherLogsIn(elsewhere);
            }
            if (between == Between::OtherDeviceLate) {
                const std::string elsewhere = startAfresh();
                mNow += 10 * 60;
                otherLogsIn(elsewhere);
            }
            if (between == Between::OtherDeviceWithoutLookup)
                otherLogsIn(Format("ws://127.0.0.1:{0}", mServer->Port()));
            if (between == Between::LookupOnly || between == Between::OtherDeviceLookedUp) startAfresh();
            if (between == Between::LookupOnly) mNow += 10 * 60;
            mAda.emplace(mDriver, between == Between::NewStart ? startAfresh() : address)
                .LogInAsTheGame("ada", isSentAgain ? std::vector<MessagePtr>{draws} : std::vector<MessagePtr>{});
        }
        if (!isSentAgain) {
            AnswersUpToHere(*mAda);
            mAda->Send(*draws);
        }
        AnswersUpToHere(*mAda);
        EXPECT_EQ(Profile().gold(), gold - drawn * TEN_DRAWS_PRICE);
    }
}

// While what a ping confirmed is not on disk, a restart would take the same request made again for a repeat of the
// first. So the connection ends before the network settles, and the same draws go as new after the next login, which
// confirms them, also across a restart. The client does what the game does: it draws again only once it has settled.
TEST_F(Repeats, LetsNothingSettleThatTheDiskRefusedToConfirm) {
    constexpr int TEN_DRAWS_PRICE = 4500;
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    Restart();
    const std::string address = LookUp(mDriver, mServer->Url(), "ada");
    mAda.emplace(mDriver, address).Login("ada");
    Give({{Id(ItemType::Diamond), 10'000}});
    const std::uint32_t gold = Profile().gold();
    const auto draws = Make<game::C2SWarBuy>("typ: 5");
    mAda->AnswersPings = false;
    mAda->Send(*draws);
    AnswersUpToHere(*mAda);
    isFull = true;
    ExpectError("server.db could not be written");
    mAda->Send<game::C2SMsgKnPingResp>();
    mAda->Send<game::C2SGetServerTime>();
    const bool isSettled = !mAda->ClosesBeforeAnAnswer();
    EXPECT_FALSE(isSettled) << "the confirmation is not on disk";
    if (isSettled) {
        mAda->Send(*draws);
        mAda->AwaitClose();
    }
    isFull = false;
    Restart();
    mAda.emplace(mDriver, address).LogInAsTheGame("ada", isSettled ? std::vector{draws} : std::vector<MessagePtr>{});
    if (!isSettled) {
        AnswersUpToHere(*mAda);
        mAda->Send(*draws);
    }
    AnswersUpToHere(*mAda);
    EXPECT_EQ(Profile().gold(), gold - 2 * TEN_DRAWS_PRICE);
}

// A request of another device ends nothing that this start may send again: its endless start leaves this start's
// final, whose answer was lost, a repeat, which pays nothing more.
TEST_F(Repeats, AnotherDevicesRequestEndsNothingThatThisStartSendsAgain) {
    const std::string week =
        Format(" weekEnd: {0}", Calendar::StartOf(Calendar::WeekOf(Calendar::DayOf(mNow)) + Calendar::DAYS_PER_WEEK));
    const auto endless = Make<game::C2SChallengeSetLvl>("typ: 1" + week);
    const auto final = Make<game::C2SChallengeSetLvl>("typ: 3 lvl: 4" + week);
    const auto diamonds = [&] {
        std::uint32_t gold = 0;
        mServer->WithAccount("ada", [&](const Account& account) { gold = account.Profile->gold(); });
        return gold;
    };
    mServer->WithAccount("ada",
                         [](Account& account) { account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER); });
    const std::string address = LookUp(mDriver, mServer->Url(), "ada");
    mAda.emplace(mDriver, address).Login("ada");
    mAda->Send(*endless);
    for (int level = 1; level <= 4; ++level) {
        mAda->Send(*Make<game::C2SWarFight>(Format("typ: 1 chapter: 1 level: {0}", level - 1)));
        mAda->Send(*Make<game::C2SChallengeSetLvl>(Format("lvl: {0}", level) + week));
    }
    AnswersUpToHere(*mAda);
    const std::uint32_t before = diamonds();
    mServer->LoseAnswerTo(MsgID::C2SChallengeSetLvl);
    mAda->Send(*final);
    mAda->AwaitClose();
    const std::uint32_t paid = diamonds();
    ASSERT_GT(paid, before) << "the final pays nothing";

    Client other(mDriver, LookUp(mDriver, mServer->Url(), "ada"));
    other.LogInAsTheGame("ada");
    other.Send(*endless);
    AnswersUpToHere(other);
    mAda.emplace(mDriver, address).LogInAsTheGame("ada", {final});
    AnswersUpToHere(*mAda);
    EXPECT_EQ(diamonds(), paid);
}

// An older game numbers no change of the coins, so one sent again is known only as a repeat. The game keeps each mode's
// changes under a key of their own, and after a cut sends a chapter run's and an endless run's again side by side: each
// is a repeat of its own, and counts once.
TEST_F(Repeats, ChangesOfTheCoinsOfTwoRunsSentAgainSideBySideCountOnce) {
    const std::string address = LogInInAnEndlessRun();
    mAda->Send(*Make<game::C2SWarFight>("chapter: 9001 level: 0 coin: 20"));
    AnswersUpToHere(*mAda);
    const auto chapterGain = Make<game::C2SWarCoin>("typ: 0 num: 4");
    const auto endlessGain = Make<game::C2SWarCoin>("typ: 0 num: 7 battleType: 1");
    mAda->AnswersPings = false;
    mAda->Send(*chapterGain);
    AnswersUpToHere(*mAda);
    mServer->LoseAnswerTo(MsgID::C2SWarCoin);
    mAda->Send(*endlessGain);
    mAda->AwaitClose();
    mAda.emplace(mDriver, address).LogInAsTheGame("ada", {chapterGain, endlessGain});
    AnswersUpToHere(*mAda);
    mServer->WithAccount("ada", [](const Account& account) {
        EXPECT_EQ(account.Coins[static_cast<int>(RunKind::Chapter)], 24u);
        EXPECT_EQ(account.Coins[static_cast<int>(RunKind::Endless)], 17u);
    });
}

// The server before kept every mode's level starts and changes of the coins under the chapter's kinds, in the same
// fields. After the update, an endless run's change that it answered, sent again by an older game that numbers none, is
// still a repeat: the kept request's bytes tell its mode.
TEST_F(Repeats, AChangeOfTheCoinsKeptUnderTheChaptersKindByTheServerBeforeIsStillARepeat) {
    const std::string address = LogInInAnEndlessRun();
    AnswersUpToHere(*mAda);
    const auto endlessGain = Make<game::C2SWarCoin>("typ: 0 num: 7 battleType: 1");
    mServer->LoseAnswerTo(MsgID::C2SWarCoin);
    mAda->Send(*endlessGain);
    mAda->AwaitClose();
    mAda.reset();
    mServer.reset();
    {
        Database store(mFolder.Path() / "server.db");
        Json record = Json::parse(store.Get("repeat/ada").value());
        for (Json& kept : record.at("ByStart")) {
            const std::string kind = kept.at("Kind");
            ASSERT_EQ(kind, "C2SWarCoinGetEndless");
            kept["Kind"] = "C2SWarCoinGet";
        }
        ASSERT_TRUE(store.Set("repeat/ada", DumpJson(record)));
    }
    Restart();
    mAda.emplace(mDriver, address).LogInAsTheGame("ada", {endlessGain});
    AnswersUpToHere(*mAda);
    mServer->WithAccount(
        "ada", [](const Account& account) { EXPECT_EQ(account.Coins[static_cast<int>(RunKind::Endless)], 17u); });
}

// An endless entry that the version before runs were numbered took, whose answer was lost, left no run in its store:
// after the update, the entry sent again gets its first answer and has the run that it opened to play, and is spent
// once. A repeat of an entry whose run this server opened opens none more.
TEST_F(Repeats, AnEntryThatAnOlderServerTookOpensItsRunWhenSentAgain) {
    const std::string week =
        Format(" weekEnd: {0}", Calendar::StartOf(Calendar::WeekOf(Calendar::DayOf(mNow)) + Calendar::DAYS_PER_WEEK));
    const auto entry = Make<game::C2SChallengeSetLvl>("typ: 1" + week);
    mServer->WithAccount("ada", [](Account& account) {
        account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER);
        account.Profile->set_cardchallenge(1);
    });
    const std::string address = LookUp(mDriver, mServer->Url(), "ada");
    for (const bool isOlder : {true, false}) {
        SCOPED_TRACE(isOlder ? "taken by the older server" : "taken by this one");
        mAda.emplace(mDriver, address).Login("ada");
        mServer->LoseAnswerTo(MsgID::C2SChallengeSetLvl);
        mAda->Send(*entry);
        mAda->AwaitClose();
        int run = 0;
        mServer->WithAccount("ada", [&](Account& account) {
            run = account.RunRecords[static_cast<int>(RunKind::Endless)].Number;
            // The older server kept no copy of the run that an entry opened.
            if (isOlder) account.Runs[static_cast<int>(RunKind::Endless)] = {};
        });
        mAda.reset();
        mServer.reset();
        if (isOlder) {
            ASSERT_NO_FATAL_FAILURE(StoreAsBeforeRunsWereNumbered(mFolder.Path() / "server.db", "ada"));
        }
        Restart();
        mAda.emplace(mDriver, address).LogInAsTheGame("ada", {entry});
        EXPECT_THAT(AnswersUpToHere(*mAda),
                    testing::Contains(testing::AllOf(StartsWith("game.S2CChallengeSetLvl"),
                                                     testing::Not(testing::HasSubstr("result")))));

        EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 4" + week), Has("result: 0"));
        EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 0"), Has("Result: 0"));
        EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 0 lvl: 1" + week), Has("result: 0"));
        mServer->WithAccount("ada", [&](const Account& account) {
            const RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Endless)];
            EXPECT_TRUE(record.IsOpen);
            EXPECT_EQ(record.LevelsWon, 1);
            EXPECT_EQ(account.Runs[static_cast<int>(RunKind::Endless)].Value.chapter(), 1u) << "no copy to download";
            if (!isOlder) {
                EXPECT_EQ(record.Number, run) << "a second run opened";
            }
            EXPECT_EQ(account.Profile->cardchallenge(), 0u);
        });
        // The day's entry is spent.
        AnswersUpToHere(*mAda);
        EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 1" + week), Has("result: 3"));
        EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 3 lvl: 1" + week), Has("result: 0 goldAdd: 10"));
        mServer->WithAccount("ada", [](Account& account) { account.Profile->set_cardchallenge(1); });
    }
}

// A level's start that the older server took and whose answer the update cut is sent again by the same start of the
// game, and answered as the first time; the report of that level, which names no run while the start was unanswered,
// counts in the run that the start went on with, but not in a run that another device began anew meanwhile. The older
// server kept no start of the game with its record. Before: the win was refused (TARGET_NOT_FIND), and so was the next
// start.
TEST_F(Repeats, AReportNamingNoRunCountsInTheRunThatItsStartSentAgainWentOn) {
    for (const bool isBegunElsewhere : {false, true}) {
        SCOPED_TRACE(isBegunElsewhere ? "another device began the chapter anew" : "alone");
        const std::string address = LookUp(mDriver, mServer->Url(), "ada");
        mAda.emplace(mDriver, address).Login("ada");
        const int run = static_cast<int>(ASK(WarFight, "chapter: 9001 level: 0").run());
        EXPECT_THAT(ASK(WarSetMapLvl, Format("chapter: 9001 level: 0 run: {0}", run)), Has("Result: 0"));
        const auto start = Make<game::C2SWarFight>("chapter: 9001 level: 1");
        mServer->LoseAnswerTo(MsgID::C2SWarFight);
        mAda->Send(*start);
        mAda->AwaitClose();
        mAda.reset();
        mServer.reset();
        {
            Database store(mFolder.Path() / "server.db");
            Json account = *ParseJsonValue(*store.Get("account/ada"));
            for (Json& record : account["RunRecords"]) record.erase("StartedBy");
            ASSERT_TRUE(store.Set("account/ada", DumpJson(account)));
        }
        Restart();
        if (isBegunElsewhere) {
            Client other(mDriver, LookUp(mDriver, mServer->Url(), "ada"));
            other.Login("ada");
            other.Send<game::C2SWarFight>("chapter: 9001 level: 0");
            const int otherRun = static_cast<int>(other.Next<game::S2CWarFight>().run());
            other.Send<game::C2SWarSetMapLvl>(Format("chapter: 9001 level: 0 run: {0}", otherRun));
            EXPECT_THAT(other.Next<game::S2CWarSetMapLvl>(), Has("Result: 0"));
            other.Send<game::C2SWarFight>("chapter: 9001 level: 1");
            EXPECT_THAT(other.Next<game::S2CWarFight>(), Has(Format("Result: 0 run: {0}", otherRun)));
        }
        mAda.emplace(mDriver, address).LogInAsTheGame("ada", {start});
        EXPECT_THAT(AnswersUpToHere(*mAda), testing::Contains(StartsWith("game.S2CWarFight")));
        // The profile follows the answer of a kind that the repeat ends.
        mAda->Send<game::C2SWarSetMapLvl>("chapter: 9001 level: 1");
        if (isBegunElsewhere) {
            EXPECT_THAT(mAda->Next<game::S2CWarSetMapLvl>(), Has("Result: TARGET_NOT_FIND"));
            continue;
        }
        EXPECT_THAT(mAda->Next<game::S2CWarSetMapLvl>(), Has("Result: 0"));
        mAda->Send<game::C2SWarFight>("chapter: 9001 level: 2");
        EXPECT_THAT(mAda->Await<game::S2CWarFight>(), Has(Format("Result: 0 run: {0}", run)));
        mAda->Send<game::C2SWarSetMapLvl>(Format("typ: 1 chapter: 9001 level: 2 run: {0}", run));
        EXPECT_THAT(mAda->Await<game::S2CWarSetMapLvl>(), Has("Result: 0 goldAdd: 8"));
    }
}

}  // namespace
}  // namespace threefold::standin
