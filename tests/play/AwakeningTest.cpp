/*
 * Plays equipment awakening through the game's screens against a test server: a won trial battle
 * opens an affix slot, and a recast rolls new affixes that the player takes or declines. Begin
 * seeds the account and opens the sword's page, EnterTrial starts a battle for a slot, and
 * WaitForVerdict sees the game home again with the result. The tests then compare the screen,
 * EquipmentAwakeManager and the server's account, often after a restart, which shows what was
 * kept. BattleAwake lists the steps still owed to the server, and a restart sends those again.
 */
#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/field/MapGrids.h"
#include "battle/run/BattleAwake.h"
#include "battle/unit/BattleUnit.h"
#include "data/PlayerData.h"
#include "framework/helpers/BQUtils.h"
#include "net/features/EquipmentAwakeManager.h"
#include "net/wire/MsgID.h"
#include "standin/server/Account.h"
#include "support/RunDriver.h"
#include "support/driver/LogWatch.h"
#include "ui/battle/awakening/UIPanelEquipmentAwakeAffixCompare.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::Field;
using testing::HasSubstr;

constexpr int SWORD = 22101;  // The first piece on the page; it has three slots.
constexpr int HEALTH_AFFIX = 600012;
constexpr int STONES = 109, LOCKS = 110;

class Awakening : public testing::Test, public RunDriver {
protected:
    static PlayerData& Player() { return PlayerData::Instance(); }
    // Returns a copy, so a test has to call it again after a win or a recast to see the new lists.
    static EquipmentAwakeData Sword() { return EquipmentAwakeManager::Instance().EquipmentAwakeDic().ValueOr(SWORD); }

    // Writes the open slots straight into the server's account before the game reaches home, so no
    // trial has to be won for them. Slots count from 1 in an awake id: slot 2 of the sword is
    // 22101 * 100 + 2 = 2210102.
    void Begin(const std::vector<int>& openSlots, const ItemPairs& items = {}) {
        SkipToHome({.PassedChapters = 5}, [&](standin::Account& account) {
            account.Grant(items);
            for (const int slot : openSlots) {
                auto& affix = *(*account.Profile->mutable_lstawaken())[SWORD].add_lstaffix();
                affix.set_awakeid(SWORD * 100 + slot);
                affix.set_affixid(HEALTH_AFFIX);
                affix.set_attrval(10);
            }
        });
        OpenSword();
    }
    void OpenSword() {
        Tap("BottomTab3");
        Wait(0.6f);
        Tap("UIPanelEquipmentAwake/AwakeCard");
        Wait(0.5f);
    }
    void RestartToSword() {
        Restart();
        WaitForHome();
        OpenSword();
    }
    // The node index counts from 0 and the slot from 1, so slot 2 is AffixSlot[1]. A video has to
    // be watched before the battle begins.
    void EnterTrial(int slot) {
        Tap(Format("AffixSlot[{0}]/Btn@Challenge", slot - 1));
        WatchVideo();
        WaitForBattle();
    }
    // AwakeID drops to 0 once the trial has been dealt with, and the tip is read after that. A
    // failed ASSERT in here leaves this helper but not the test that called it.
    void WaitForVerdict(const char* key) {
        WaitForHome();
        ASSERT_TRUE(WaitUntil([] { return BattleAwake::Instance().AwakeID() == 0; }));
        Wait(0.3f);
        ExpectTip(key);
    }
    void ExpectTip(const char* key) { EXPECT_EQ(TextAt("Txt@Tip"), BQUtils::GetLangTxt(key)); }
    void Recast() {
        Tap("Btn@Recast");
        Wait(0.5f);
    }
};

TEST_F(Awakening, AWonTrialOpensItsSlotAndALostOneDoesNot) {
    Begin({});
    EnterTrial(2);
    // Walking out before the fight has begun counts as a lost trial.
    Tap("UIPanelBattle/Btn@Home");
    Tap("UIPanelConfirm/Btn@Yes");
    WaitForVerdict("Awake_ChallengeFail");
    EXPECT_FALSE(Sword().HasAwaken());

    EnterTrial(2);
    Screenshot("AwakeningTrial");
    Tap("UIPanelBattle/Btn@Start");
    Wait(0.2f);
    // Ends the running fight as a win at once, so the result does not hang on how the units fare.
    BattleField::Instance().DelOver(true);
    WaitForVerdict("Awake_ChallengeWin");
    Screenshot("AwakeningWon");
    const auto affixes = Sword().CurAffixList;
    EXPECT_THAT(affixes, ElementsAre(Field(&EquipmentAffixData::AwakeID, 2210102)));
    EXPECT_TRUE(Find("AffixSlot[1]/Open"));
    Tap("UIPanelEquipmentAwakeAffixInfo/Btn@Close");
    Wait(0.5f);
    EXPECT_EQ(TextAt("AwakeCard/Progress/Txt"), "Affixes 1/3");

    // A restart drops what the client held in memory, so an equal list must have been stored. With
    // two of the three slots sealed, the page has no recast button.
    RestartToSword();
    EXPECT_EQ(Sword().CurAffixList, affixes);
    EXPECT_TRUE(Find("AffixSlot[0]/Sealed") && Find("AffixSlot[1]/Open") && Find("AffixSlot[2]/Sealed"));
    EXPECT_FALSE(Find("Btn@Recast"));
}

