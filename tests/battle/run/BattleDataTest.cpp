#include "battle/run/BattleData.h"

#include <gmock/gmock.h>

#include "battle/run/BattleAwake.h"
#include "battle/run/BattleChapter.h"
#include "battle/run/BattleEndless.h"
#include "data/PlayerData.h"
#include "schema/game.pb.h"
#include "support/Arena.h"
#include "support/OlderSaves.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Changes every part of the run that is stored.
void PlayALittle() {
    Row<TableBless>("BlessID=8 FamilyID=2");
    BattleData& run = BattleData::Instance();
    run.SetCurLevelIndex(4);
    run.SetCoin(31);
    run.SetExp(12);
    run.SetIsSpeedUp(true);
    run.SetJustRevive(true);
    run.SetNotifyNewPopulation(true);
    run.SaveCards({{true, {2, 1}, Arena::FIGHTER, {5, -1, 0}}, {.UnitID = Arena::DUMMY}});
    run.AddEquipment(6);
    run.AddBless(8);
    run.MarkLevelBlessed();
    run.FinishHint(3);
}

std::string Upload() {
    return BattleData::Instance().ReadData()->DebugString();
}

TEST(BattleData, ExperienceRaisesGradeAndPopulation) {
    Arena arena;
    for (const char* row : {"GradeID=1 ExpRequired=0 Population=1", "GradeID=2 ExpRequired=10 Population=2",
                            "GradeID=3 ExpRequired=30 Population=4"}) {
        Row<TableGrade>(row);
    }
    BattleData& run = BattleData::Instance();
    const auto describe = [&] { return std::tuple(run.Grade(), run.Population(), run.NotifyNewPopulation()); };
    run.SetExp(9);
    EXPECT_EQ(describe(), std::tuple(1, 1, false));
    EXPECT_TRUE(BattleChapter::Instance().HasNewPopulation);
    run.AddGrade();
    EXPECT_EQ(describe(), std::tuple(2, 2, true));
    run.SetExp(35);
    run.AddGrade();
    EXPECT_EQ(describe(), std::tuple(3, 4, true));
    EXPECT_EQ(run.Exp(), 35);
}

TEST(BattleData, ThePoolAnnouncesEachRealChange) {
    Arena arena;
    std::vector<int> added, removed;
    EventManager::Instance().Register(BattleData::EVT_EQUIPMENT_ADD, [&](int id) { added.push_back(id); });
    EventManager::Instance().Register(BattleData::EVT_EQUIPMENT_REMOVE, [&](int index) { removed.push_back(index); });
    BattleData& run = BattleData::Instance();
    run.AddEquipment({0, 7, -1, 9});
    for (const int index : {2, -1, 0}) run.RemoveEquipment(index);
    EXPECT_THAT(added, ElementsAre(7, 9));
    EXPECT_THAT(removed, ElementsAre(0));
    EXPECT_THAT(run.EquipmentList(), ElementsAre(9));
}

TEST(BattleData, SpeedUpNeedsUsesAndPlunderShowsWithoutBeingOwned) {
    Arena arena;
    BattleData& run = BattleData::Instance();
    run.SetIsSpeedUp(true);
    PlayerData::Instance().SetSpeedUpCount(0);
    EXPECT_FALSE(run.IsSpeedUp());

    run.SetCoin(30);
    run.ReadData();
    run.SetFakeCoin(run.FakeCoin() + 5);
    EXPECT_EQ(std::tuple(run.FakeCoin(), run.Coin(), run.MarkDirty()), std::tuple(35, 30, false));
}

TEST(BattleModes, BothRunsSurviveARestartApart) {
    Arena arena;
    PlayALittle();
    const std::string chapter = Upload();
    BattleEndless::Instance().StartEndless(true);
    EXPECT_THAT(BattleData::Instance().CardList(), IsEmpty());
    PlayALittle();
    BattleData::Instance().SetCoin(77);
    const std::string endless = Upload();
    EXPECT_THAT(endless, testing::HasSubstr("typ: 1"));

    arena.Restart();
    BattleChapter::Instance().StartChapter(Arena::CHAPTER);
    EXPECT_EQ(Upload(), chapter);
    BattleEndless::Instance().StartEndless(false);
    EXPECT_EQ(Upload(), endless);
}

