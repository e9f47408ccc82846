#include "data/tables/EndlessChallengeRules.h"
#include "engine/storage/Database.h"
#include "net/wire/AnswerCodes.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/ServerFixture.h"
#include "support/OlderForms.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold::standin {
namespace {

// The server counts a run's progress only as the game earns it, on the game's own tables: the last chapter, 9010, has
// 20 levels and pays 280 diamonds a level for a win, twice that for a first pass; an endless level pays 15 diamonds
// and 5 stones, and the challenge opens after 5 chapters.
constexpr std::uint32_t REFUSED = 1;

constexpr int Id(ItemType item) {
    return static_cast<int>(item);
}

class EarnedProgress : public Server {
protected:
    EarnedProgress() {
        mContent = ServerContent::Load(mDriver.App().ContentFolder());
        Restart();
    }

    // The progress of the daily task that wants five wins with Wren.
    int WinsWithWren() {
        constexpr int WREN_TASK = 8;
        int count = 0;
        mServer->WithAccount("ada", [&](const Account& account) {
            const auto found = account.Today.TaskProgress.find(WREN_TASK);
            count = found == account.Today.TaskProgress.end() ? 0 : found->second;
        });
        return count;
    }

    std::string Week() { return Format(" weekEnd: {0}", ASK(ChallengeInfo).weekend()); }

    // As if the account had passed the chapters up to this one.
    void PassChaptersUpTo(std::uint32_t chapter) {
        mServer->WithAccount("ada", [=](Account& account) { account.Profile->set_unlockchapternew(chapter); });
    }

