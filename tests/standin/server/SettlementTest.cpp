#include "engine/storage/Database.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/ServerFixture.h"
#include "support/OlderStore.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

// The record's decision to double claims the double itself: whoever carries it out, a second claim of the same run
// finds nothing left, and another run's settlement is untouched by it.
TEST(RunRecordDoubles, ClaimEachSettlementsDoubleOnce) {
    RunRecord chapter;
    chapter.Open(9001003);
    chapter.Settle({.LevelID = 9001003, .IsWin = true, .Paid = {101, 60}}, {.Run = 1});
    chapter.Open(9001001);
    chapter.Settle({.LevelID = 9001001, .Paid = {101, 4}}, {.Run = 2});
    RunRecord endless;
    endless.OpenEntry(7);
    endless.Settle({.LevelsWon = 2, .Paid = {101, 20}}, {.Run = 1}, 7);

    const auto claims = [](const DoubleDecision& decision) { return std::pair(decision.Run, decision.Paid); };
    EXPECT_EQ(claims(chapter.DoubleChapter(1, 9001003)), std::pair(1, std::vector<int>{101, 60}));
    EXPECT_TRUE(chapter.DoubleChapter(1, 9001003).IsRefused());
    EXPECT_EQ(claims(chapter.DoubleChapter(2, 9001001)), std::pair(2, std::vector<int>{101, 4}));
    EXPECT_EQ(claims(endless.DoubleEndless(1, 7)), std::pair(1, std::vector<int>{101, 20}));
    EXPECT_TRUE(endless.DoubleEndless(1, 7).IsRefused());
    EXPECT_EQ(chapter.Settled.Paid, (std::vector<int>{101, 4})) << "a claim keeps what the settlement paid";
}

// A run's result, reported again after the server has settled it (from a restarted game, which is a new start of its
// own, or from another device), is answered with what it paid then, and pays nothing more.
class Settlements : public Server {
protected:
    std::uint32_t Gold() { return Profile().gold(); }

    // A restart of the game and of the server: nothing of this start can be sent again.
    void StartAgain() { Restart(); }

    std::string Week() { return Format(" weekEnd: {0}", ASK(ChallengeInfo).weekend()); }

    game::S2CChallengeSetLvl Endless(const std::string& fields) { return ASK(ChallengeSetLvl, fields + Week()); }

    // Plays the first chapter's run from its first level, as the game does, winning each level before this one, and
    // gives the answer to this one's start.
    game::S2CWarFight ReachLevel(int level) {
        for (int won = 0; won < level; ++won) {
            EXPECT_THAT(ASK(WarFight, Format("chapter: 9001 level: {0}", won)), Has("Result: 0"));
            EXPECT_THAT(ASK(WarSetMapLvl, Format("chapter: 9001 level: {0}", won)), Has("Result: 0"));
        }
        return ASK(WarFight, Format("chapter: 9001 level: {0}", level));
    }

    void PassFirstChapter(int freeEntries = 1) {
        mServer->WithAccount("ada", [=](Account& account) {
            account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER);
            account.Profile->set_cardchallenge(freeEntries);
        });
    }

    // Holds "ada" to stored copies of her runs, as a store kept before the server recorded runs holds them.
    void StoreRunsUnrecorded() {
        mServer->WithAccount("ada", [](Account& account) {
            game::DbWarData& chapter = account.Runs[static_cast<int>(RunKind::Chapter)].Value;
            chapter.set_chapter(9001);
            chapter.set_level(1);
            game::DbWarData& endless = account.Runs[static_cast<int>(RunKind::Endless)].Value;
            endless.set_chapter(1);
            endless.set_level(2);
            account.RunRecords = {};
        });
    }

    // Restarts the server on "ada" stored as the version before runs were numbered kept her, or the one after it.
    void StoreSettlementsApart(bool keepsRecords) {
        mAda.reset();
        mServer.reset();
        ASSERT_NO_FATAL_FAILURE(StoreAsBeforeRunsWereNumbered(mFolder.Path() / "server.db", "ada", keepsRecords));
        Restart();
    }

    // Restarts the server on its store as one kept before the server recorded runs, which has no mark of that.
    void MakeStoreOlder() {
        mAda.reset();
        mServer.reset();
        ASSERT_TRUE(Database(mFolder.Path() / "server.db").Erase("runs-recorded"));
        Restart();
    }
};

