#include <gmock/gmock.h>

#include "battle/field/BattleField.h"
#include "battle/run/BattleChapter.h"
#include "data/PlayerData.h"
#include "data/tables/LevelTables.h"
#include "engine/core/Format.h"
#include "net/wire/MsgID.h"
#include "net/wire/RequestCodes.h"
#include "standin/server/Account.h"
#include "support/OlderSaves.h"
#include "support/RunDriver.h"

namespace threefold {
namespace {

constexpr int CHAPTER = PlayerData::FIRST_CHAPTER_ID, SQUIRE = 110101, LOST_LEVEL = 3;

const DataChapter& Chapter() {
    return *TableChapter::Instance().GetData(CHAPTER);
}

// The game and the server, updated from an older version in the middle of play: both start again on what it kept.
template <class Param>
class UpdateFixture : public testing::TestWithParam<Param> {
protected:
    virtual const OlderVersion& Version() const = 0;

    void Update() {
        ASSERT_NO_FATAL_FAILURE(UpdateFrom(Version(), game));
        game.WaitForHome();
        game.Wait(1);
    }

    // On the device and on the server.
    std::pair<int, int> Diamonds() {
        int server = 0;
        game.Server().WithAccount(
            game.AccountName(), [&](standin::Account& account) { server = static_cast<int>(account.Profile->gold()); });
        return {PlayerData::Instance().Diamond(), server};
    }

    void EnterAndPlace(int level) {
        game.Enter({.Level = level, .Cards = {{.UnitID = SQUIRE}}});
        for (const int guide : {1, 2}) PlayerData::Instance().FinishGuide(guide);
        game.Wait(0.5f);
        if (game.Find("UIPanelBlessChoose")) {
            game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
            ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelBlessChoose"); }));
        }
        game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    }

    // The level at which the run loses, its defeat left on show.
    void LoseAndKeepTheDefeat() {
        ASSERT_NO_FATAL_FAILURE(EnterAndPlace(LOST_LEVEL));
        game.Tap("Btn@Start");
        game.Wait(0.2f);
        BattleField::Instance().DelOver(false);
        game.WaitFor("UIPanelResult/Btn@Revive");
        game.Wait(1);
    }

    RunDriver game{{"DeviceSettings.AdSeconds=1"}};
};

class UpdatedGame : public UpdateFixture<const OlderVersion*> {
protected:
    const OlderVersion& Version() const override { return *GetParam(); }
};

// A defeat on show, neither revived nor given up, comes back after the update with its revive, and giving it up pays
// it on both sides. Before, from the version that numbered runs on the server alone: the defeat was dropped, no
// revive offered, and the level played again.
TEST_P(UpdatedGame, KeepsADefeatOnShowWithItsRevive) {
    ASSERT_NO_FATAL_FAILURE(LoseAndKeepTheDefeat());
    ASSERT_TRUE(BattleChapter::Instance().HoldsDefeat());
    const auto before = Diamonds();
    ASSERT_NO_FATAL_FAILURE(Update());
    game.Tap("UIPanelChapter/Btn@Start");
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Revive"); }, 3)) << "the defeat is gone";
    game.Wait(2);
    game.Screenshot("DefeatAfterTheUpdate");
    game.Tap("UIPanelResult/Btn@No");
    game.WaitFor("UIPanelResult/Btn@Double");
    const int paid = LOST_LEVEL * Chapter().FailGem;
    EXPECT_EQ(game.TextAt("UIPanelResult/Txt@NormalReward"), Format("+{0}", paid));
    EXPECT_EQ(Diamonds(), std::pair(before.first + paid, before.second + paid));
}

// Another device of the account, still on the older game, begins the chapter anew after the update and before this
// one's first login: the server opens a run for it, as its start does, which its reports do not name. The defeat that
// this device kept is not offered on that run, and that run stays open.
TEST_P(UpdatedGame, OffersNoDefeatOnShowOnTheRunOfAnotherDeviceOnTheOlderGame) {
    ASSERT_NO_FATAL_FAILURE(LoseAndKeepTheDefeat());
    const auto before = Diamonds();
    int opened = 0;
    // The game, stopped on the battle screen, comes back to it with the server's run.
    ASSERT_NO_FATAL_FAILURE(UpdateFrom(Version(), game));
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        record.Open(RunPay::LevelIDOf(CHAPTER, 0));
        opened = record.Number;
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_chapter(CHAPTER);
        account.Runs[static_cast<int>(RunKind::Chapter)]->set_level(0);
    });
    game.WaitForBattle();
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelResult")) << "the defeat is offered on the other device's run";
    EXPECT_FALSE(BattleChapter::Instance().HoldsDefeat());
    EXPECT_EQ(BattleChapter::Instance().CurLevelIndex, 0);
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        const standin::RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        EXPECT_TRUE(record.IsOpen && record.Number == opened);
    });
    EXPECT_EQ(Diamonds(), before);
}