    // Plays a chapter's run from its first level to its last, as the game sends it, and gives the final win's answer.
    game::S2CWarSetMapLvl PlayChapter(std::uint32_t chapter) {
        const int levels = mContent.LevelCount(static_cast<int>(chapter));
        for (int level = 0; level < levels - 1; ++level) {
            EXPECT_THAT(ASK(WarFight, Format("chapter: {0} level: {1}", chapter, level)), Has("Result: 0")) << level;
            EXPECT_THAT(ASK(WarSetMapLvl, Format("chapter: {0} level: {1}", chapter, level)), Has("Result: 0"));
        }
        ASK(WarFight, Format("chapter: {0} level: {1}", chapter, levels - 1));
        return ASK(WarSetMapLvl, Format("chapter: {0} level: {1}", chapter, levels - 1));
    }
};

// What a cheating client tries with raw requests, and what each would have paid or moved before the server counted
// progress itself. Each attempt is made on a fresh account, and is refused and changes nothing.
TEST_F(EarnedProgress, RefusesProgressThatNoRunEarned) {
    struct Attempt {
        const char* Name;
        std::function<void()> Tries;
        const char* Before;  // what it gained before
        int RunAt = 0;       // the level id at which a run that it opened stands, 0 for none
    };
    const auto start = [&](const char* fields) { return ASK(WarFight, fields).result(); };
    const auto report = [&](const char* fields) { return ASK(WarSetMapLvl, fields).result(); };
    const Attempt attempts[] = {
        {"a start and a win at the last level of the last chapter, its double, and a start and a win again",
         [&] {
             EXPECT_EQ(start("chapter: 9010 level: 19"), REFUSED);
             EXPECT_EQ(report("chapter: 9010 level: 19"), em::TARGET_NOT_FIND);
             EXPECT_EQ(report("typ: 3 chapter: 9010 level: 19"), em::RECEIVED_ERR);
             EXPECT_EQ(start("chapter: 9010 level: 19"), REFUSED);
             EXPECT_EQ(report("chapter: 9010 level: 19"), em::TARGET_NOT_FIND);
         },
         "28,000 diamonds, chapter 10 and the challenge opened"},
        {"a win reported with no start", [&] { EXPECT_EQ(report("chapter: 9001 level: 0"), em::TARGET_NOT_FIND); },
         "9001001 in the level ranking"},
        {"a start at a later level of the first chapter", [&] { EXPECT_EQ(start("chapter: 9001 level: 5"), REFUSED); },
         "a run opened there"},
        {"a start of a chapter that is not opened", [&] { EXPECT_EQ(start("chapter: 9002 level: 0"), REFUSED); },
         "a run opened there"},
        {"a start that skips a level of the open run",
         [&] {
             EXPECT_EQ(start("chapter: 9001 level: 0"), 0u);
             EXPECT_EQ(start("chapter: 9001 level: 2"), REFUSED);
             EXPECT_EQ(report("chapter: 9001 level: 2"), em::TARGET_NOT_FIND);
             EXPECT_EQ(report("chapter: 9001 level: 1"), em::TARGET_NOT_FIND);
         },
         "the run moved to level 3, 9001002 in the level ranking", 9001001},
        {"a start of a level of an endless run that none is open for",
         [&] { EXPECT_EQ(start("typ: 1 chapter: 1 level: 0"), REFUSED); }, "none"},
    };
    for (const Attempt& attempt : attempts) {
        SCOPED_TRACE(attempt.Name);
        mServer->WithAccount("ada", [&](Account& account) { account = Account::Create(100001, mNow, mContent); });
        attempt.Tries();
        EXPECT_THAT(Profile(), Has("gold: 0 unlockChapterNew: 0 chapter: 0 level: 0")) << "before: " << attempt.Before;
        EXPECT_THAT(ASK(RankInfo, "typ: 0"), Has("myNum: 0")) << "before: " << attempt.Before;
        mServer->WithAccount("ada", [&](Account& account) {
            const RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
            EXPECT_EQ(record.IsOpen ? record.LevelID : 0, attempt.RunAt) << "before: " << attempt.Before;
        });
    }
}

TEST_F(EarnedProgress, CountsEndlessLevelsOnlyAsTheyAreStartedAndWonInTurn) {
    PassChaptersUpTo(9005);
    const std::string week = Week();
    const auto step = [&](const std::string& fields) { return ASK(ChallengeSetLvl, fields + week); };
    EXPECT_THAT(step("typ: 1"), Has("result: 0"));
    // Before: 50 levels counted won, and an end that paid 750 diamonds and 250 stones.
    for (int level = 1; level <= 50; ++level) EXPECT_THAT(step(Format("typ: 0 lvl: {0}", level)), Has("result: 1"));
    EXPECT_THAT(ASK(ChallengeInfo), Has("myNum: 0"));
    // Each level is started as the next one, and only then is its win counted.
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 1"), Has("Result: 1"));
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 0"), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 0 typ2: 1"), Has("Result: 0 run: 1"));
    EXPECT_THAT(step("typ: 0 lvl: 2"), Has("result: 1"));
    EXPECT_THAT(step("typ: 0 lvl: 1"), Has("result: 0"));
    EXPECT_THAT(step("typ: 0 lvl: 1"), Has("result: 0"));
    EXPECT_THAT(step("typ: 0 lvl: 2"), Has("result: 1"));
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 0"), Has("Result: 1"));
    EXPECT_THAT(ASK(WarFight, "typ: 1 chapter: 1 level: 1"), Has("Result: 0"));
    EXPECT_THAT(step("typ: 0 lvl: 2"), Has("result: 0"));
    EXPECT_THAT(ASK(ChallengeInfo), Has("myNum: 2"));
    EXPECT_THAT(step("typ: 3 lvl: 50"), Has("result: 0 goldAdd: 30 numRecastStoneAdd: 10"));
}

// A chapter's final win pays its first pass and opens the next chapter only for a run that started at the chapter's
// first level and won each level in turn, as the game plays it: the next level after a win, the same level again
// after a defeat (a revive) or when its start is sent again.
TEST_F(EarnedProgress, PaysAChaptersFirstPassForARunPlayedFromItsFirstLevel) {
    PassChaptersUpTo(9009);
    EXPECT_THAT(ASK(WarFight, "chapter: 9010 level: 0"), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarFight, "chapter: 9010 level: 0 typ2: 1"), Has("Result: 0 run: 1"));
    EXPECT_THAT(ASK(WarFight, "chapter: 9010 level: 0"), Has("Result: 0 run: 1"));
    EXPECT_THAT(PlayChapter(9010), Has("Result: 0 goldAdd: 11200 gold: 11200 isFirst: true"));
    EXPECT_THAT(ASK(WarSetMapLvl, "typ: 3 chapter: 9010 level: 19"), Has("Result: 0"));
    EXPECT_THAT(Profile(), Has("gold: 22400 unlockChapterNew: 9010 chapter: 9010 level: 19"));
    EXPECT_THAT(PlayChapter(9010), Has("Result: 0 goldAdd: 5600 gold: 28000 isFirst: false"));
    EXPECT_THAT(ASK(RankInfo, "typ: 0"), Has("myNum: 9010019"));
}

