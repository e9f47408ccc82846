#include <gmock/gmock.h>

#include <optional>

#include "battle/field/BattleField.h"
#include "data/PlayerData.h"
#include "engine/storage/Database.h"
#include "framework/dialogs/SaveWatch.h"
#include "framework/kernel/DefineStorage.h"
#include "net/features/TaskManager.h"
#include "net/protocol/ProtocolUtils.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MsgID.h"
#include "standin/server/Account.h"
#include "standin/server/StandInServer.h"
#include "support/OlderForms.h"
#include "support/RunDriver.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold {
namespace {

// The daily tasks of the content that these steps advance.
constexpr int MERGES = 2, SUMMONS = 3, WINS_WITH_WREN = 8, WINS_WITH_THE_WHETSTONE = 10;
constexpr int WHETSTONE = 300001;

// Task steps show no waiting panel, so the player goes on making them while the connection is down, and the server
// must count each of them once, whatever a cut took with it.
class TaskProgress : public testing::Test {
protected:
    using Counts = std::map<int, int>;

    // A game of its own each time, so that two plays draw alike.
    RunDriver& Play(const GameDriver::Progress& progress = {},
                    const std::function<void(standin::Account&)>& edit = nullptr) {
        mGame.reset();
        mGame = std::make_unique<RunDriver>();
        mGame->SkipToHome(progress, edit);
        return *mGame;
    }

    // The server's progress of the daily tasks, by task.
    Counts Counted() {
        Counts counts;
        mGame->Server().WithAccount(mGame->AccountName(),
                                    [&](const standin::Account& account) { counts = account.Today.TaskProgress; });
        std::erase_if(counts, [](const auto& entry) { return entry.second == 0; });
        return counts;
    }

    // The progress that the device shows, by task.
    static Counts Shown() {
        Counts counts;
        for (const TaskInfo& task : TaskManager::Instance().DailyTasks())
            if (task.ProgressCount != 0) counts[task.TaskID] = task.ProgressCount;
        return counts;
    }

    void WaitUntilDown() {
        ASSERT_TRUE(mGame->WaitUntil([] { return !BQNetwork::Instance().IsConnected(); }))
            << "the connection was not cut";
    }
    void GoDown() {
        mGame->Server().CutConnections();
        WaitUntilDown();
    }

    // Until the login after the cut has ended and what the game had to send has been answered.
    void ComeBack() {
        ASSERT_TRUE(mGame->WaitUntil([] { return BQNetwork::Instance().IsConnected(); }))
            << "the game did not connect again";
        for (int trip = 0; trip < 2; ++trip) {
            bool isBack = false;
            ProtocolUtils::CurServerTimeGet([&](auto&&...) { isBack = true; });
            ASSERT_TRUE(mGame->WaitUntil([&] { return isBack; })) << "the server did not answer";
        }
        mGame->Wait(1);
    }

    // As the battle counts them.
    static void Merge() { TaskManager::Instance().CheckCondition(TaskCondition::MergeUnit, 1, 1); }
    static void Summon(int count) { TaskManager::Instance().CheckCondition(TaskCondition::SummonUnit, 0, count); }

    // Up to the board of the first level of a new endless run, with the Whetstone worn.
    RunDriver& EnterAnEndlessRun() {
        RunDriver& game = Play({.PassedChapters = 5}, [](standin::Account& account) {
            account.Grant({{WHETSTONE, 1}});
            account.Profile->mutable_weartreasurelst(0)->set_treasurelst(0, WHETSTONE);
        });
        game.Tap("Btn@Endless");
        game.WaitFor("UIPanelEndlessChallengeRank");
        game.Tap("UIPanelEndlessChallengeRank/Btn@Start");
        game.Tap("UIPanelConfirm/Btn@Yes");
        game.Tap("UIPanelHeroChoose/Btn@Choose");
        game.WaitForBattle();
        if (game.Find("UIPanelBlessChoose")) game.Tap("UIPanelBlessChoose/Btn@Choose");
        game.Wait(0.5f);
        return game;
    }
    void StartTheFight() {
        if (!mGame->UnitAt({2, 2})) mGame->Drag(mGame->UnitCardAt(0), mGame->Cell({2, 2}));
        mGame->Step();
        DismissTheDisksNotice();
        mGame->Tap("UIPanelBattle/Btn@Start");
        mGame->Wait(0.2f);
    }