TEST(BattleModes, ARunComesBackFromTheServerAsItWasUploaded) {
    Arena arena;
    PlayALittle();
    const std::string uploaded = Upload();
    // The two messages number the fields of the run alike.
    game::S2CWarGet answer;
    ASSERT_TRUE(answer.ParseFromString(BattleData::Instance().ReadData()->SerializeAsString()));

    BattleChapter::Instance().ClearData(StoredRun::RunEnd::OtherAccount);
    BattleChapter::Instance().WriteData(answer);
    BattleChapter::Instance().StartChapter(Arena::CHAPTER);
    EXPECT_EQ(Upload(), uploaded);
    EXPECT_EQ(BattleData::Instance().CardList().at(0), (CardData{true, {2, 1}, Arena::FIGHTER, {5, -1, 0}}));
    EXPECT_THAT(BattleData::Instance().BlessList(), ElementsAre(BlessRecord{8, 2, 1}));
}

// The run in play and its stored run go up by the one list of the run's fields: each field of the wire's run reaches
// both, alike.
TEST(BattleModes, TheRunInPlayAndItsStoredRunGoUpAlikeWithEveryField) {
    Arena arena;
    PlayALittle();
    BattleData::Instance().SetHasNewPopulation(true);
    BattleData::Instance().SetHasNewEquipment(true);
    const game::C2SWarSet inPlay = *BattleData::Instance().ReadData();
    game::C2SWarSet stored;
    stored.set_uid(inPlay.uid());
    BattleChapter::Instance().FillUpload(stored);
    EXPECT_EQ(inPlay.SerializeAsString(), stored.SerializeAsString());

    const google::protobuf::Descriptor& fields = *inPlay.GetDescriptor();
    const google::protobuf::Reflection& read = *inPlay.GetReflection();
    for (int index = 0; index < fields.field_count(); ++index) {
        const google::protobuf::FieldDescriptor& field = *fields.field(index);
        // Who sends it and which kind of run it is, beside the run's own fields; the chapter's kind is 0.
        if (field.name() == "UID" || field.name() == "typ") continue;
        SCOPED_TRACE(field.name());
        EXPECT_TRUE(field.is_repeated() ? read.FieldSize(inPlay, &field) > 0 : read.HasField(inPlay, &field));
    }
}

game::S2CWarGet Download() {
    game::S2CWarGet answer;
    EXPECT_TRUE(answer.ParseFromString(BattleData::Instance().ReadData()->SerializeAsString()));
    return answer;
}

// A login keeps the device's run only when the server holds a copy that this device made and the device has moved
// on since; any other copy is someone else's later change, and wins.
TEST(BattleModes, ALoginKeepsTheDevicesRunOnlyWhenTheServerHoldsItsOwnOlderCopy) {
    struct Case {
        const char* Name;
        bool IsAnswered;   // The upload of the older copy was answered.
        bool IsSent;       // It went out.
        bool IsElsewhere;  // The server's copy was changed after it.
        bool IsKept;
        int Run = 0;  // As the server names its copy's run; the device's is 1.
    };
    for (const Case& test :
         {Case{"answered", true, true, false, true}, Case{"answer lost", false, true, false, true},
          Case{"never known", false, false, false, false}, Case{"changed elsewhere", true, true, true, false},
          Case{"answered, of this run", true, false, false, true, 1},
          Case{"answered, another run alike", true, false, false, false, 2},
          Case{"answer lost, another run alike", false, true, false, false, 2}}) {
        SCOPED_TRACE(test.Name);
        Arena arena;
        const auto stored = []() -> BattleChapter& { return BattleChapter::Instance(); };
        PlayALittle();
        game::S2CWarGet older = Download();
        const std::uint64_t copy = StoredRun::Fingerprint(older);
        EXPECT_EQ(copy, stored().Fingerprint());
        EXPECT_EQ(copy, StoredRun::Fingerprint(*BattleData::Instance().ReadData()));
        stored().KeepRunNumber(1);
        if (test.IsSent) stored().MarkSent(copy);
        if (test.IsAnswered) stored().MarkAnswered(copy, true);
        if (test.IsElsewhere) older.set_coin(older.coin() + 100);
        older.set_run(test.Run);
        BattleData::Instance().SetCoin(50);
        const std::string newer = Upload();

        arena.Restart();
        EXPECT_EQ(stored().ReadLoginCopy(older), test.IsKept);
        stored().StartChapter(Arena::CHAPTER);
        EXPECT_EQ(BattleData::Instance().Coin(), test.IsKept ? 50 : static_cast<int>(older.coin()));
        // Once the server holds what the device holds, either way, the next login changes nothing.
        if (test.IsKept) {
            EXPECT_EQ(Upload(), newer);
            stored().MarkAnswered(stored().Fingerprint(), true);
        }
        EXPECT_FALSE(stored().ReadLoginCopy(Download()));
    }
}