// The server keeps a copy of a run, which it shows to the account's other devices, only for a run that it opened: where
// that run stands, at the level after it (a win or a start on its way), or at the first level of an opened chapter,
// where a run begins before its start is heard. An empty copy is a run that ended.
TEST_F(EarnedProgress, KeepsACopyOnlyOfARunThatItOpened) {
    struct Upload {
        const char* Copy;
        bool IsKept;
    };
    const auto tries = [&](std::initializer_list<Upload> uploads) {
        for (const Upload& upload : uploads) {
            SCOPED_TRACE(upload.Copy);
            const std::string copy = Format("{0} coin: 77", upload.Copy);
            EXPECT_EQ(ASK(WarSet, copy).result() == em::SUCCESS, upload.IsKept);
            const std::string typ = std::string_view(upload.Copy).starts_with("typ: 1") ? "typ: 1" : "typ: 0";
            EXPECT_EQ(ASK(WarGet, typ).coin() == 77, upload.IsKept) << "before: every copy kept";
            ASK(WarSet, typ + " coin: 1");
        }
    };
    tries({{"chapter: 9002", false},
           {"chapter: 9001 level: 3", false},
           {"typ: 1 chapter: 1", false},
           {"chapter: 9001", true},
           {"", true}});
    ASK(WarFight, "chapter: 9001 level: 0");
    ASK(WarSetMapLvl, "chapter: 9001 level: 0");
    ASK(WarFight, "chapter: 9001 level: 1");
    tries({{"chapter: 9001 level: 1", true},
           {"chapter: 9001 level: 2", true},
           {"chapter: 9001 level: 3", false},
           {"chapter: 9002 level: 1", false},
           {"chapter: 9002", false},
           {"chapter: 9001", true}});
    PassChaptersUpTo(9005);
    const std::string week = Week();
    ASK(ChallengeSetLvl, "typ: 1" + week);
    tries({{"typ: 1 chapter: 1", true},
           {"typ: 1 chapter: 1 level: 1", true},
           {"typ: 1 chapter: 1 level: 2", false},
           {"typ: 1 chapter: 9001", false}});
}

// A slot opens only for a trial whose start the server heard, once for each: the device's word is only the fight's
// outcome. The sword, 22101, has three slots.
TEST_F(EarnedProgress, OpensAnAwakeningSlotOnlyAfterItsTrialsStart) {
    PassChaptersUpTo(9005);
    const auto unlock = [&](int slot) {
        return ASK(EquipAwakenUnlock, Format("equipId: 22101 awakeID: 221010{0}", slot));
    };
    const auto trial = [&](int slot) { ASK(WarFight, Format("typ: 2 chapter: 221010{0}", slot)); };
    const auto open = [&] {
        const auto records = Profile().lstawaken();
        return records.contains(22101) ? records.at(22101).lstaffix_size() : 0;
    };
    EXPECT_EQ(unlock(1).result(), REFUSED) << "before: a bare unlock opened the slot";
    EXPECT_EQ(open(), 0);
    trial(1);
    EXPECT_EQ(unlock(2).result(), REFUSED) << "another slot's trial";
    const auto opened = unlock(1);
    ASSERT_EQ(opened.result(), 0u);
    EXPECT_EQ(unlock(1).DebugString(), opened.DebugString()) << "sent again after a stop, it is answered alike";
    // A trial heard twice is one, and one started for an open slot opens no other.
    trial(1);
    trial(2);
    trial(2);
    EXPECT_EQ(unlock(3).result(), REFUSED);
    EXPECT_EQ(unlock(2).result(), 0u);
    EXPECT_EQ(unlock(2).equip().lstaffix_size(), 2);
    EXPECT_EQ(open(), 2);
    mServer->WithAccount("ada", [](const Account& account) { EXPECT_TRUE(account.TrialsStarted.empty()); });
}