// A level won whose copy the server never took before the update: the device's run, newer, stands and goes up, and
// the next level is played. Before, from the version that numbered runs on the server alone: the server's older copy
// was taken for another run's, and the device went back to the level that it had won.
TEST_P(UpdatedGame, KeepsALevelWonThatTheServersCopyDoesNotHold) {
    constexpr int WON = 1;
    ASSERT_NO_FATAL_FAILURE(EnterAndPlace(WON));
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    ExpectError("a fault made on purpose");
    game.Server().FailHandlingOfEvery(MsgID::C2SWarSet);
    BattleField::Instance().DelOver(true);
    game.Wait(1);
    ASSERT_EQ(BattleChapter::Instance().CurLevelIndex, WON + 1);
    ASSERT_NO_FATAL_FAILURE(Update());
    game.Tap("UIPanelChapter/Btn@Start");
    game.WaitForBattle();
    game.Wait(1);
    EXPECT_EQ(BattleChapter::Instance().CurLevelIndex, WON + 1) << "the level won is dropped";
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        EXPECT_EQ(account.Runs[static_cast<int>(RunKind::Chapter)]->level(), static_cast<unsigned>(WON + 1));
    });
}

struct RunEnd {
    const char* Name;
    bool IsWin, LosesTheAnswer;
};

class ResultAcrossAnUpdate : public UpdateFixture<std::tuple<const OlderVersion*, RunEnd>> {
protected:
    const OlderVersion& Version() const override { return *std::get<0>(GetParam()); }
};

// The result of a run's end on show, its reward paid: it comes back after the update with its doubling, which pays
// once; or its report's answer was lost before the update, and the result comes back as paid. Either way nothing is
// paid twice and the run stays ended.
TEST_P(ResultAcrossAnUpdate, ComesBackPaidWithItsDoubling) {
    const RunEnd end = std::get<1>(GetParam());
    const int level = end.IsWin ? Chapter().LevelCount - 1 : LOST_LEVEL;
    ASSERT_NO_FATAL_FAILURE(EnterAndPlace(level));
    const auto before = Diamonds();
    const int reward = end.IsWin ? 2 * Chapter().LevelCount * Chapter().VictoryGem : LOST_LEVEL * Chapter().FailGem;
    game.Tap("Btn@Start");
    game.Wait(0.2f);
    if (end.LosesTheAnswer && end.IsWin) game.Server().LoseAnswerTo(MsgID::C2SWarSetMapLvl);
    BattleField::Instance().DelOver(end.IsWin);
    if (!end.IsWin) {
        game.WaitFor("UIPanelResult/Btn@Revive");
        game.Wait(2);
        if (end.LosesTheAnswer) game.Server().LoseAnswerTo(MsgID::C2SWarSetMapLvl);
        game.Tap("UIPanelResult/Btn@No");
    }
    if (end.LosesTheAnswer) {
        ASSERT_TRUE(game.WaitUntil([&] { return Diamonds().second == before.second + reward; }));
    } else {
        game.WaitFor("UIPanelResult/Btn@Double");
        game.Wait(1);
    }
    ASSERT_NO_FATAL_FAILURE(Update());
    ASSERT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelResult/Btn@Double"); }))
        << "the result is not shown as paid";
    game.Wait(1);
    EXPECT_EQ(BattleChapter::Instance().CurChapterID, 0) << "the ended run is played again";
    EXPECT_EQ(Diamonds(), std::pair(before.first + reward, before.second + reward));
    game.Tap("UIPanelResult/Btn@Double");
    game.WatchVideo();
    ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelResult"); }));
    game.Wait(1);
    EXPECT_EQ(Diamonds(), std::pair(before.first + 2 * reward, before.second + 2 * reward));
    game.Restart();
    game.WaitForHome();
    game.Wait(1);
    EXPECT_FALSE(game.Find("UIPanelResult"));
    EXPECT_EQ(Diamonds(), std::pair(before.first + 2 * reward, before.second + 2 * reward));
}

