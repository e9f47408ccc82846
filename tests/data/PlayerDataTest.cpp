/*
 * Tests the player's saved state through its public calls: local changes, server replies that
 * replace them, restarts that reload them, and a process killed while saving. The Profile tests
 * each start a framework with two small tables, and work on the shared PlayerData instance. A
 * typical test changes state, may call Restart, and then compares what is read back. The last test
 * runs outside the fixture because it needs two processes on one data folder.
 */
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <functional>
#include <limits>
#include <tuple>

#include "data/Const.h"
#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "data/tables/BonusTables.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/storage/SaveFile.h"
#include "net/features/EquipmentAwakeManager.h"
#include "support/ScriptedServer.h"

namespace threefold {
namespace {

using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::Pair;

PlayerData& Player() {
    return PlayerData::Instance();
}

// Deriving from Object lets a test name the fixture as the owner of an event callback.
class Profile : public testing::Test, public Object {
protected:
    // The member mGame is constructed before this body runs, so the framework is up when the
    // tables are merged. The quotes keep "10,20,30" in one cell: three upgrade costs for each
    // hero.
    Profile() {
        TableHero::Instance().Merge("HeroID,FragmentNeeded\n400001,\"10,20,30\"\n400002,\"10,20,30\"");
        TableEquipment::Instance().Merge("EquipmentID\n5001");
    }

    static void FromServer(const std::string& fields) {
        Player().WriteData(ParseMessage<game::S2CUserBaseResp>(fields));
    }