// The game stops after the trial has been won and cleared, before the server has heard of its unlock, and perhaps of
// its start, which the server must have heard to open the slot: the next start sends both again, and the one win
// opens the slot once.
class AwakeningUnheard : public Awakening, public testing::WithParamInterface<bool> {};

TEST_P(AwakeningUnheard, AWonTrialWhoseUnlockTheServerNeverHeardOpensItsSlotAfterARestart) {
    const bool isStartLost = GetParam();
    // A stopped server reports no failed handling, so the error is expected just in the run where
    // the unlock is made to fail.
    if (!isStartLost) ExpectError("failed and changed nothing");
    Begin({});
    EnterTrial(2);
    // The server is down from the trial's start until the game stops, or hears all but the unlock.
    isStartLost ? StopServer() : Server().FailHandlingOfEvery(MsgID::C2SEquipAwakenUnlock);
    Tap("UIPanelBattle/Btn@Start");
    Wait(0.2f);
    BattleField::Instance().DelOver(true);
    ASSERT_TRUE(WaitUntil([] { return BattleAwake::Instance().AwakeID() == 0; }));
    Wait(1);
    // The client does not open the slot on its own word; until the server answers, it stays
    // sealed.
    EXPECT_FALSE(Sword().HasAwaken());

    isStartLost ? RestartServer() : Server().FailHandlingOfEvery(0);
    RestartToSword();
    ASSERT_TRUE(WaitUntil([] { return Sword().HasAwaken(); }, 5)) << "the won slot stays sealed";
    EXPECT_THAT(Sword().CurAffixList, ElementsAre(Field(&EquipmentAffixData::AwakeID, 2210102)));
    // A second restart would send the unlock again if it were still owed. One affix here and on
    // the server, and nothing owed, show that it was counted once.
    RestartToSword();
    Wait(1);
    EXPECT_THAT(Sword().CurAffixList, ElementsAre(Field(&EquipmentAffixData::AwakeID, 2210102)));
    EXPECT_THAT(BattleAwake::Instance().Owed(), testing::IsEmpty());
    Server().WithAccount(AccountName(), [](const standin::Account& account) {
        EXPECT_EQ(account.Profile->lstawaken().at(SWORD).lstaffix_size(), 1);
        EXPECT_TRUE(account.TrialsStarted.empty());
    });
}

INSTANTIATE_TEST_SUITE_P(Awakening, AwakeningUnheard, testing::Bool(),
                         [](const auto& info) { return info.param ? "StartLostToo" : "StartHeard"; });

// The server refuses what a won trial owes, as it does once the account no longer holds the chapters that open the
// awakening: the refusal is the answer, and the trial owes nothing more.
TEST_F(Awakening, AWonTrialsUnlockThatTheServerRefusesIsOwedNoMore) {
    ExpectError("failed and changed nothing");
    Begin({});
    EnterTrial(2);
    // Set after EnterTrial, so the trial's start still gets through. A failure in handling is no
    // answer, and the unlock therefore stays owed.
    Server().FailHandlingOfEvery(MsgID::C2SEquipAwakenUnlock);
    Tap("UIPanelBattle/Btn@Start");
    Wait(0.2f);
    BattleField::Instance().DelOver(true);
    ASSERT_TRUE(WaitUntil([] { return BattleAwake::Instance().AwakeID() == 0; }));
    Wait(1);
    // The trial's start was answered, and is owed no more.
    ASSERT_THAT(BattleAwake::Instance().Owed(), ElementsAre(Field(&OwedStep::Kind, OwedKind::Unlock)));

    Server().FailHandlingOfEvery(0);
    // Taking a chapter from the account turns the next unlock into a refusal, which settles the
    // debt where the earlier failure did not.
    Server().WithAccount(AccountName(), [](standin::Account& account) {
        account.Profile->set_unlockchapternew(account.Profile->unlockchapternew() - 1);
    });
    Restart();
    WaitForHome();
    ASSERT_TRUE(WaitUntil([] { return BattleAwake::Instance().Owed().empty(); }, 5));
    EXPECT_FALSE(Sword().HasAwaken());
    // The step must not come back from storage after it was dropped.
    Restart();
    WaitForHome();
    EXPECT_THAT(BattleAwake::Instance().Owed(), testing::IsEmpty());
}