// The first chapter has three levels, with FailGem 4 and VictoryGem 10.
TEST_F(Settlements, PayADefeatOnceAndRefuseToReviveIt) {
    EXPECT_THAT(ReachLevel(2), Has("Result: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 8"));
    // The run ends on the server too, so that the next login takes it away from the device.
    EXPECT_THAT(ASK(WarGet, "typ: 0"), Has("chapter: 0 level: 0"));

    StartAgain();
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 8"));
    EXPECT_THAT(ASK(WarFight, "typ: 0 chapter: 9001 level: 2 typ2: 1"), Has("Result: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 8"));
    EXPECT_EQ(Gold(), 8u);

    // A new run of the chapter is started, and its own defeat is paid.
    EXPECT_THAT(ReachLevel(2), Has("Result: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 16"));
    // Nor is a level paid that no open run has started.
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    ASK(WarFight, "typ: 0 chapter: 9001 level: 0");
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    EXPECT_EQ(Gold(), 16u);
}

TEST_F(Settlements, PayAChaptersFinalWinOnceAndItsDoubleOnce) {
    ReachLevel(2);
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2"), Has("goldAdd: 60 gold: 60 isFirst: true"));
    StartAgain();
    EXPECT_THAT(ASK(WarFight, "typ: 0 chapter: 9001 level: 2 typ2: 1"), Has("Result: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2"), Has("goldAdd: 60 gold: 60 isFirst: true"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2"), Has("Result: RECEIVED_ERR"));
    EXPECT_EQ(Gold(), 120u);

    // Played again, the chapter pays again, as a pass that is not the first.
    ReachLevel(2);
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2"), Has("goldAdd: 30 gold: 150 isFirst: false"));
}

// The endless pay is 10 diamonds and 2 stones a level.
TEST_F(Settlements, PayAnEndlessRunOnlyWhileOpenForTheLevelsThatItWon) {
    PassFirstChapter();
    // No run open: neither an end nor a continue.
    EXPECT_THAT(Endless("typ: 3 lvl: 7"), Has("result: 1 goldAdd: 0"));
    EXPECT_THAT(Endless("typ: 4"), Has("result: 5"));
    EXPECT_THAT(Endless("typ: 1"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 4"), Has("result: 0"));
    // Levels are won one at a time, each in its start, and an end claims no more than those.
    ASK(WarFight, "typ: 1 chapter: 1 level: 0");
    EXPECT_THAT(Endless("typ: 0 lvl: 1000000"), Has("result: 1"));
    EXPECT_THAT(Endless("typ: 0 lvl: 1"), Has("result: 0"));
    ASK(WarFight, "typ: 1 chapter: 1 level: 1");
    EXPECT_THAT(Endless("typ: 0 lvl: 2"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 3 lvl: 1000000"), Has("result: 0 goldAdd: 20 numRecastStoneAdd: 4 gold: 20"));
    EXPECT_THAT(ASK(WarGet, "typ: 1"), Has("chapter: 0 level: 0"));

    StartAgain();
    EXPECT_THAT(Endless("typ: 3 lvl: 2"), Has("result: 0 goldAdd: 20 numRecastStoneAdd: 4 gold: 20"));
    EXPECT_THAT(Endless("typ: 4"), Has("result: 5"));
    EXPECT_THAT(Endless("typ: 0 lvl: 3"), Has("result: 1"));
    EXPECT_THAT(Profile(), Has("gold: 20 numRecastStone: 4"));
}

// A run is opened only by a level start or an entry that the server took; an upload of a run, and a first report of
// its result, open none, whatever the account's record holds.
TEST_F(Settlements, OpenNoRunByAnUploadOrAReport) {
    const auto uploadAndClaim = [this] {
        ASK(WarSet, "typ: 1 chapter: 1 level: 1000000");
        EXPECT_THAT(Endless("typ: 3 lvl: 1000000"), Has("result: 1 goldAdd: 0"));
        EXPECT_THAT(Endless("typ: 5"), Has("result: 1"));
        ASK(WarSet, "typ: 0 chapter: 9001 level: 2");
        EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
        EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
        EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2"), Has("Result: RECEIVED_ERR"));
        EXPECT_THAT(Profile(), Has("gold: 0 numRecastStone: 0"));
    };
    uploadAndClaim();
    // Nor an account whose records were emptied since its store was marked.
    StoreRunsUnrecorded();
    Restart();
    uploadAndClaim();
}

// A store kept before the server recorded runs holds each account, once, to the runs that its stored copies held
// when the store was first read: they stay open there, and pay no more than their levels.
TEST_F(Settlements, KeepTheRunsOfAnOlderStoreOpenWhereItsCopiesStood) {
    PassFirstChapter();
    StoreRunsUnrecorded();
    MakeStoreOlder();
    EXPECT_THAT(Endless("typ: 4"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 0 lvl: 3"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 3 lvl: 1000000"), Has("result: 0 goldAdd: 30 numRecastStoneAdd: 6 gold: 30"));
    EXPECT_THAT(Endless("typ: 4"), Has("result: 5"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1"), Has("Result: 0 goldAdd: 4 gold: 34"));

    // The store is marked as it is read: the copies, stored again, open nothing at the next start.
    StoreRunsUnrecorded();
    Restart();
    EXPECT_THAT(Endless("typ: 4"), Has("result: 5"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    EXPECT_EQ(Gold(), 34u);
}

// While the store cannot be opened, as on a full disk, a request keeps nothing that could reach the file once it opens:
// not the mark of a new store, which would close the runs that an older store holds open, and not a new account, whose
// number the file's first account has already.
TEST_F(Settlements, KeepNothingOfARequestWhileTheStoreCannotBeOpened) {
    StoreRunsUnrecorded();
    mAda.reset();
    mServer.reset();
    ASSERT_TRUE(Database(mFolder.Path() / "server.db").Erase("runs-recorded"));
    UnsyncedWrites writes;
    bool isFull = true;
    writes.RefusesOpening = [&](const std::string& name) { return isFull && name.starts_with("server.db"); };
    ExpectError("server.db cannot be opened");
    mServer.emplace(ServerOptions{.DataFolder = mFolder.Path(), .Now = [this] { return mNow.load(); }, .Seed = 1},
                    mContent);
    Client bo(mDriver, mServer->Port());
    bo.Send<game::C2SMsgLoginReq>("account: 'bo'");
    EXPECT_TRUE(bo.ClosesBeforeAnAnswer());
    isFull = false;
    // Before: the defeat of the run held at its copy's level was refused, 0 where 4 is due, and "bo" was 100001 too.
    mAda.emplace(mDriver, mServer->Port()).Login("ada");
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1"), Has("Result: 0 goldAdd: 4 gold: 4"));
    EXPECT_EQ(Client(mDriver, mServer->Port()).Login("bo").uid(), 100002u);
    mAda.reset();
    mServer.reset();
}

// One account on two devices: each report names the run that earned it, and pays or settles only that run, however
// late it comes. Between the two devices the game and the server start again, so nothing is sent twice by the socket.
TEST_F(Settlements, SettleAndDoubleOnlyTheChapterRunThatAResultNames) {
    // A's defeat at the last level pays 8; its answer is lost.
    EXPECT_THAT(ReachLevel(2), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2 run: 1"), Has("goldAdd: 8 gold: 8"));
    // B starts the chapter again and comes to the same level.
    StartAgain();
    EXPECT_THAT(ReachLevel(2), Has("Result: 0 run: 2"));
    EXPECT_THAT(ASK(WarGet, "typ: 0"), Has("run: 2"));
    // A's defeat, sent again, is answered with what it paid and leaves B's run open.
    StartAgain();
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2 run: 1"), Has("Result: 0 goldAdd: 8 gold: 8"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2 run: 1"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    EXPECT_THAT(ASK(WarGet, "typ: 0"), Has("run: 2"));
    // B wins the chapter; A's double, left on show, doubles its own defeat and nothing of it, once.
    StartAgain();
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2 run: 2"), Has("goldAdd: 60 gold: 68 isFirst: true"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2 run: 1"), Has("Result: 0 goldAdd: 8 gold: 76"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2 run: 1"), Has("Result: RECEIVED_ERR"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2 run: 1"), Has("Result: 0 goldAdd: 8 gold: 76"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2 run: 2"), Has("Result: 0 goldAdd: 60"));
    EXPECT_EQ(Gold(), 136u);
}

TEST_F(Settlements, SettleEndAndDoubleOnlyTheEndlessRunThatAResultNames) {
    PassFirstChapter(2);
    EXPECT_THAT(Endless("typ: 1"), Has("result: 0"));
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 0"), Has("Result: 0 run: 1"));
    Endless("typ: 0 lvl: 1 run: 1");
    EXPECT_THAT(Endless("typ: 3 lvl: 1 run: 1"), Has("result: 0 goldAdd: 10"));
    // Another device's run wins 3 levels; the first run's end, sent again, settles nothing of it.
    StartAgain();
    EXPECT_THAT(Endless("typ: 1"), Has("result: 0"));
    for (int level = 0; level < 3; ++level) {
        EXPECT_THAT(ASK(WarFight, Format("typ: 1 chapter: 1 level: {0}", level)), Has("Result: 0 run: 2"));
        EXPECT_THAT(Endless(Format("typ: 0 run: 2 lvl: {0}", level + 1)), Has("result: 0"));
    }
    // Reports of the first run count nothing in the second.
    EXPECT_THAT(Endless("typ: 0 lvl: 4 run: 1"), Has("result: 1"));
    StartAgain();
    EXPECT_THAT(Endless("typ: 3 lvl: 1 run: 1"), Has("result: 0 goldAdd: 10 gold: 10"));
    EXPECT_THAT(Endless("typ: 4"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 3 lvl: 3 run: 2"), Has("result: 0 goldAdd: 30 gold: 40"));
    // Each one's end, asked again after a restart, is answered with its own; each doubles its own, once.
    StartAgain();
    EXPECT_THAT(Endless("typ: 3 lvl: 1 run: 1"), Has("result: 0 goldAdd: 10 gold: 40"));
    EXPECT_THAT(Endless("typ: 5 run: 1"), Has("result: 0 goldAdd: 10"));
    EXPECT_THAT(Endless("typ: 5 run: 1"), Has("result: 1"));
    EXPECT_THAT(Endless("typ: 3 lvl: 3 run: 2"), Has("result: 0 goldAdd: 30 gold: 50"));
    EXPECT_THAT(Endless("typ: 5 run: 2"), Has("result: 0 goldAdd: 30"));
    EXPECT_THAT(Profile(), Has("gold: 80 numRecastStone: 16"));
}

// The store is updated from the version before runs were numbered (or from the one after it, which kept the
// settlements apart too) while a device that names no run has its results left on show: its doubles take those
// results' settlements, not a later run's that another device names, and each run's own double is paid once. Before:
// A's double took B's 8 where 30 is due, and B's was refused; endless, A's took B's 30 where 10 is due.
TEST_F(Settlements, DoubleTheSettlementsOfResultsLeftOnShowAcrossAnUpdate) {
    for (const bool keepsRecords : {false, true}) {
        SCOPED_TRACE(keepsRecords ? "stored beside the records" : "stored before runs were numbered");
        PassFirstChapter(2);
        mServer->WithAccount("ada", [](Account& account) { account.Profile->set_gold(0); });
        // A's chapter won and its endless run ended, both left on show.
        ReachLevel(2);
        EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2"), Has("goldAdd: 30 gold: 30"));
        Endless("typ: 1");
        ASK(WarFight, "typ: 1 chapter: 1 level: 0");
        Endless("typ: 0 lvl: 1");
        EXPECT_THAT(Endless("typ: 3 lvl: 1"), Has("goldAdd: 10 numRecastStoneAdd: 2 gold: 40"));
        StoreSettlementsApart(keepsRecords);
        // B, updated, gives up a run at the same level and ends an endless run, naming them.
        const int chapterRun = static_cast<int>(ASK(WarFight, "chapter: 9001 level: 0").run());
        ASSERT_NE(chapterRun, 0);
        for (int level = 0; level < 2; ++level) {
            ASK(WarSetMapLvl, Format("chapter: 9001 level: {0} run: {1}", level, chapterRun));
            ASK(WarFight, Format("chapter: 9001 level: {0}", level + 1));
        }
        EXPECT_THAT(ASK(WarSetMapLvl, Format("typ: 1 chapter: 9001 level: 2 run: {0}", chapterRun)),
                    Has("goldAdd: 8 gold: 48"));
        Endless("typ: 1");
        const int endlessRun = static_cast<int>(ASK(WarFight, "typ: 1 chapter: 1 level: 0").run());
        for (int level = 0; level < 3; ++level) {
            if (level != 0) ASK(WarFight, Format("typ: 1 chapter: 1 level: {0}", level));
            Endless(Format("typ: 0 run: {0} lvl: {1}", endlessRun, level + 1));
        }
        EXPECT_THAT(Endless(Format("typ: 3 lvl: 3 run: {0}", endlessRun)), Has("goldAdd: 30 gold: 78"));
        // A's doubles, naming no run; then B's.
        EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2"), Has("Result: 0 goldAdd: 30 gold: 108"));
        EXPECT_THAT(Endless("typ: 5"), Has("result: 0 goldAdd: 10 numRecastStoneAdd: 2 gold: 118"));
        EXPECT_THAT(ASK(WarSetMapLvl, Format("typ: 3 chapter: 9001 level: 2 run: {0}", chapterRun)),
                    Has("Result: 0 goldAdd: 8 gold: 126"));
        EXPECT_THAT(Endless(Format("typ: 5 run: {0}", endlessRun)), Has("result: 0 goldAdd: 30 numRecastStoneAdd: 6"));
        EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2"), Has("Result: RECEIVED_ERR"));
        EXPECT_THAT(Endless("typ: 5"), Has("result: 1"));
        EXPECT_EQ(Gold(), 156u);
    }
}

// A result whose answer was lost before the update is asked again, naming no run, beside a run that another device
// has begun since and whose reports name it: it is answered with what it paid, and the other run stays open. Before:
// the defeat settled the other device's run (8 more) and the endless end the other's for its levels (10 more).
TEST_F(Settlements, AnswerAResultAskedAgainAcrossAnUpdateWithItsOwnSettlement) {
    PassFirstChapter(2);
    ReachLevel(2);
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 8"));
    Endless("typ: 1");
    ASK(WarFight, "typ: 1 chapter: 1 level: 0");
    Endless("typ: 0 lvl: 1");
    EXPECT_THAT(Endless("typ: 3 lvl: 1"), Has("goldAdd: 10 numRecastStoneAdd: 2 gold: 18"));
    StoreSettlementsApart(false);
    const int chapterRun = static_cast<int>(ASK(WarFight, "chapter: 9001 level: 0").run());
    for (int level = 0; level < 2; ++level) {
        ASK(WarSetMapLvl, Format("chapter: 9001 level: {0} run: {1}", level, chapterRun));
        ASK(WarFight, Format("chapter: 9001 level: {0}", level + 1));
    }
    Endless("typ: 1");
    const int endlessRun = static_cast<int>(ASK(WarFight, "typ: 1 chapter: 1 level: 0").run());
    Endless(Format("typ: 0 run: {0} lvl: 1", endlessRun));

    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("Result: 0 goldAdd: 8 gold: 18"));
    EXPECT_THAT(Endless("typ: 3 lvl: 1"), Has("result: 0 goldAdd: 10 numRecastStoneAdd: 2 gold: 18"));
    EXPECT_THAT(ASK(WarGet, "typ: 0"), Has(Format("run: {0}", chapterRun)));
    EXPECT_THAT(ASK(WarGet, "typ: 1"), Has(Format("run: {0}", endlessRun)));
    // The other device's own reports still settle its runs.
    EXPECT_THAT(ASK(WarSetMapLvl, Format("typ: 1 chapter: 9001 level: 2 run: {0}", chapterRun)),
                Has("goldAdd: 8 gold: 26"));
    EXPECT_THAT(Endless(Format("typ: 3 lvl: 1 run: {0}", endlessRun)),
                Has("goldAdd: 10 numRecastStoneAdd: 2 gold: 36"));
}

// The last version's game names no run in a level's report while that level's start is unanswered, at any level, as
// it is across the server's update. Such a report counts in the run that the same start of the game went on with at
// that level, and in no run that another start's last start went on with. Before: the win of level 1 was refused,
// the start of level 2 too, and the first pass (60) never paid.
TEST_F(Settlements, CountAReportNamingNoRunInTheRunThatTheSameStartOfTheGameWentOnWith) {
    const std::string address = LookUp(mDriver, mServer->Url(), "ada");
    mAda.emplace(mDriver, address).Login("ada");
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 0"), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "chapter: 9001 level: 0 run: 1"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 1"), Has("Result: 0 run: 1"));
    // The server is updated before the report goes.
    Restart();
    // Another device's report of the level, naming none, is of no run that its own starts went on with.
    Client other(mDriver, LookUp(mDriver, mServer->Url(), "ada"));
    other.Login("ada");
    other.Send<game::C2SWarSetMapLvl>("chapter: 9001 level: 1");
    EXPECT_THAT(other.Next<game::S2CWarSetMapLvl>(), Has("Result: TARGET_NOT_FIND"));
    mAda.emplace(mDriver, address).Login("ada");
    EXPECT_THAT(ASK(WarSetMapLvl, "chapter: 9001 level: 1"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 2"), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "chapter: 9001 level: 2"), Has("Result: 0 goldAdd: 60 gold: 60 isFirst: true"));
    EXPECT_THAT(ASK(WarSetMapLvl, "chapter: 9001 level: 2"), Has("Result: 0 goldAdd: 60 gold: 60 isFirst: true"));

    // So too an endless level's win.
    PassFirstChapter();
    EXPECT_THAT(Endless("typ: 1"), Has("result: 0"));
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 0"), Has("Result: 0 run: 1"));
    EXPECT_THAT(Endless("typ: 0 lvl: 1 run: 1"), Has("result: 0"));
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 1"), Has("Result: 0 run: 1"));
    Restart();
    mAda.emplace(mDriver, address).Login("ada");
    EXPECT_THAT(Endless("typ: 0 lvl: 2"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 3 lvl: 2"), Has("result: 0 goldAdd: 20 gold: 80"));
}

// A chapter begun anew is a run of its own, whose start's answer may be lost: the device then names no run in the first
// level's report. Before: the record moved to level 0 as run 1, named, so the win was refused (TARGET_NOT_FIND) and so
// was the next start.
TEST_F(Settlements, OpenARunForAChapterBegunAnewWhereverTheRunStood) {
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 0"), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "chapter: 9001 level: 0 run: 1"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 1"), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 0"), Has("Result: 0 run: 2"));
    EXPECT_THAT(ASK(WarSetMapLvl, "chapter: 9001 level: 0"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 1"), Has("Result: 0 run: 2"));
    // The run left behind counts nothing more.
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1 run: 1"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "chapter: 9001 level: 1 run: 2"), Has("Result: 0"));
}

// An endless run's end and its double, asked again after the week has turned, are of the week that settled it, each
// once. An older store kept its settlement without its week: both are of it then, whatever week they name. Before: the
// older store's end paid 10 and its double was refused (result 5).
TEST_F(Settlements, DoubleAnEndlessRunOnceForTheWeekThatSettledItAsItsEndIsAnswered) {
    for (const bool isOlderStore : {false, true}) {
        SCOPED_TRACE(isOlderStore ? "kept by the version before runs were numbered" : "kept by this one");
        PassFirstChapter();
        mServer->WithAccount("ada", [](Account& account) {
            account.Profile->set_gold(0);
            account.Profile->set_numrecaststone(0);
        });
        const std::string week = Week();
        Endless("typ: 1");
        ASK(WarFight, "typ: 1 chapter: 1 level: 0");
        Endless("typ: 0 lvl: 1");
        EXPECT_THAT(Endless("typ: 3 lvl: 1"), Has("goldAdd: 10"));
        if (isOlderStore) {
            StoreSettlementsApart(false);
        } else {
            StartAgain();
        }
        PassDays(7);
        // Its end sent again after the week's turn is still the one settled.
        EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 3 lvl: 1" + week), Has("result: 0 goldAdd: 10"));
        if (!isOlderStore) {
            EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5 weekEnd: 0"), Has("result: 5"));
            EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5" + Week()), Has("result: 5"));
        }
        EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5" + week), Has("result: 0 goldAdd: 10"));
        EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5" + week), Has("result: 1"));
        EXPECT_THAT(Profile(), Has("gold: 20 numRecastStone: 4"));
    }
}

}  // namespace
}  // namespace threefold::standin