// The awakening opens, as the home screen shows its page, after five chapters passed. Before, a fresh account opened
// 84 slots on all 24 pieces and recast them with a gift code's stones; now its trials, unlocks, recasts, choices and
// the video's recast lock are refused and change nothing. The sword, 22101, has three slots.
TEST_F(EarnedProgress, OpensTheAwakeningOnlyAfterTheChaptersThatTheGameAsks) {
    PassChaptersUpTo(9004);
    mServer->WithAccount("ada", [](Account& account) {
        account.Grant({{Id(ItemType::RecastStone), 100}, {Id(ItemType::RecastLock), 10}});
        // As if the three slots of the wand, 22201, had opened before the server counted chapters for them.
        auto& wand = (*account.Profile->mutable_lstawaken())[22201];
        for (const int slot : {1, 2, 3}) wand.add_lstaffix()->set_awakeid(22201 * 100 + slot);
        *wand.mutable_lstaffixnew() = wand.lstaffix();
    });
    const game::S2CUserBaseResp before = Profile();
    const auto tries = [&] {
        return std::vector<std::uint32_t>{
            ASK(WarFight, "typ: 2 chapter: 2210101").result(),
            ASK(EquipAwakenUnlock, "equipId: 22101 awakeID: 2210101").result(),
            ASK(EquipAwakenRefresh, "equipId: 22201 awakeID: [2220101, 2220102, 2220103]").result(),
            ASK(EquipAwakenConfirm, "equipId: 22201").result(),
            static_cast<std::uint32_t>(
                ASK(WarCnt, Format("typ: {0}", static_cast<int>(RewardType::RecastLock))).result()),
        };
    };
    EXPECT_THAT(tries(), testing::Each(testing::Ne(0u))) << "before: each carried out";
    EXPECT_EQ(Profile().DebugString(), before.DebugString());
    mServer->WithAccount("ada", [](const Account& account) { EXPECT_TRUE(account.TrialsStarted.empty()); });

    PassChaptersUpTo(9005);
    EXPECT_THAT(tries(), testing::Each(0u));
    const auto profile = Profile();
    EXPECT_EQ(profile.lstawaken().at(22101).lstaffix_size(), 1);
    EXPECT_EQ(profile.numawakelock(), 11u);
}

// A video's endless ticket is given, as many a day as the global table says, only once the challenge is open, as the
// game offers it: before, a fresh account gathered tickets from its first day on.
TEST_F(EarnedProgress, GivesEndlessTicketsOnlyOnceTheChallengeIsOpen) {
    const std::string ticket = Format("typ: {0}", static_cast<int>(RewardType::EndlessTicket));
    EXPECT_NE(ASK(WarCnt, ticket).result(), 0u) << "before: a ticket";
    EXPECT_EQ(Profile().cardchallengead(), 0u);
    PassChaptersUpTo(9005);
    EXPECT_THAT(ASK(WarCnt, ticket), Has("Result: SUCCESS cardChallengeAd: 1"));
    const int perDay = EndlessChallengeRules(mContent.Globals).TicketVideosPerDay();
    ASSERT_GT(perDay, 1);
    for (int video = 2; video <= perDay; ++video) EXPECT_EQ(ASK(WarCnt, ticket).result(), 0u);
    EXPECT_EQ(ASK(WarCnt, ticket).result(), em::NOT_ENOUGH_AD_CNT) << "more than the table's a day";
    EXPECT_EQ(Profile().cardchallengead(), static_cast<std::uint32_t>(perDay));
}

// A treasure is worn only when the account holds it, and only in a slot that the chapters passed have opened, as the
// treasure page opens them (slots 1 to 5 after 0, 1, 2, 4 and 6 chapters). Before, a fresh account wore a quality-4
// treasure that it never held into the last slot. A refusal leaves what is worn as it was.
TEST_F(EarnedProgress, WearsATreasureOnlyWhereItIsHeldAndInAnOpenSlot) {
    const auto wear = [&](int treasure, int slot) {
        return ASK(WarWear, Format("itemId: {0} idx: {1} suitIdx: 0", treasure, slot)).result();
    };
    const auto worn = [&] {
        const auto slots = Profile().weartreasurelst(0).treasurelst();
        return std::vector<std::uint32_t>(slots.begin(), slots.end());
    };
    EXPECT_EQ(wear(300017, 4), REFUSED) << "before: worn, never held, in a slot still closed";
    EXPECT_EQ(wear(300017, 0), REFUSED);
    EXPECT_THAT(worn(), ElementsAre(0, 0, 0, 0, 0));

    Give({{300017, 1}, {300001, 1}});
    EXPECT_EQ(wear(300017, 0), 0u);
    EXPECT_EQ(wear(300001, 1), REFUSED);
    EXPECT_EQ(wear(300001, 4), REFUSED);
    EXPECT_THAT(worn(), ElementsAre(300017, 0, 0, 0, 0));
    PassChaptersUpTo(9006);
    EXPECT_EQ(wear(300001, 4), 0u);
    EXPECT_EQ(wear(0, 0), 0u) << "a slot is emptied";
    EXPECT_THAT(worn(), ElementsAre(0, 0, 0, 0, 300001));
}