enum class LostAnswer { None, Start, Win };

class RunAcrossAnUpdate : public UpdateFixture<std::tuple<const OlderVersion*, LostAnswer>> {
protected:
    const OlderVersion& Version() const override { return *std::get<0>(GetParam()); }
};

// A run that stands at a level, the level not yet fought, or fought with its start's or its win's answer lost before
// the update: after it the run goes on from there, the server's run beside it, and the next level's start is taken.
TEST_P(RunAcrossAnUpdate, GoesOnFromWhereItStood) {
    constexpr int LEVEL = 1;
    const LostAnswer lost = std::get<1>(GetParam());
    ASSERT_NO_FATAL_FAILURE(EnterAndPlace(LEVEL));
    if (lost == LostAnswer::Start) {
        game.Server().DropAnswersTo(MsgID::C2SWarFight);
        game.Tap("Btn@Start");
        game.Wait(0.5f);
    } else if (lost == LostAnswer::Win) {
        game.Tap("Btn@Start");
        game.Wait(0.2f);
        game.Server().LoseAnswerTo(MsgID::C2SWarSetMapLvl);
        BattleField::Instance().DelOver(true);
        game.Wait(1);
    }
    const int standing = lost == LostAnswer::Win ? LEVEL + 1 : LEVEL;
    ASSERT_NO_FATAL_FAILURE(Update());
    game.Tap("UIPanelChapter/Btn@Start");
    game.WaitForBattle();
    game.Wait(1);
    ASSERT_EQ(BattleChapter::Instance().CurLevelIndex, standing);
    if (game.Find("UIPanelUnitChoose")) {
        game.Tap("UIPanelUnitChoose/Btn@Choose");
        ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelUnitChoose"); }));
    }
    if (game.Find("UIPanelBlessChoose")) {
        game.DoubleTap(game.Get("UIPanelBlessChoose/Offer0/Btn@Choose"));
        ASSERT_TRUE(game.WaitUntil([&] { return !game.Find("UIPanelBlessChoose"); }));
    }
    if (!game.UnitAt({2, 2})) game.Drag(game.UnitCardAt(0), game.Cell({2, 2}));
    game.Tap("Btn@Start");
    game.Wait(0.5f);
    EXPECT_FALSE(game.Find("UIPanelConfirm")) << "the start is refused";
    BattleField::Instance().DelOver(true);
    game.Wait(1);
    EXPECT_EQ(BattleChapter::Instance().CurLevelIndex, standing + 1);
    game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
        const standin::RunRecord& run = account.RunRecords[static_cast<int>(RunKind::Chapter)];
        EXPECT_TRUE(run.IsOpen);
        EXPECT_EQ(run.LevelID, RunPay::LevelIDOf(CHAPTER, standing));
        EXPECT_TRUE(run.IsLevelWon.value_or(false)) << "the win is refused";
    });
}

INSTANTIATE_TEST_SUITE_P(, UpdatedGame, testing::ValuesIn(OLDER_VERSIONS),
                         [](const auto& test) { return std::string(test.param->Name); });

INSTANTIATE_TEST_SUITE_P(
    , ResultAcrossAnUpdate,
    testing::Combine(testing::ValuesIn(OLDER_VERSIONS),
                     testing::Values(RunEnd{"FinalWin", true, false}, RunEnd{"GivenUpDefeat", false, false},
                                     RunEnd{"FinalWinUnanswered", true, true},
                                     RunEnd{"GiveUpUnanswered", false, true})),
    [](const auto& test) { return std::string(std::get<0>(test.param)->Name) + "_" + std::get<1>(test.param).Name; });

std::string NameOf(LostAnswer lost) {
    switch (lost) {
        case LostAnswer::Start:
            return "StartsAnswerLost";
        case LostAnswer::Win:
            return "WinsAnswerLost";
        case LostAnswer::None:
            break;
    }
    return "NothingLost";
}

INSTANTIATE_TEST_SUITE_P(, RunAcrossAnUpdate,
                         testing::Combine(testing::ValuesIn(OLDER_VERSIONS),
                                          testing::Values(LostAnswer::None, LostAnswer::Start, LostAnswer::Win)),
                         [](const auto& test) {
                             return std::string(std::get<0>(test.param)->Name) + "_" + NameOf(std::get<1>(test.param));
                         });

}  // namespace
}  // namespace threefold
