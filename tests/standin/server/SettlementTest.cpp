#include "net/wire/RequestCodes.h"
#include "standin/server/ServerFixture.h"

namespace threefold::standin {
namespace {

// A run's result, reported again after the server has settled it (from a restarted game, which is a new start of its
// own, or from another device), is answered with what it paid then, and pays nothing more.
class Settlements : public Server {
protected:
    std::uint32_t Gold() { return Profile().gold(); }

    // A restart of the game and of the server: nothing of this start can be sent again.
    void StartAgain() { Restart(); }

    std::string Week() { return Format(" weekEnd: {0}", ASK(ChallengeInfo).weekend()); }

    game::S2CChallengeSetLvl Endless(const std::string& fields) { return ASK(ChallengeSetLvl, fields + Week()); }

    void PassFirstChapter() {
        mServer->WithAccount("ada",
                             [](Account& account) { account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER); });
    }
};

// The first chapter has three levels, with FailGem 4 and VictoryGem 10.
TEST_F(Settlements, PayADefeatOnceAndRefuseToReviveIt) {
    EXPECT_THAT(ASK(WarFight, "typ: 0 chapter: 9001 level: 2"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 8"));
    // The run ends on the server too, so that the next login takes it away from the device.
    EXPECT_THAT(ASK(WarGet, "typ: 0"), Has("chapter: 0 level: 0"));

    StartAgain();
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 8"));
    EXPECT_THAT(ASK(WarFight, "typ: 0 chapter: 9001 level: 2 typ2: 1"), Has("Result: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 8"));
    EXPECT_EQ(Gold(), 8u);

    // A new run of the chapter is started, and its own defeat is paid.
    EXPECT_THAT(ASK(WarFight, "typ: 0 chapter: 9001 level: 0"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarFight, "typ: 0 chapter: 9001 level: 2"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 2"), Has("goldAdd: 8 gold: 16"));
    // Nor is a level paid that no open run has started.
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    ASK(WarFight, "typ: 0 chapter: 9001 level: 0");
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 1 chapter: 9001 level: 1"), Has("Result: TARGET_NOT_FIND goldAdd: 0"));
    EXPECT_EQ(Gold(), 16u);
}

TEST_F(Settlements, PayAChaptersFinalWinOnceAndItsDoubleOnce) {
    ASK(WarFight, "typ: 0 chapter: 9001 level: 2");
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2"), Has("goldAdd: 60 gold: 60 isFirst: true"));
    StartAgain();
    EXPECT_THAT(ASK(WarFight, "typ: 0 chapter: 9001 level: 2 typ2: 1"), Has("Result: 1"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 0 chapter: 9001 level: 2"), Has("goldAdd: 60 gold: 60 isFirst: true"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2"), Has("Result: 0"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9001 level: 2"), Has("Result: RECEIVED_ERR"));
    EXPECT_EQ(Gold(), 120u);

    // Played again, the chapter pays again, as a pass that is not the first.
    ASK(WarFight, "typ: 0 chapter: 9001 level: 0");
    ASK(WarFight, "typ: 0 chapter: 9001 level: 2");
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
    // Levels are won one at a time, and an end claims no more than those.
    EXPECT_THAT(Endless("typ: 0 lvl: 1000000"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 0 lvl: 2"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 3 lvl: 1000000"), Has("result: 0 goldAdd: 20 numRecastStoneAdd: 4 gold: 20"));
    EXPECT_THAT(ASK(WarGet, "typ: 1"), Has("chapter: 0 level: 0"));

    StartAgain();
    EXPECT_THAT(Endless("typ: 3 lvl: 2"), Has("result: 0 goldAdd: 20 numRecastStoneAdd: 4 gold: 20"));
    EXPECT_THAT(Endless("typ: 4"), Has("result: 5"));
    EXPECT_THAT(Endless("typ: 0 lvl: 3"), Has("result: 1"));
    EXPECT_THAT(Profile(), Has("gold: 20 numRecastStone: 4"));
}

// An account saved before the server recorded its runs keeps the endless run that it had entered then.
TEST_F(Settlements, KeepAnEndlessRunOfAnOlderRecordOpenForTheLevelsThatItWon) {
    PassFirstChapter();
    mServer->WithAccount("ada", [](Account& account) {
        game::DbWarData& run = account.Runs[static_cast<int>(RunKind::Endless)].Value;
        run.set_chapter(1);
        run.set_level(2);
        account.RunRecords = {};
    });
    EXPECT_THAT(Endless("typ: 4"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 0 lvl: 3"), Has("result: 0"));
    EXPECT_THAT(Endless("typ: 3 lvl: 1000000"), Has("result: 0 goldAdd: 30 numRecastStoneAdd: 6 gold: 30"));
    EXPECT_THAT(Endless("typ: 4"), Has("result: 5"));
}

TEST_F(Settlements, DoubleAnEndlessRunOnceForTheWeekThatSettledIt) {
    PassFirstChapter();
    const std::string week = Week();
    Endless("typ: 1");
    Endless("typ: 0 lvl: 1");
    EXPECT_THAT(Endless("typ: 3 lvl: 1"), Has("goldAdd: 10"));
    StartAgain();
    PassDays(7);
    // Its end sent again after the week's turn is still the one settled.
    EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 3 lvl: 1" + week), Has("result: 0 goldAdd: 10"));
    EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5 weekEnd: 0"), Has("result: 5"));
    EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5" + Week()), Has("result: 5"));
    EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5" + week), Has("result: 0"));
    EXPECT_THAT(ASK(ChallengeSetLvl, "typ: 5" + week), Has("result: 1"));
    EXPECT_THAT(Profile(), Has("gold: 20 numRecastStone: 4"));
}

}  // namespace
}  // namespace threefold::standin