// A defeat that the device keeps goes with its own copy of its run: a copy of another run, or of this one as another
// device has played it since, holds none, though it stands at the same level.
TEST(BattleModes, TakingAnotherCopyOfTheRunDropsTheDefeatThatTheDeviceKept) {
    struct Case {
        const char* Name;
        bool IsChanged;  // The copy differs from the device's run.
        int Run;         // As the server names the copy's run; the device's is 1.
        bool IsKept;
    };
    for (const Case& test : {Case{"own copy", false, 1, true}, Case{"own copy of an unnamed run", false, 0, true},
                             Case{"changed elsewhere", true, 1, false}, Case{"another run", false, 2, false}}) {
        SCOPED_TRACE(test.Name);
        Arena arena;
        const auto stored = []() -> BattleChapter& { return BattleChapter::Instance(); };
        PlayALittle();
        stored().KeepRunNumber(1);
        stored().KeepDefeat();
        game::S2CWarGet copy = Download();
        copy.set_run(test.Run);
        if (test.IsChanged) copy.set_exp(copy.exp() + 1);

        arena.Restart();
        ASSERT_TRUE(stored().HoldsDefeat());
        EXPECT_FALSE(stored().ReadLoginCopy(copy));
        EXPECT_EQ(stored().HoldsDefeat(), test.IsKept);
        EXPECT_EQ(stored().RunNumber, test.Run);
        arena.Restart();
        EXPECT_EQ(stored().HoldsDefeat(), test.IsKept);
    }
}

TEST(BattleModes, FinishingAChapterUnlocksItAndKeepsOnlyTheToggles) {
    Arena arena;
    PlayALittle();
    BattleChapter::Instance().FinishChapter();
    EXPECT_TRUE(PlayerData::Instance().IsChapterUnlocked(Arena::CHAPTER));
    EXPECT_EQ(Upload(), "justRevive: true\nisSpeedUp: true\n");
}

TEST(BattleModes, TheAwakeningBattleHasItsOwnArmyAndLeavesTheRunsAlone) {
    Arena arena;
    PlayALittle();
    const std::string chapter = Upload();
    Row<TableEquipmentAwake>("AwakeID=1201 Population=2 EquipmentList=5 LevelUnits=8&1;0&2&4,6");
    BattleAwake::Instance().StartAwake(12, 1201);
    BattleData& run = BattleData::Instance();
    EXPECT_THAT(run.CardList(), ElementsAre(CardData{true, {1, 1}, 1}, CardData{false, OFF_GRID, 2, {4, 6}}));
    EXPECT_THAT(run.EquipmentList(), ElementsAre(5));
    EXPECT_EQ(run.Population(), 20);
    EXPECT_FALSE(run.PlayerAdditionOn);
    EXPECT_TRUE(run.HasFinishedHint(0));

    arena.LoadArmy(run.CardList());
    arena.Opponent(Arena::DUMMY, {1, 3});
    BattleAwake::Instance().SetResult(arena.Fight());
    arena.Restart();
    const BattleAwake& awake = BattleAwake::Instance();
    EXPECT_EQ(std::tuple(awake.EquipmentID(), awake.AwakeID(), awake.IsBattleWin()), std::tuple(12, 1201, true));
    BattleChapter::Instance().StartChapter(Arena::CHAPTER);
    EXPECT_EQ(Upload(), chapter);
}

OwedStep TrialStart(int awakeID) {
    return {.Kind = OwedKind::TrialStart, .AwakeID = awakeID, .EquipmentID = awakeID / 100};
}
OwedStep Unlock(int awakeID) {
    return {.Kind = OwedKind::Unlock, .AwakeID = awakeID, .EquipmentID = awakeID / 100};
}