// One copy of a treasure is worn in one slot of a scheme at a time, as the treasure page offers it: its bag leaves out
// the treasures of the current scheme, however many copies are held, and a worn one's detail offers only to take it
// out. Before, the Whetstone was worn in two slots, whose skill the battle added once a slot and whose task counted a
// win a slot. Another scheme may wear it too, and a wear sent again after its answer was lost is taken.
TEST_F(EarnedProgress, WearsACopyOfATreasureInOneSlotOfASchemeAtATime) {
    const auto wear = [&](int treasure, int slot, int scheme) {
        return ASK(WarWear, Format("itemId: {0} idx: {1} suitIdx: {2}", treasure, slot, scheme)).result();
    };
    const auto worn = [&](int scheme) {
        const auto slots = Profile().weartreasurelst(scheme).treasurelst();
        return std::vector<std::uint32_t>(slots.begin(), slots.end());
    };
    PassChaptersUpTo(9002);
    Give({{300001, 2}});
    EXPECT_EQ(wear(300001, 0, 0), 0u);
    const game::S2CUserBaseResp before = Profile();
    EXPECT_EQ(wear(300001, 1, 0), REFUSED) << "before: [300001, 300001, 0, 0, 0]";
    EXPECT_EQ(Profile().DebugString(), before.DebugString());
    EXPECT_EQ(wear(300001, 0, 0), 0u) << "sent again";
    EXPECT_EQ(wear(300001, 1, 1), 0u);
    EXPECT_THAT(worn(1), ElementsAre(0, 300001, 0, 0, 0));
    // Taken out first, it goes into another slot.
    EXPECT_EQ(wear(0, 0, 0), 0u);
    EXPECT_EQ(wear(300001, 2, 0), 0u);
    EXPECT_THAT(worn(0), ElementsAre(0, 0, 300001, 0, 0));
}

// A store kept before a copy was worn in one slot of a scheme may hold it in several: the copy stays in the first.
TEST_F(EarnedProgress, KeepsATreasureWornTwiceByAnOlderServerInItsFirstSlot) {
    for (const OlderVersion* version : OLDER_VERSIONS) {
        SCOPED_TRACE(version->Name);
        mServer->WithAccount("ada", [&](Account& account) {
            account = Account::Create(100001, mNow, mContent);
            account.Profile->set_unlockchapternew(9006);
            account.Grant({{300001, 1}, {300002, 1}});
            auto& twice = *account.Profile->mutable_weartreasurelst(1)->mutable_treasurelst();
            twice.Set(1, 300001);
            twice.Set(2, 300002);
            twice.Set(3, 300001);
            twice.Set(4, 300001);
        });
        mAda.reset();
        mServer.reset();
        ASSERT_NO_FATAL_FAILURE(StoreAsWrittenBy(*version, mFolder.Path() / "server.db", "ada"));
        Restart();
        const auto slots = Profile().weartreasurelst(1).treasurelst();
        EXPECT_THAT(std::vector<std::uint32_t>(slots.begin(), slots.end()), ElementsAre(0, 300001, 300002, 0, 0));
    }
}