    // The notice that progress is not saved, once it has come.
    void DismissTheDisksNotice() {
        if (SaveWatch::IsNoticeOpen() && mGame->CanTap(mGame->Get("UIPanelConfirm/Btn@Yes").Get()))
            mGame->Tap("UIPanelConfirm/Btn@Yes");
    }

    // The first level of a new endless run won with the Whetstone worn, with the connection up or down at the win.
    Counts WinAnEndlessLevel(bool isDown) {
        RunDriver& game = EnterAnEndlessRun();
        StartTheFight();
        if (isDown) GoDown();
        BattleField::Instance().DelOver(true);
        game.WaitFor("UIPanelUnitChoose");
        isDown ? ComeBack() : game.Wait(1);
        return Counted();
    }

    // Stops the game and the server where they stand and starts both again, until the login has ended and the steps
    // that the save kept have been answered. `whileStopped` is called with the game's folder.
    void RestartAndSettle(const std::function<void(const std::filesystem::path&)>& whileStopped = nullptr) {
        const std::filesystem::path folder = mGame->App().DataFolder();
        mGame->Restart([&](const std::filesystem::path&) {
            if (whileStopped) whileStopped(folder);
        });
        ASSERT_TRUE(mGame->WaitUntil([this] { return mGame->Find("UIPanelMain") || mGame->Find("UIPanelBattle"); }));
        ASSERT_NO_FATAL_FAILURE(ComeBack());
        ASSERT_TRUE(mGame->WaitUntil([] { return PlayerData::Instance().TaskStepsWaiting().Steps.empty(); }))
            << "steps still wait for their answers";
    }

    // On a new game, a merge that the server counts and whose answer it drops, so that it waits in the save.
    void MergeWhoseAnswerIsLost() {
        Play();
        mGame->Server().DropAnswersTo(MsgID::C2SWarCnt);
        Merge();
        mGame->Wait(1);
        ASSERT_EQ(Counted(), (Counts{{MERGES, 1}}));
        ASSERT_EQ(PlayerData::Instance().TaskStepsWaiting().Steps.size(), 1u);
    }

    // The save file as it stands, copied aside; and put back at the next stop, as a power cut that took back what was
    // written since would leave it, before `then`.
    static void CopySave(const std::filesystem::path& folder, const std::filesystem::path& copy) {
        std::filesystem::create_directories(copy);
        for (const char* file : {"save.db", "save.db-wal"})
            std::filesystem::copy_file(folder / file, copy / file, std::filesystem::copy_options::overwrite_existing);
    }
    void PutSaveBackAtTheStop(const std::filesystem::path& copy, const std::function<void()>& then = nullptr) {
        mGame->WhileStopped = [folder = mGame->App().DataFolder(), copy, then] {
            std::filesystem::remove(folder / "save.db-shm");
            for (const char* file : {"save.db", "save.db-wal"})
                std::filesystem::copy_file(copy / file, folder / file,
                                           std::filesystem::copy_options::overwrite_existing);
            if (then) then();
        };
    }