void WinTrial(int awakeID) {
    Row<TableEquipmentAwake>(Format("AwakeID={0}", awakeID));
    BattleAwake& trial = BattleAwake::Instance();
    trial.StartAwake(awakeID / 100, awakeID);
    trial.SetResult(true);
    trial.ClearData();
}

// Two trials are won while the server answers neither unlock: after a stop each owes its start and its unlock, in
// the order won, and each step goes by its own answer, a refusal too.
TEST(BattleModes, EachWonTrialOwesItsUnlockInTheOrderWonUntilItsAnswer) {
    Arena arena;
    WinTrial(1201);
    WinTrial(1202);
    WinTrial(1201);
    Row<TableEquipmentAwake>("AwakeID=1203");
    BattleAwake::Instance().StartAwake(12, 1203);
    BattleAwake::Instance().ClearData();
    arena.Restart();
    EXPECT_THAT(BattleAwake::Instance().ToSend(),
                ElementsAre(TrialStart(1201), Unlock(1201), TrialStart(1202), Unlock(1202)));

    BattleAwake::Instance().PayOwed(TrialStart(1201));
    BattleAwake::Instance().PayOwed(Unlock(1201));
    arena.Restart();
    EXPECT_THAT(BattleAwake::Instance().Owed(), ElementsAre(TrialStart(1202), Unlock(1202)));
    EXPECT_FALSE(BattleAwake::Instance().OwesUnlock(1201));
}

// A trial's start is owed from the save that begins its fight, so that a stop or a full disk before its answer still
// leaves it to go before the unlock of the trial won; one owed still is not owed twice by the win. Its first start
// went beside the list, and a win whose save owed nothing left the slot shut though the server heard the start.
TEST(BattleModes, ATrialsStartIsOwedFromItsFightUntilItsAnswerAndOnceBeforeItsUnlock) {
    Arena arena;
    Row<TableEquipmentAwake>("AwakeID=1201");
    BattleAwake& trial = BattleAwake::Instance();
    trial.StartAwake(12, 1201);
    EXPECT_EQ(trial.OweStart(), TrialStart(1201));
    arena.Restart();
    EXPECT_THAT(BattleAwake::Instance().ToSend(), ElementsAre(TrialStart(1201)));

    BattleAwake::Instance().SetResult(true);
    BattleAwake::Instance().ClearData();
    arena.Restart();
    EXPECT_THAT(BattleAwake::Instance().ToSend(), ElementsAre(TrialStart(1201), Unlock(1201)));

    // An unlock that the page asks and a change of a trial's coins are owed in the same list, each once.
    BattleAwake::Instance().OweUnlock(12, 1201);
    BattleAwake::Instance().OweUnlock(12, 1202);
    const OwedStep change = BattleAwake::Instance().OweCoin(true, 5, 0);
    arena.Restart();
    EXPECT_THAT(BattleAwake::Instance().ToSend(),
                ElementsAre(TrialStart(1201), Unlock(1201), Unlock(1202), testing::Field(&OwedStep::Coins, 5)));
    BattleAwake::Instance().PayOwed(change);
    EXPECT_THAT(BattleAwake::Instance().ToSend(), ElementsAre(TrialStart(1201), Unlock(1201), Unlock(1202)));
}

// The save of the version that kept one unlock owed in fields of its own, beside the trial: its login sent the trial's
// start and then the unlock, and so does the list.
TEST(BattleModes, AnOlderSavesOwedUnlockIsReadIntoTheList) {
    Arena arena;
    Resave(BattleAwake::Instance(), ParseJsonValue(R"({"mEquipmentID": 12, "mAwakeID": 1202, "mIsBattleWin": true,
                                                       "mOwedEquipmentID": 12, "mOwedAwakeID": 1201})")
                                        .value());
    arena.Restart();
    const BattleAwake& trial = BattleAwake::Instance();
    EXPECT_EQ(std::tuple(trial.AwakeID(), trial.IsBattleWin()), std::tuple(1202, true));
    EXPECT_THAT(trial.Owed(), ElementsAre(TrialStart(1201), Unlock(1201)));
    BattleAwake::Instance().ClearData();
    arena.Restart();
    EXPECT_THAT(BattleAwake::Instance().Owed(),
                ElementsAre(TrialStart(1201), Unlock(1201), TrialStart(1202), Unlock(1202)));
}

}  // namespace
}  // namespace threefold