// A win counts for a task of a hero or a treasure only while the account holds it and fights with it, as the game
// counts a win: once with the hero chosen, and once with each treasure worn in the current scheme. Before, a fresh
// account that never held the Whetstone counted five wins with it, and its task paid 60 diamonds and 10 activity,
// which opened the next chest. A count refused changes nothing.
TEST_F(EarnedProgress, CountsAWinWithAHeroOrATreasureOnlyWhileItFightsWithIt) {
    constexpr int WREN_TASK = 8, WHETSTONE_TASK = 10;
    const auto wearWhetstone = [](int scheme) {
        return [=](Account& account) {
            account.Grant({{300001, 1}});
            account.Profile->mutable_weartreasurelst(scheme)->set_treasurelst(0, 300001);
        };
    };
    struct Case {
        const char* Name;
        std::function<void(Account&)> Holds;
        const char* Count;
        int Task;
        bool IsCounted;
    };
    const Case cases[] = {
        {"the Whetstone never held", [](Account&) {}, "typ: 411 id: 300001 val: 5", WHETSTONE_TASK, false},
        {"the Whetstone held, worn nowhere",
         [](Account& account) {
             account.Grant({{300001, 1}});
         },
         "typ: 411 id: 300001 val: 5", WHETSTONE_TASK, false},
        {"the Whetstone worn in a scheme that is not the current one", wearWhetstone(1), "typ: 411 id: 300001 val: 5",
         WHETSTONE_TASK, false},
        {"the Whetstone worn in the current scheme", wearWhetstone(0), "typ: 411 id: 300001 val: 5", WHETSTONE_TASK,
         true},
        {"Princess Wren held while another hero is chosen",
         [](Account& account) {
             auto& hero = *account.Profile->add_herolst();
             hero.set_id(400002);
             hero.set_lvl(1);
             account.Profile->set_heroid(400002);
         },
         "typ: 410 id: 400001 val: 5", WREN_TASK, false},
        {"Princess Wren chosen", [](Account&) {}, "typ: 410 id: 400001 val: 5", WREN_TASK, true},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.Name);
        mServer->WithAccount("ada", [&](Account& account) {
            account = Account::Create(100001, mNow, mContent);
            tried.Holds(account);
        });
        const game::S2CUserBaseResp before = Profile();
        EXPECT_EQ(ASK(WarCnt, tried.Count).result() == em::SUCCESS, tried.IsCounted);
        const auto claim = ASK(QuestGet, Format("typ: 2 id: {0}", tried.Task));
        if (tried.IsCounted) {
            EXPECT_THAT(claim, Has("Result: SUCCESS dailyValue: 10"));
            continue;
        }
        EXPECT_THAT(claim, Has("Result: TASK_NOT_FINISHED dailyValue: 0")) << "before: paid";
        EXPECT_EQ(Profile().DebugString(), before.DebugString());
        mServer->WithAccount("ada", [](const Account& account) { EXPECT_THAT(account.Today.TaskProgress, IsEmpty()); });
    }
}

// The game numbers its task steps, each run of it in a series of its own, so that a step that it sends again after a
// stop, whose answer was lost, is counted once, also across a restart of the server; a refused one is settled too. An
// older game's steps carry no number, and each of them counts. The task wants five wins.
TEST_F(EarnedProgress, CountsANumberedTaskStepOnceInItsSeries) {
    constexpr int WREN_TASK = 8, WHETSTONE_TASK = 10;
    const auto progress = [this](int task) {
        int count = 0;
        mServer->WithAccount("ada", [&](const Account& account) {
            const auto found = account.Today.TaskProgress.find(task);
            count = found == account.Today.TaskProgress.end() ? 0 : found->second;
        });
        return count;
    };
    const std::pair<const char*, int> sent[] = {
        {"step: 1 series: 7", 1},
        {"step: 1 series: 7", 1},
        {"step: 1 series: 8", 2},
        {"step: 2 series: 7", 3},
        {"", 4},
        {"", 5},
    };
    for (const auto& [numbered, wins] : sent) {
        EXPECT_THAT(ASK(WarCnt, Format("typ: 410 id: 400001 val: 1 {0}", numbered)), Has("Result: SUCCESS"));
        EXPECT_EQ(progress(WREN_TASK), wins) << numbered;
    }
    mServer->WithAccount("ada", [](Account& account) { account.Today.TaskProgress.clear(); });
    Restart();
    ASK(WarCnt, "typ: 410 id: 400001 val: 1 step: 2 series: 7");
    ASK(WarCnt, "typ: 410 id: 400001 val: 1 step: 1 series: 8");
    EXPECT_EQ(progress(WREN_TASK), 0) << "counted again after a restart";

    EXPECT_THAT(ASK(WarCnt, "typ: 411 id: 300001 val: 1 step: 3 series: 7"), Has("Result: NOT_UNLOCKED"));
    mServer->WithAccount("ada", [](Account& account) {
        account.Grant({{300001, 1}});
        account.Profile->mutable_weartreasurelst(0)->set_treasurelst(0, 300001);
    });
    EXPECT_THAT(ASK(WarCnt, "typ: 411 id: 300001 val: 1 step: 3 series: 7"), Has("Result: SUCCESS"));
    EXPECT_EQ(progress(WHETSTONE_TASK), 0) << "a refused step counted when sent again";
    ASK(WarCnt, "typ: 411 id: 300001 val: 1 step: 4 series: 7");
    EXPECT_EQ(progress(WHETSTONE_TASK), 1);
}