    FrameworkDriver mGame{{"GameSettings.TreasureFullCount=10", "GameSettings.IsDebug=false"}};
};

TEST_F(Profile, StartsWithTheDefaultsAndSurvivesARestart) {
    EXPECT_EQ(Player().PlayerHead(), 1001);
    EXPECT_THAT(Player().HeroDic(), ElementsAre(Pair(400001, 1)));
    EXPECT_THAT(Player().TreasureSlotIDs(), ElementsAre(0, 0, 0, 0, 0));
    EXPECT_EQ(Player().CurChapterPos(), -1);
    EXPECT_EQ(Player().SpeedUpCount(), 10);
    EXPECT_EQ(Player().HeroInBattle(), 400001);
    EXPECT_EQ(Player().EndlessFreeCount(), 1);
    EXPECT_THAT((std::array{Player().HeroFreeCount(), Player().TreasureFreeCount(), Player().ChangeUnitChance()}),
                Each(3));
    EXPECT_TRUE(Player().IsGuest);

    // The ID is above the range of a signed 32-bit int, so the name checked after the restart
    // would come out wrong if it passed through one.
    Player().SetUserID(4'000'000'000u);
    Player().UnlockChapter(9001);
    Player().AddTreasure(300001, 2);
    Player().SetSlotScheme(2);
    Player().SetTreasureSlot(4, 300001);
    Player().TakeReward(RewardType::Daily);
    Player().AddNote(301);
    // Unlike the values around it, the rate isn't expected to survive: it reads 0 after the
    // restart.
    Player().SetTreasureRate(55);
    SettingData::Instance().SetMusicVolume(0.25f);
    mGame.Restart();

    EXPECT_EQ(Player().ShowName(), "Player4000000000");
    EXPECT_TRUE(Player().IsChapterUnlocked(9001));
    EXPECT_TRUE(Player().JustPassChapter1);
    EXPECT_EQ(Player().CurChapterPos(), 1);
    EXPECT_EQ(Player().GetTreasureCount(300001), 2);
    EXPECT_THAT(Player().TreasureSlotIDs(), ElementsAre(0, 0, 0, 0, 300001));
    EXPECT_TRUE(Player().IsRewardTaken(RewardType::Daily));
    EXPECT_EQ(Player().GetNote(301), 1);
    EXPECT_EQ(Player().TreasureRate(), 0);
    EXPECT_EQ(SettingData::Instance().MusicVolume(), 0.25f);
    // Only the music volume was changed, so the sound volume still has its default.
    EXPECT_EQ(SettingData::Instance().SoundVolume(), 0.5f);
}

TEST_F(Profile, KeepsTheTokenOutOfFilesAndLog) {
    const std::string token = "very-secret-token";
    Player().SetToken(token);
    mGame.Restart();
    // The token must come back after a restart, although no file in the data folder may hold it as
    // plain text.
    EXPECT_EQ(Player().Token(), token);

    EXPECT_FALSE(WasLogged(token));
    // The iterator yields folders too; an entry that ReadFile returns nothing for counts as empty
    // text.
    for (const auto& file : std::filesystem::recursive_directory_iterator(mGame.App().DataFolder())) {
        EXPECT_THAT(ReadFile(file).value_or(""), Not(HasSubstr(token))) << file;
    }
}

TEST_F(Profile, AppliesEachCountersOwnRule) {
    std::vector<int> announced;
    EventManager::Instance().Register(PlayerData::EVT_DIAMOND_CHANGE,
                                      {this, [&] { announced.push_back(Player().Diamond()); }});
    // Each setter treats its input differently: diamonds may go negative, speed-ups stop at 0, and
    // the treasure count wraps at the configured TreasureFullCount of 10, so 23 becomes 3.
    // Spending 4 fragments from none leaves -4.
    Player().SetDiamond(-5);
    Player().SetSpeedUpCount(-5);
    Player().SetTreasureGetCount(23);
    Player().ConsumeHeroFragment(400002, 4);
    Player().SetHasNoAds(true);
    Player().Login();

    // The callback reads the balance itself, so this also shows that the new value is stored
    // before the event goes out.
    EXPECT_THAT(announced, ElementsAre(-5));
    EXPECT_EQ(Player().SpeedUpCount(), 0);
    EXPECT_EQ(Player().TreasureGetCount(), 3);
    EXPECT_EQ(Player().GetHeroFragmentCount(400002), -4);
    EXPECT_FALSE(Player().HasNoAds());
    EXPECT_EQ(Player().GetTreasureInfo(0), nullptr);
    // A treasure that isn't owned still yields an info holding just its ID, while ID 0 yields
    // null.
    EXPECT_EQ(*Player().GetTreasureInfo(300009), TreasureInfo{300009});
}

TEST_F(Profile, ReportsAFinishedGuideOnce) {
    // The server has to be in place before the guide is finished, or the message wouldn't be there
    // to count.
    ScriptedServer& server = ScriptedServer::Install(mGame);
    EXPECT_FALSE(Player().CheckGuide(1));
    Player().FinishGuide(1);
    Player().FinishGuide(1);
    EXPECT_TRUE(Player().CheckGuide(1));
    EXPECT_EQ(server.Take<game::C2SWarGuide>().size(), 1u);
}

TEST_F(Profile, FindsAnUpgradableHeroPastUnknownAndFullOnes) {
    // Item 400000 has no row in the table, so its lookup logs this error, and the search must
    // still go on to the heroes after it.
    ExpectError("表[TableHero]找不到ID为[400000]的数据！");
    FromServer(R"(heroLst { id: 400001 lvl: 3 }
                  itemSet [{ key: 400000 value: 99 }, { key: 400001 value: 99 }, { key: 400002 value: 9 }])");
    // Hero 400001 has used all three costs at level 3, so 99 fragments don't help. Hero 400002 has
    // 9 of the 10 its first cost asks for, and one more tips the result.
    EXPECT_FALSE(Player().HasUpgradableHero());
    Player().AddHeroFragment(400002, 1);
    EXPECT_TRUE(Player().HasUpgradableHero());
}

TEST_F(Profile, IsOverwrittenByTheAccountState) {
    // These are set first to see what the reply replaces: the treasure and the reward go, while
    // note 301 stays.
    Player().AddTreasure(300005, 1);
    Player().TakeReward(RewardType::SpeedUp);
    Player().SetNote(301, 8);
    FromServer(R"(
        gold: 120  nickname: "Ada"  chapter: 4  level: 12  unlockChapterNew: 9003  cntShare: 2  cntGameLike: 1
        heroId: 400002  heroLst [{ id: 400002 lvl: 1 }, { id: 400002 lvl: 2 }]
        itemSet [{ key: 101 value: 50 }, { key: 300000 value: 3 }, { key: 499999 value: 2 }, { key: 500000 value: 7 }]
        treasureLst [{ id: 300007 lvl: 2 adNum: 1 }, { id: 0 lvl: 1 }, { id: 4000000000 }]
        curSuitIdx: 1  wearTreasureLst [{ idx: 1 treasureLst: [8, 9] }, { treasureLst: [1, 2, 3, 4, 5, 6, 7] }]
        lstAwaken { key: 5001 value {
            LstAffix { awakeID: 500101 affixID: 1 attrVal: 10 }
            LstAffixNew [{ awakeID: 500101 affixID: 2 attrVal: 20 }, { awakeID: 500102 affixID: 3 }] } })");

    EXPECT_EQ(Player().Diamond(), 120);
    EXPECT_EQ(Player().ShowName(), "Ada");
    // Chapter and level are packed into one number: 4 * 1000 + 12.
    EXPECT_EQ(Player().ChapterProgress, 4012);
    EXPECT_EQ(Player().UnlockedChapterCount(), 3);
    EXPECT_FALSE(Player().IsRewardTaken(RewardType::Share));
    EXPECT_FALSE(Player().IsRewardTaken(RewardType::SpeedUp));
    EXPECT_TRUE(Player().IsRewardTaken(RewardType::WXAdmire));
    // The hero is listed twice, and the later level wins.
    EXPECT_THAT(Player().HeroDic(), ElementsAre(Pair(400002, 2)));
    // Items are sorted by ID: 300000 becomes a treasure and 499999 a fragment, while 101 and
    // 500000 land in neither collection.
    EXPECT_THAT(Player().HeroFragmentDic(), ElementsAre(Pair(499999, 2)));
    EXPECT_THAT(Player().TreasureInfoDic(),
                ElementsAre(Pair(300000, TreasureInfo{300000, 3}), Pair(300007, TreasureInfo{300007, 0, 2, 1})));
    // The second list is the current scheme 1 and is cut from seven entries to five. The first,
    // though marked idx 1, is read back below as scheme 0, filled up with zeros.
    EXPECT_THAT(Player().TreasureSlotIDs(), ElementsAre(1, 2, 3, 4, 5));
    Player().SetSlotScheme(0);
    EXPECT_THAT(Player().TreasureSlotIDs(), ElementsAre(8, 9, 0, 0, 0));
    EXPECT_EQ(Player().GetNote(301), 8);

    EXPECT_TRUE(EquipmentAwakeManager::Instance().IsEquipmentAwaken(5001));
    Player().ApplyNewAffix(5001, 500101);
    // Applying moves the pending affix 2 with value 20 over affix 1 with value 10. The pending one
    // for 500102 is left out.
    EXPECT_THAT(Player().EquipmentAwakeDic()[5001], ElementsAre(EquipmentAwakeInfo{500101, 2, 20}));
}

TEST_F(Profile, BoundsWhatTheServerSends) {
    ExpectError("表[TableHero]找不到ID为[777]的数据！");
    FromServer(R"(unlockChapterNew: 4000000000  curSuitIdx: 3  heroId: 777
                  heroLst [{ id: 777 lvl: 1 }, { id: 400001 lvl: 4000000000 }, { id: 400002 lvl: 2 }, { id: 400002 }])");
    // Each value here is out of range. The unknown hero 777 gives way to 400001, level 4000000000
    // is cut to 3, the number of costs in the table, and a scheme of 3 reads as empty slots. The
    // last entry for 400002 has no level, which counts as 0 and takes the hero away again.
    EXPECT_LT(Player().UnlockedChapterCount(), 1000);
    EXPECT_THAT(Player().TreasureSlotIDs(), Each(0));
    EXPECT_EQ(Player().HeroInBattle(), 400001);
    EXPECT_EQ(Player().CurHeroLevel(), 3);
    EXPECT_FALSE(Player().HasHero(400002));
}

// An older save names no owner for its steps: they are the saved account's, and go with it when another signs in.
TEST_F(Profile, KeepsEachAccountsGuideStepsApart) {
    ASSERT_TRUE(
        SaveFile::Instance().SaveText("PlayerData", DumpJson({{"mAccount", "alice"}, {"mGuideStepDic", {{"1", 3}}}})));
    mGame.Restart();
    // Steps of guides 1 and 2 as a pair, where -1 means that none is recorded.
    const auto steps = [] { return std::pair(Player().GuideStepDone(1), Player().GuideStepDone(2)); };
    Player().SetAccount("alice");
    EXPECT_EQ(steps(), std::pair(3, -1));
    Player().SetAccount("bob");
    EXPECT_EQ(steps(), std::pair(-1, -1));
    Player().SetGuideStepDone(2, 5);
    mGame.Restart();

    // The accounts are visited in order within one run. Bob comes first and last, to show that
    // signing in as others, even with an empty name, doesn't lose his step.
    const std::pair<const char*, std::pair<int, int>> changes[] = {
        {"bob", {-1, 5}}, {"alice", {3, -1}}, {"", {-1, -1}}, {"carol", {-1, -1}}, {"bob", {-1, 5}}};
    for (const auto& [account, expected] : changes) {
        Player().SetAccount(account);
        EXPECT_EQ(steps(), expected) << account;
    }
}

// A save can hold any number, so what the game adds to a count from it stops at the end of the count's range.
TEST_F(Profile, AddsToCountsFromTheSaveWithoutPassingTheirEnds) {
    constexpr int MOST = std::numeric_limits<int>::max(), LEAST = std::numeric_limits<int>::min();
    // Counts start at the very end of int, where one more step would be signed overflow, which is
    // undefined in C++.
    const Json save = {{"mLoginCount", MOST},
                       {"mHeroDic", {{"400001", MOST}}},
                       {"mHeroFragmentDic", {{"400001", MOST}, {"400002", LEAST}}},
                       {"mTreasureInfoDic", {{"300001", {{"TreasureID", 300001}, {"Count", MOST}}}}},
                       {"mNoteDic", {{"301", MOST}}}};
    ASSERT_TRUE(SaveFile::Instance().SaveText("PlayerData", DumpJson(save)));
    mGame.Restart();

    // Each case pairs a change with the count it touches and the limit where that count must stay.
    // Spending goes the other way, so it ends at LEAST.
    const std::tuple<const char*, std::function<void()>, std::function<int()>, int> cases[] = {
        {"logins", [] { Player().Login(); }, [] { return Player().LoginCount(); }, MOST},
        {"hero level", [] { Player().UpgradeHero(400001); }, [] { return Player().HeroDic().at(400001); }, MOST},
        {"fragments", [] { Player().AddHeroFragment(400001, MOST); },
         [] { return Player().GetHeroFragmentCount(400001); }, MOST},
        {"spent fragments", [] { Player().ConsumeHeroFragment(400002, MOST); },
         [] { return Player().GetHeroFragmentCount(400002); }, LEAST},
        {"treasures", [] { Player().AddTreasure(300001, 1); }, [] { return Player().GetTreasureCount(300001); }, MOST},
        {"notes", [] { Player().AddNote(301); }, [] { return Player().GetNote(301); }, MOST},
    };
    for (const auto& [name, add, read, expected] : cases) {
        add();
        EXPECT_EQ(read(), expected) << name;
    }
}

TEST_F(Profile, NamesAttributesByNumberAndGiftsByMember) {
    // Values with no enumerator fall back to their number, while a known gift type uses its member
    // name.
    EXPECT_EQ(Const::Name::GetAttrName(static_cast<AttrName>(-1)), "Attribute_-1");
    EXPECT_EQ(Const::Name::GetGiftResTypeIcon(ItemType::Diamond, 2), "Gift_Diamond_2");
    EXPECT_EQ(Const::Name::GetGiftResTypeIcon(static_cast<ItemType>(555), 1), "Gift_555_1");
    EXPECT_EQ(Const::Value::GetQualityName(6), "N");
    EXPECT_EQ(Const::Value::GetQualityColor(5), Color::White());
}

// A child saves in a loop until it is killed, then the parent loads what was left on disk. A plain
// TEST is used because the fixture would start a framework in the parent before the fork.
TEST(ProfileOnDisk, IsWholeAfterTheProcessIsKilledWhileSaving) {
    const TemporaryFolder folder;
    AppOptions options;
    options.DataFolder = folder.Path();
    int progress[2];
    ASSERT_EQ(pipe(progress), 0);

    const pid_t saver = fork();
    ASSERT_NE(saver, -1);
    if (saver == 0) {
        const FrameworkDriver game({}, options);
        for (int count = 1; count < 1'000'000; ++count) {
            // The ID is set before the note of the same number, so a complete save holds a
            // matching pair.
            Player().ServerID = count;
            Player().SetNote(count, count);
            // Closing the child's write end tells the parent that 100 rounds are done, without
            // sending a byte.
            if (count == 100) close(progress[1]);
        }
        // Leaves without running destructors, which would otherwise act on the child's copies of
        // the parent's objects.
        _exit(0);
    }
    // The parent's own write end must be closed, or the read below would never see the end of the
    // pipe.
    close(progress[1]);
    char ignored;
    EXPECT_EQ(read(progress[0], &ignored, 1), 0);
    close(progress[0]);
    kill(saver, SIGKILL);
    // Waiting makes sure that the child is gone before the parent opens the same folder.
    waitpid(saver, nullptr, 0);

    const FrameworkDriver game({}, options);
    const int last = Player().ServerID;
    // The pipe also ends if the child dies early, and this check catches that case.
    EXPECT_GE(last, 100);
    EXPECT_EQ(Player().GetNote(last), last);
    EXPECT_EQ(Player().GetNote(last + 1), 0);
}

}  // namespace
}  // namespace threefold