    // Declared before the game, which closes its files before these go.
    bool mIsDiskFull = false;
    std::optional<UnsyncedWrites> mWrites;
    std::unique_ptr<RunDriver> mGame;
};

TEST_F(TaskProgress, StepsMadeWhileTheConnectionIsDownAreEachCountedOnce) {
    struct Case {
        const char* Name;
        std::function<void()> MakeWhileDown;
        Counts Expected;
    };
    const std::vector<Case> cases{
        {"two equal steps",
         [] {
             Merge();
             Merge();
         },
         {{MERGES, 2}}},
        {"a merge and then a summon",
         [] {
             Merge();
             Summon(3);
         },
         {{MERGES, 1}, {SUMMONS, 3}}},
        {"a summon, a merge and a summon",
         [] {
             Summon(2);
             Merge();
             Summon(3);
         },
         {{MERGES, 1}, {SUMMONS, 5}}},
    };
    for (const Case& made : cases) {
        SCOPED_TRACE(made.Name);
        Play();
        GoDown();
        made.MakeWhileDown();
        ComeBack();
        EXPECT_EQ(Counted(), made.Expected);
    }
}

// The server takes a request sent again with the bytes of one that it answered on the connection before for that
// one's repeat, so a step whose answer or receipt was lost must not swallow an equal one made while down, nor be
// counted twice.
TEST_F(TaskProgress, AStepWhoseAnswerWasLostIsCountedOnceBesideAnEqualOneMadeWhileDown) {
    for (const auto lose : {&standin::StandInServer::LoseAnswerTo, &standin::StandInServer::LoseReceiptOf}) {
        Play();
        (mGame->Server().*lose)(MsgID::C2SWarCnt);
        Merge();
        WaitUntilDown();
        Merge();
        ComeBack();
        EXPECT_EQ(Counted(), (Counts{{MERGES, 2}}));

        Merge();
        mGame->Wait(1);
        EXPECT_EQ(Counted(), (Counts{{MERGES, 3}})) << "the next step is not counted";
    }
}

// With a server that sends no ping after a login, what the game asks after it is answered all the same, and the steps
// made while down are each counted once.
TEST_F(TaskProgress, AServerThatNeverPingsHoldsNothingBackAfterALogin) {
    Play();
    mGame->Server().StopPinging();
    GoDown();
    Merge();
    Merge();
    ComeBack();
    bool isAnswered = false;
    ProtocolUtils::CurServerTimeGet([&](auto&&...) { isAnswered = true; });
    EXPECT_TRUE(mGame->WaitUntil([&] { return isAnswered; })) << "a question after the login is held back";
    EXPECT_EQ(Counted(), (Counts{{MERGES, 2}}));

    Merge();
    mGame->Wait(1);
    EXPECT_EQ(Counted(), (Counts{{MERGES, 3}})) << "the next step is not counted";
}

TEST_F(TaskProgress, AWinWhileTheConnectionIsDownCountsWhatItCountsWithTheConnectionUp) {
    const Counts up = WinAnEndlessLevel(false);
    EXPECT_GE(up.size(), 2u) << "a win makes several steps";
    EXPECT_THAT(up, testing::Contains(testing::Pair(WINS_WITH_WREN, 1))) << "the hero chosen";
    EXPECT_THAT(up, testing::Contains(testing::Pair(WINS_WITH_THE_WHETSTONE, 1))) << "the treasure worn";
    EXPECT_EQ(WinAnEndlessLevel(true), up);
}

// The disk is full as an endless level is won with the Whetstone worn, so the win's steps wait for the save file, one
// at a time; from the question the player goes home and takes the Whetstone out. Once space is freed the server hears
// the steps and the wear in the order made, and so counts the win with the Whetstone that it was won with.
TEST_F(TaskProgress, ATreasureTakenOutWhileAWinsStepsWaitGoesAfterThem) {
    mWrites.emplace();
    mWrites->Refuses = [this](const std::string& name) { return mIsDiskFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    RunDriver& game = EnterAnEndlessRun();
    mIsDiskFull = true;
    StartTheFight();
    BattleField::Instance().DelOver(true);
    // Home from the question, where what the home screen asks waits for the disk too, and on from the question again.
    for (const char* way : {"home", "on"}) {
        ASSERT_TRUE(game.WaitUntil(
            [&] {
                DismissTheDisksNotice();
                return game.Find("UIPanelConfirm/Btn@No") && !game.Find("UIPanelWaiting");
            },
            SaveWatch::MAX_WAITED_TRIES * SaveWatch::RETRY_SECONDS + 4))
            << "no way " << way << " from the question";
        game.Tap("UIPanelConfirm/Btn@No");
        game.WaitForHome();
    }
    game.Wait(1);
    if (game.Find("UIPanelNotice")) game.Tap("UIPanelNotice/Btn@Close");
    for (const char* tap : {"BottomTab1", "UIPanelTreasure/Slot0/Frame", "Btn@Unload"}) {
        game.Tap(tap);
        game.Wait(0.5f);
    }
    EXPECT_EQ(Counted(), Counts{}) << "nothing goes while the disk is full";

    mIsDiskFull = false;
    ASSERT_TRUE(game.WaitUntil([] { return PlayerData::Instance().TreasureSlotIDs().at(0) == 0; }))
        << "the Whetstone is still worn";
    game.Wait(1);
    EXPECT_THAT(Counted(), testing::Contains(testing::Pair(WINS_WITH_WREN, 1)));
    EXPECT_THAT(Counted(), testing::Contains(testing::Pair(WINS_WITH_THE_WHETSTONE, 1)));
    game.Server().WithAccount(game.AccountName(), [](const standin::Account& account) {
        EXPECT_EQ(account.Profile->weartreasurelst(0).treasurelst(0), 0u) << "still worn on the server";
    });
}

// A stop while a win's task steps wait loses none of them: the save keeps them, and after a restart they go in the
// order made, each counted once. The first, which the server counted and whose answer the stop took, is not counted
// again; a wear made behind them went nowhere before the stop, and the device, which books a wear by its answer, shows
// it undone as the server has it.
TEST_F(TaskProgress, AWinsStepsWaitingAtAStopAreCountedOnceAfterARestart) {
    const Counts up = WinAnEndlessLevel(false);
    const auto dropTheAnswers = [this] { mGame->Server().DropAnswersTo(MsgID::C2SWarCnt); };
    struct Case {
        const char* Name;
        std::function<void()> BeforeTheWin, BeforeTheStop;
    };
    const Case cases[] = {
        {"the server down", [this] { mGame->StopServer(); }, [this] { mGame->RestartServer(); }},
        {"the first step's answer lost", dropTheAnswers, [] {}},
        {"the Whetstone taken out behind them", dropTheAnswers, [] { ProtocolUtils::EquipTreasure(0, 0, {}); }},
    };
    for (const Case& stopped : cases) {
        SCOPED_TRACE(stopped.Name);
        EnterAnEndlessRun();
        StartTheFight();
        stopped.BeforeTheWin();
        BattleField::Instance().DelOver(true);
        mGame->Wait(1);
        stopped.BeforeTheStop();
        EXPECT_NE(Counted(), up) << "the steps did not wait";
        ASSERT_NO_FATAL_FAILURE(RestartAndSettle());
        EXPECT_EQ(Counted(), up);
        EXPECT_EQ(PlayerData::Instance().TreasureSlotIDs().at(0), WHETSTONE);
        mGame->Server().WithAccount(mGame->AccountName(), [](const standin::Account& account) {
            EXPECT_EQ(account.Profile->weartreasurelst(0).treasurelst(0), static_cast<std::uint32_t>(WHETSTONE));
        });
    }
}

// The disk is full as a step is made, so that the save refuses it: the player is told that progress is not saved, and
// the step does not go until the file has taken it. A stop before then loses it on both sides alike; once the file
// takes it, it goes, and a restart after its answer sends nothing again.
TEST_F(TaskProgress, AStepGoesOnlyOnceTheSaveFileHasTakenIt) {
    mWrites.emplace();
    mWrites->Refuses = [this](const std::string& name) { return mIsDiskFull && name.starts_with("save.db"); };
    AllowError("save.db could not be written");
    Play();
    mIsDiskFull = true;
    Merge();
    EXPECT_TRUE(mGame->WaitUntil([] { return SaveWatch::IsNoticeOpen(); })) << "the player is not told";
    mGame->Wait(1);
    EXPECT_EQ(Counted(), Counts{}) << "a step went that the save did not keep";
    ASSERT_NO_FATAL_FAILURE(RestartAndSettle([this](const std::filesystem::path&) { mIsDiskFull = false; }));
    EXPECT_EQ(Counted(), Counts{});

    mIsDiskFull = true;
    Merge();
    mGame->Wait(1);
    EXPECT_EQ(Counted(), Counts{});
    mIsDiskFull = false;
    EXPECT_TRUE(mGame->WaitUntil([this] { return Counted() == Counts{{MERGES, 1}}; })) << "the step never went";
    ASSERT_NO_FATAL_FAILURE(RestartAndSettle());
    EXPECT_EQ(Counted(), (Counts{{MERGES, 1}}));
}

// The server's store refuses the change that settles a step: the step is not answered, so it waits on the device, and
// it is counted once when it comes again, once the store takes writes, on the same server or after its restart.
TEST_F(TaskProgress, AStepThatTheServersStoreRefusedWaitsAndIsCountedOnce) {
    AllowError("server.db could not be written");
    AllowError("failed and changed nothing");
    for (const bool restartsTheServer : {false, true}) {
        SCOPED_TRACE(restartsTheServer ? "the server restarted" : "the same server");
        mWrites.emplace();
        mWrites->Refuses = [this](const std::string& name) { return mIsDiskFull && name == "server.db-wal"; };
        Play();
        mIsDiskFull = true;
        Merge();
        WaitUntilDown();
        EXPECT_EQ(Counted(), Counts{});
        EXPECT_EQ(PlayerData::Instance().TaskStepsWaiting().Steps.size(), 1u) << "the step does not wait";
        mIsDiskFull = false;
        if (restartsTheServer) mGame->RestartServer();
        ASSERT_NO_FATAL_FAILURE(ComeBack());
        EXPECT_TRUE(mGame->WaitUntil([] { return PlayerData::Instance().TaskStepsWaiting().Steps.empty(); }));
        EXPECT_EQ(Counted(), (Counts{{MERGES, 1}}));
        ASSERT_NO_FATAL_FAILURE(RestartAndSettle());
        EXPECT_EQ(Counted(), (Counts{{MERGES, 1}}));
        mGame.reset();
        mWrites.reset();
    }
}

// A power cut tears the save's write of the waiting task steps: the file keeps a write whole or not at all, so after
// the restart it holds the steps as they stood before that write, and none of what the torn write held has gone out.
// Each step that the file holds is then counted once, whether it had been counted before or not, and the device shows
// the progress that the server counted.
TEST_F(TaskProgress, AStepsSaveTornByAPowerCutCountsEachStepOnce) {
    namespace fs = std::filesystem;
    struct Case {
        const char* Name;
        bool IsServerDown;
        std::function<void()> Tears;
        Counts Expected;
    };
    const Case cases[] = {
        {"the removal of a step that the server answered", false, [this] { mGame->Wait(1); }, {{MERGES, 1}}},
        {"a step of another task behind one that waits", true, [] { Summon(3); }, {{MERGES, 1}}},
        {"a sum into a step that waits", true, [] { Merge(); }, {{MERGES, 1}}},
    };
    for (const Case& torn : cases) {
        SCOPED_TRACE(torn.Name);
        mWrites.emplace();
        Play();
        const fs::path folder = mGame->App().DataFolder(), copy = folder / "torn";
        if (torn.IsServerDown) {
            mGame->StopServer();
            WaitUntilDown();
        }
        Merge();
        // The disk as a power cut leaves it in the middle of the steps' next save: SQLite has written a part of it.
        const WaitingTaskSteps before = PlayerData::Instance().TaskStepsWaiting();
        int writes = 0;
        mWrites->OnWrite = [&](const std::string& name) {
            if (name != "save.db-wal" || PlayerData::Instance().TaskStepsWaiting() == before || ++writes != 2) return;
            CopySave(folder, copy);
        };
        torn.Tears();
        mWrites->OnWrite = nullptr;
        ASSERT_GE(writes, 2) << "the steps were not saved again";
        // Nothing more goes from the game, which the cut has stopped.
        if (torn.IsServerDown) mGame->RestartServer();
        PutSaveBackAtTheStop(copy, [&] {
            // The file keeps no part of the torn write.
            const auto saved = ParseJsonValue(Database(folder / "save.db").Get(ClassName<PlayerData>()).value_or(""));
            WaitingTaskSteps kept;
            if (saved) FromJson(saved->at("mTaskSteps"), kept);
            EXPECT_EQ(kept, before);
        });
        ASSERT_NO_FATAL_FAILURE(RestartAndSettle());
        EXPECT_EQ(Counted(), torn.Expected);
        bool isShown = false;
        ProtocolUtils::GetTasks([&] { isShown = true; });
        ASSERT_TRUE(mGame->WaitUntil([&] { return isShown; }));
        EXPECT_EQ(Shown(), Counted()) << "the device shows other progress than the server counted";
        mGame.reset();
        mWrites.reset();
    }
}

// A step whose answer was lost waits in the save, and goes again at the next start, after the account has counted
// steps in many other series: those of its other installs, each handed one, and those that the runs of an older game
// drew. It counts once (before, the server kept the last 64 series, and counted it again: 2 where 1). A power cut that
// takes the save back to before a step went does not make the next run give that step's number again: the login hears
// the last number that the server settled.
TEST_F(TaskProgress, AStepSentAgainAfterManyOtherSeriesOrAfterAPowerCutCountsOnce) {
    ASSERT_NO_FATAL_FAILURE(MergeWhoseAnswerIsLost());
    ASSERT_TRUE(PlayerData::Instance().TaskStepsWaiting().Steps.front().IsHanded);
    mGame->Server().WithAccount(mGame->AccountName(), [](standin::Account& account) {
        for (std::uint32_t other = 0; other < 2 * standin::Account::MAX_TASK_SERIES; ++other) {
            account.SettleTaskStep(account.HandTaskSeries(0).first, 1, true);
            account.SettleTaskStep(1000 + other, 1);
        }
    });
    ASSERT_NO_FATAL_FAILURE(RestartAndSettle());
    EXPECT_EQ(Counted(), (Counts{{MERGES, 1}})) << "counted again";

    const std::filesystem::path copy = mGame->App().DataFolder() / "before";
    CopySave(mGame->App().DataFolder(), copy);
    Merge();
    mGame->Wait(1);
    ASSERT_EQ(Counted(), (Counts{{MERGES, 2}}));
    PutSaveBackAtTheStop(copy);
    ASSERT_NO_FATAL_FAILURE(RestartAndSettle());
    Merge();
    mGame->Wait(1);
    EXPECT_EQ(Counted(), (Counts{{MERGES, 3}})) << "a step after the power cut was taken for the one before it";
}

// The version before numbered every step in a series that its run drew, and kept no series in its save. A step that
// it saved, whose answer was lost, is counted once after the update, and the steps after it count.
TEST_F(TaskProgress, AStepThatTheVersionBeforeSavedIsCountedOnceAfterTheUpdate) {
    ASSERT_NO_FATAL_FAILURE(MergeWhoseAnswerIsLost());
    const WaitingTaskSteps waiting = PlayerData::Instance().TaskStepsWaiting();
    const WaitingTaskStep& step = waiting.Steps.front();
    // As that version sent and saved it: its series drawn, and settled there.
    constexpr int DRAWN = 123457;
    mGame->Server().WithAccount(mGame->AccountName(), [&](standin::Account& account) {
        account.HandedTaskSteps.clear();
        account.SettleTaskStep(DRAWN, static_cast<std::uint32_t>(step.Step));
    });
    Json saved = ToJson(PlayerData::Instance());
    KeepFields(saved, OLDER_PLAYER_FIELDS + OlderFields{"mTaskSteps"});
    Json older = {{"Account", waiting.Account},
                  {"Steps", Json::array({{{"Series", DRAWN},
                                          {"Step", step.Step},
                                          {"Typ", step.Typ},
                                          {"ConditionID", step.ConditionID},
                                          {"Amount", step.Amount}}})}};
    saved["mTaskSteps"] = older;
    if (const auto version = PlayerData::Instance().DataVersion()) saved[storage_detail::VERSION_KEY] = version;
    ASSERT_NO_FATAL_FAILURE(RestartAndSettle([&](const std::filesystem::path& folder) {
        ASSERT_TRUE(Database(folder / "save.db").Set(ClassName<PlayerData>(), DumpJson(saved)));
    }));
    EXPECT_EQ(Counted(), (Counts{{MERGES, 1}})) << "counted again";
    Merge();
    Merge();
    mGame->Wait(1);
    EXPECT_EQ(Counted(), (Counts{{MERGES, 3}}));
}

// The version before kept no task steps in its save: the game reads none from such a save, though the stop took one
// that waited, and counts the next one made.
TEST_F(TaskProgress, ASaveOfTheVersionBeforeHoldsNoStepsAndCountsTheNext) {
    Play();
    mGame->StopServer();
    Merge();
    mGame->Wait(1);
    ASSERT_FALSE(PlayerData::Instance().TaskStepsWaiting().Steps.empty());
    Json saved = ToJson(PlayerData::Instance());
    KeepFields(saved, OLDER_PLAYER_FIELDS);
    if (const auto version = PlayerData::Instance().DataVersion()) saved[storage_detail::VERSION_KEY] = version;
    mGame->RestartServer();
    ASSERT_NO_FATAL_FAILURE(RestartAndSettle([&](const std::filesystem::path& folder) {
        ASSERT_TRUE(Database(folder / "save.db").Set(ClassName<PlayerData>(), DumpJson(saved)));
    }));
    EXPECT_EQ(Counted(), Counts{});
    Merge();
    mGame->Wait(1);
    EXPECT_EQ(Counted(), (Counts{{MERGES, 1}}));
}

}  // namespace
}  // namespace threefold