// The game numbers its task steps in a series that the server hands each install at its login and keeps for good, so
// a step whose answer was lost is counted once when its device sends it again, after however many other installs
// have logged in and counted in series of their own (before, the server kept the last 64 series that runs drew, and
// counted the step again: 2 where 1). The login that names its series again hears the last step settled in it.
TEST_F(EarnedProgress, ANumberedTaskStepSentAgainAfterManyOtherSeriesIsNotCountedAgain) {
    const auto logIn = [this](std::uint32_t series) {
        mAda.emplace(mDriver, mServer->Port());
        mAda->Send<game::C2SMsgLoginReq>(Format("account: 'ada' numbersTaskSteps: true taskSeries: {0}", series));
        const auto answer = mAda->Next<game::S2CMsgLoginResp>();
        EXPECT_EQ(answer.result(), game::RR_SUCCESS);
        mAda->Next<game::S2CUserBaseResp>();
        return std::pair{answer.taskseries(), answer.taskstep()};
    };
    const auto win = [this](std::uint32_t series, std::uint32_t step) {
        EXPECT_THAT(ASK(WarCnt, Format("typ: 410 id: 400001 val: 1 step: {0} handedSeries: {1}", step, series)),
                    Has("Result: SUCCESS"));
        return WinsWithWren();
    };
    // The task wants five wins, so each count starts from none.
    const auto startAfresh = [this] {
        mServer->WithAccount("ada", [](Account& account) { account.Today.TaskProgress.clear(); });
    };
    const auto [mine, settled] = logIn(0);
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(settled, 0u);
    EXPECT_EQ(win(mine, 1), 1);
    for (std::size_t other = 0; other < Account::MAX_TASK_SERIES + 2; ++other) {
        startAfresh();
        const auto [theirs, none] = logIn(0);
        EXPECT_NE(theirs, mine);
        EXPECT_EQ(win(theirs, 1), 1) << "another install's step";
    }
    startAfresh();

    Restart();
    EXPECT_EQ(logIn(mine), std::pair(mine, 1u)) << "the login does not name the series again with its last step";
    EXPECT_EQ(win(mine, 1), 0) << "counted again";
    EXPECT_EQ(win(mine, 2), 1) << "the next step is not counted";
    EXPECT_EQ(win(9999, 1), 1) << "counted in a series that the account was never handed";
    EXPECT_EQ(logIn(9999).first, Account::MAX_TASK_SERIES + 4) << "a series never handed is taken up";

    // An older game asks for none, and is handed none; past the most that an account keeps, neither is a game.
    mAda.emplace(mDriver, mServer->Port());
    mAda->Send<game::C2SMsgLoginReq>("account: 'ada'");
    EXPECT_EQ(mAda->Next<game::S2CMsgLoginResp>().taskseries(), 0u);
    mServer->WithAccount("ada",
                         [](Account& account) { account.HandedTaskSteps.resize(Account::MAX_HANDED_TASK_SERIES); });
    EXPECT_EQ(logIn(0).first, 0u);
    EXPECT_EQ(logIn(mine), std::pair(mine, 2u));
}

// A step is settled in the change that counts it, so a store that refuses that change keeps neither: the step gets no
// answer (its connection ends, as for a request that fails) and is counted once when it comes again, on the same
// server once the store takes writes, or after a restart.
TEST_F(EarnedProgress, ANumberedTaskStepThatTheStoreRefusedIsCountedOnceWhenItComesAgain) {
    UnsyncedWrites writes;
    bool isFull = false;
    writes.Refuses = [&](const std::string& name) { return isFull && name == "server.db-wal"; };
    AllowError("server.db could not be written");
    AllowError("failed and changed nothing");
    Restart();
    for (const bool restarts : {false, true}) {
        SCOPED_TRACE(restarts ? "after a restart" : "on the same server");
        const std::string step = Format("typ: 410 id: 400001 val: 1 step: 1 series: {0}", restarts ? 8 : 7);
        isFull = true;
        mAda->Send<game::C2SWarCnt>(step);
        EXPECT_TRUE(mAda->ClosesBeforeAnAnswer()) << "a step that the store refused is answered";
        isFull = false;
        if (restarts) {
            Restart();
        } else {
            mAda.emplace(mDriver, mServer->Port()).Login("ada");
        }
        EXPECT_EQ(WinsWithWren(), restarts ? 1 : 0) << "counted without its write";
        for (int sent = 0; sent < 2; ++sent) {
            EXPECT_THAT(ASK(WarCnt, step), Has("Result: SUCCESS"));
            EXPECT_EQ(WinsWithWren(), restarts ? 2 : 1) << "sent " << sent + 1 << " times";
        }
    }
    mAda.reset();
    mServer.reset();
}