TEST_F(Awakening, AnAffixActsOnTheUnitThatWearsItsPiece) {
    // Two affixes of 10 percent each add up to the factor 1.2 below: 500 health would become 600.
    // Slot 2 stays sealed, so there is a trial to enter.
    Begin({1, 3});
    EnterTrial(2);
    BattleUnit& wearer = *BattleField::Instance().Map()->GetUnitsInPlacable().front();
    // Takes off whatever the unit came with, so that the bare health is measured without the
    // sword.
    wearer.UnitEquipmentMgr().UnloadAllEquipment();
    const int bare = wearer.UnitAttr()[AttrName::MaxHP];
    wearer.UnitEquipmentMgr().AppendEquipment(SWORD);
    EXPECT_NEAR(wearer.UnitAttr()[AttrName::MaxHP], bare * 1.2f, 1);
}

TEST_F(Awakening, ARecastSparesLockedAffixesAndWaitsForTheChoice) {
    Begin({1, 2, 3}, {{STONES, 50}, {LOCKS, 2}});
    const auto original = Sword().CurAffixList;
    EXPECT_FALSE(Find("Btn@RecastLock"));
    Tap("AffixSlot[0]/Btn@Unlocked");
    Tap("AffixSlot[2]/Btn@Unlocked");
    // With two of the three slots locked, the last one offers no lock, which leaves the recast
    // something to roll.
    EXPECT_FALSE(Find("AffixSlot[1]/Btn@Unlocked"));
    // The text is locks held over locks needed: two locked slots need 3, one needs 1. The account
    // holds 2 and the video adds one, so after unlocking a slot it reads 3/1, and the recast
    // leaves 3 - 1 = 2.
    EXPECT_THAT(TextAt("Text@RecastLockCount"), HasSubstr("FF6F6F>(2/3)"));
    Recast();
    ExpectTip("Awake_RecastLockError");

    Tap("Btn@RecastLock");
    WatchVideo();
    Tap("AffixSlot[0]/Btn@Locked");
    EXPECT_THAT(TextAt("Text@RecastLockCount"), HasSubstr("FFFFFF>(3/1)"));
    Recast();
    const auto rolled = Sword().NewAffixList;
    ASSERT_NE(rolled, original);
    EXPECT_EQ(rolled.at(2), original[2]);

    // The roll is still undecided here, and the comparison must be back after the restart. A
    // recast costs 20 stones, so 50 become 30 and later 10, too few for a third.
    RestartToSword();
    EXPECT_EQ(Player().RecastStoneCount(), 30);
    EXPECT_EQ(Player().RecastLockCount(), 2);
    Tap("AwakeAffixComparePanel@NewArrt/Btn@Save");
    Wait(0.5f);
    EXPECT_EQ(Sword().CurAffixList, rolled);

    Recast();
    // Declining a roll does not return its stones; the list saved before, which is still rolled,
    // stays in place.
    Tap("AwakeAffixComparePanel@OldArrt/Btn@Save");
    Wait(0.5f);
    EXPECT_TRUE(Find("Gob@UnRecast"));
    Recast();
    ExpectTip("Awake_RecastStoneError");

    RestartToSword();
    EXPECT_FALSE(Find("UIPanelEquipmentAwakeAffixCompare"));
    EXPECT_EQ(Sword().CurAffixList, rolled);
    EXPECT_EQ(Player().RecastStoneCount(), 10);
}

TEST_F(Awakening, ARecastThatTheServerRefusesChangesNothing) {
    Begin({1, 2, 3}, {{STONES, 20}});
    // The client goes on counting 20 stones and lets the recast out, while the server finds none.
    // After the refusal the client must not have taken the price either.
    Server().WithAccount(AccountName(), [](standin::Account& account) { account.Profile->set_numrecaststone(0); });
    Recast();
    EXPECT_THAT(TextAt("Txt@Tip"), testing::StartsWith(BQUtils::GetLangTxt("Net_AffixError")));
    EXPECT_FALSE(Find("UIPanelEquipmentAwakeAffixCompare"));
    EXPECT_EQ(Player().RecastStoneCount(), 20);
}

TEST_F(Awakening, TheComparisonMarksTheNewSideByQualityAndThenByValue) {
    Begin({1, 2, 3});
    // The current affixes come before the new ones, as awake id, affix id and value. In the first
    // row the new side is down although 99 is more than 11, and in the last it is up with 1
    // against 9, because quality decides. The rows between are equal in quality, so 8 beats 7 and
    // 9 ties with 9.
    BQUtils::OpenPanel<UIPanelEquipmentAwakeAffixCompare>(
        {{23101,
          {{1, 600013, 11}, {2, 600012, 7}, {3, 600012, 9}, {4, 600012, 9}},
          {{1, 600022, 99}, {2, 600022, 8}, {3, 600022, 9}, {4, 600023, 1}}}});
    int row = 0;
    for (const char* mark : {"Down", "Up", "Same", "Up"}) {
        EXPECT_TRUE(Find(Format("AwakeAffixComparePanel@NewArrt/AffixCompareRow[{0}]/{1}", row, mark))) << row;
        EXPECT_TRUE(Find(Format("AwakeAffixComparePanel@OldArrt/AffixCompareRow[{0}]/Same", row))) << row;
        ++row;
    }
}

}  // namespace
}  // namespace threefold