// The tutorial's draws are free once for each account, by the server's own record of having given each, whatever the
// client reports of its tutorials. Before, a client that never reported them finished drew 200 times free with 0
// diamonds. A draw after the gift is a paid one, and the profile shows the tutorial finished from its gift on, so that
// a device that lost its own record of the draw goes on past it.
TEST_F(EarnedProgress, GivesEachTutorialsFreeDrawOnce) {
    struct Draw {
        std::uint32_t Typ, Guide;
        const char* Gift;
    };
    for (const Draw& draw : {Draw{1, 2, "itemLst: [400002, 20]"}, Draw{4, 1, "itemLst: [300001, 1]"}}) {
        SCOPED_TRACE(draw.Gift);
        mServer->WithAccount("ada", [&](Account& account) { account = Account::Create(100001, mNow, mContent); });
        const std::string typ = Format("typ: {0}", draw.Typ);
        EXPECT_THAT(ASK(WarBuy, typ), Has(Format("Result: SUCCESS {0}", draw.Gift)));
        EXPECT_THAT(Profile().finishedguideindex(), ElementsAre(draw.Guide));
        // The record of the gift is the server's own, apart from the list of the tutorials.
        mServer->WithAccount("ada", [&](Account& account) { account.Profile->clear_finishedguideindex(); });
        Restart();
        EXPECT_THAT(ASK(WarBuy, typ), Has("Result: NOT_ENOUGH_MONEY")) << "before: free again";
        Give({{Id(ItemType::Diamond), 500}});
        EXPECT_THAT(ASK(WarBuy, typ), Has("Result: SUCCESS"));
        EXPECT_EQ(Profile().gold(), 0u);
    }
    // An account stored before the server kept its gifts holds no record of them: it had the draw of each tutorial
    // that it reported finished.
    mServer->WithAccount("ada", [&](Account& account) {
        account = Account::Create(100001, mNow, mContent);
        account.Profile->add_finishedguideindex(1);
    });
    mAda.reset();
    mServer.reset();
    {
        Database store(mFolder.Path() / "server.db");
        Json text = *ParseJsonValue(*store.Get("account/ada"));
        ASSERT_EQ(text.erase("GuideGifts"), 1u);
        ASSERT_TRUE(store.Set("account/ada", DumpJson(text)));
    }
    Restart();
    EXPECT_THAT(ASK(WarBuy, "typ: 4"), Has("Result: NOT_ENOUGH_MONEY"));
    EXPECT_THAT(ASK(WarBuy, "typ: 1"), Has("Result: SUCCESS itemLst: [400002, 20]"));
}

// The treasure ranking goes by the treasures that the server holds for the account and their stars, as the treasure
// screen rates them (a treasure's Rate for each copy, and a fifth more for each star), never by a start's claim.
TEST_F(EarnedProgress, RanksTreasuresByWhatTheAccountHolds) {
    EXPECT_THAT(ASK(WarFight, "chapter: 9001 level: 0 treasure: 2000000000"), Has("Result: 0"));
    EXPECT_THAT(ASK(RankInfo, "typ: 1"), Has("myNum: 0")) << "before: 2,000,000,000 at the top";
    mServer->WithAccount("ada", [](Account& account) {
        account.Grant({{300001, 3}, {300002, 1}});
        auto& star = *account.Profile->add_treasurelst();
        star.set_id(300001);
        star.set_lvl(2);
    });
    // 3 copies of 10 at two stars, 42, and one of 10.
    EXPECT_THAT(ASK(RankInfo, "typ: 1"), Has("myNum: 52 lst {UID: 100001 Head: 1001 Data: 52}"));
}

}  // namespace
}  // namespace threefold::standin
