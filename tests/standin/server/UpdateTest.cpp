#include "net/wire/RequestCodes.h"
#include "standin/server/ServerFixture.h"
#include "support/OlderForms.h"

namespace threefold::standin {
namespace {

// A device of "ada" that plays the first chapter's run and the endless run as its version's game does: it sends the
// fields that its version knew, and names in its reports the run that it heard of, as that version heard of it. One
// without a version is the updated game, which hears the run's number in a download and at each level's start. Each
// is one start of the game, which looks its server up as the game does.
class Device {
public:
    Device(Driver& driver, const std::string& url, const OlderVersion* version, std::array<int, 2> runs = {})
        : mClient(driver, LookUp(driver, url, "ada")), mVersion(version), mRuns(runs) {
        mClient.Login("ada");
    }

    bool NamesRuns() const { return !mVersion || mVersion->NamesRuns; }
    std::array<int, 2> Runs() const { return mRuns; }

    // The login's download of both runs. A copy that names no run (its run is settled, or held from before runs were
    // numbered) leaves the number that the device heard, which the results that it kept name when they are asked
    // again.
    std::array<game::S2CWarGet, 2> Download() {
        std::array<game::S2CWarGet, 2> copies;
        for (const int kind : {0, 1}) {
            copies[kind] = Ask<game::C2SWarGet, game::S2CWarGet>(Format("typ: {0}", kind));
            if (!mVersion && copies[kind].run() != 0) mRuns[kind] = static_cast<int>(copies[kind].run());
        }
        return copies;
    }

    game::S2CWarFight Start(int level, bool isRevive = false) {
        mOwedStart.reset();
        return Heard(SendStart(level, isRevive));
    }
    // A start whose answer the device never hears: it owes it until it is sent again.
    void StartUnheard(int level) {
        mOwedStart = level;
        SendStart(level, false);
    }
    // Names the run that the device heard of, or none while the start of the level is owed where its version names
    // none then.
    game::S2CWarSetMapLvl Report(LevelReport report, int level) {
        const bool namesNone =
            mOwedStart == level && (level == 0 || (mVersion && mVersion->NamesNoneWhileAStartIsOwed));
        return Ask<game::C2SWarSetMapLvl, game::S2CWarSetMapLvl>(Format("typ: {0} chapter: 9001 level: {1} run: {2}",
                                                                        static_cast<int>(report), level,
                                                                        namesNone ? 0 : mRuns[CHAPTER]));
    }

    game::S2CChallengeSetLvl Endless(int kind, int levels = 0) {
        const auto week = Ask<game::C2SChallengeInfo, game::S2CChallengeInfo>().weekend();
        return Ask<game::C2SChallengeSetLvl, game::S2CChallengeSetLvl>(
            Format("typ: {0} lvl: {1} weekEnd: {2} run: {3}", kind, levels, week, mRuns[ENDLESS]));
    }
    game::S2CWarFight StartEndless(int level) {
        return Heard(Ask<game::C2SWarFight, game::S2CWarFight>(Format("typ: 1 chapter: 1 level: {0}", level)));
    }

private:
    static constexpr int CHAPTER = 0, ENDLESS = 1;

    game::S2CWarFight SendStart(int level, bool isRevive) {
        return Ask<game::C2SWarFight, game::S2CWarFight>(
            Format("chapter: 9001 level: {0} typ2: {1}", level, isRevive ? 1 : 0));
    }

    template <class Request, class Answer>
    Answer Ask(const std::string& fields = "") {
        Request request;
        if (!google::protobuf::TextFormat::ParseFromString(fields, &request)) throw std::invalid_argument(fields);
        if (mVersion) AsSentBy(*mVersion, request);
        mClient.Send(request);
        return mClient.Await<Answer>();
    }

    game::S2CWarFight Heard(game::S2CWarFight answer) {
        if (NamesRuns() && answer.result() == 0 && answer.run() != 0)
            mRuns[answer.typ()] = static_cast<int>(answer.run());
        return answer;
    }

    Client mClient;
    const OlderVersion* mVersion;
    std::array<int, 2> mRuns;
    std::optional<int> mOwedStart;
};

// A state of play in which the update comes: what the device has done before it, and what it does after, as it
// goes on from where its save stood. An answer that the device never heard before the update is asked again after it.
struct UpdateState {
    const char* Name;
    std::function<void(Device&)> Before, After;
    std::uint32_t Gold;  // What the server has paid at the end, over its own figures.
};

using enum LevelReport;

void WinUpTo(Device& device, int level) {
    for (int won = 0; won < level; ++won) {
        EXPECT_THAT(device.Start(won), Has("Result: 0"));
        EXPECT_THAT(device.Report(Won, won), Has("Result: 0"));
    }
}

// The first chapter's last level, started and won after the level before it: its final win pays 30.
void WinTheFinalLevel(Device& device) {
    EXPECT_THAT(device.Start(2), Has("Result: 0"));
    EXPECT_THAT(device.Report(Won, 2), Has("Result: 0 goldAdd: 30"));
}

// The first chapter has three levels: its final win pays 30 to an account that has passed it, and a defeat at the
// last level 8. An endless level pays 10.
const UpdateState STATES[] = {
    {"RunMidLevel",
     [](Device& device) {
         WinUpTo(device, 1);
         device.Start(1);
     },
     [](Device& device) {
         EXPECT_THAT(device.Report(Won, 1), Has("Result: 0"));
         WinTheFinalLevel(device);
     },
     30},
    {"DefeatOnShowGivenUp",
     [](Device& device) {
         WinUpTo(device, 2);
         device.Start(2);
     },
     [](Device& device) { EXPECT_THAT(device.Report(Lost, 2), Has("Result: 0 goldAdd: 8")); }, 8},
    {"DefeatOnShowRevived",
     [](Device& device) {
         WinUpTo(device, 2);
         device.Start(2);
     },
     [](Device& device) {
         EXPECT_THAT(device.Start(2, true), Has("Result: 0"));
         EXPECT_THAT(device.Report(Won, 2), Has("Result: 0 goldAdd: 30"));
     },
     30},
    {"WinOnShow",
     [](Device& device) {
         WinUpTo(device, 2);
         device.Start(2);
         EXPECT_THAT(device.Report(Won, 2), Has("goldAdd: 30"));
     },
     [](Device& device) {
         EXPECT_THAT(device.Report(DoubleReward, 2), Has("Result: 0 goldAdd: 30"));
         EXPECT_THAT(device.Report(DoubleReward, 2), Has("Result: RECEIVED_ERR"));
     },
     60},
    {"GivenUpDefeatOnShow",
     [](Device& device) {
         WinUpTo(device, 2);
         device.Start(2);
         EXPECT_THAT(device.Report(Lost, 2), Has("goldAdd: 8"));
     },
     [](Device& device) {
         EXPECT_THAT(device.Report(DoubleReward, 2), Has("Result: 0 goldAdd: 8"));
         EXPECT_THAT(device.Report(DoubleReward, 2), Has("Result: RECEIVED_ERR"));
     },
     16},
    {"UnansweredFirstStart", [](Device& device) { device.StartUnheard(0); },
     [](Device& device) {
         EXPECT_THAT(device.Start(0), Has("Result: 0"));
         EXPECT_THAT(device.Report(Won, 0), Has("Result: 0"));
         EXPECT_THAT(device.Start(1), Has("Result: 0"));
         EXPECT_THAT(device.Report(Won, 1), Has("Result: 0"));
         WinTheFinalLevel(device);
     },
     30},
    {"UnansweredStart",
     [](Device& device) {
         WinUpTo(device, 1);
         device.StartUnheard(1);
     },
     [](Device& device) {
         EXPECT_THAT(device.Start(1), Has("Result: 0"));
         EXPECT_THAT(device.Report(Won, 1), Has("Result: 0"));
         WinTheFinalLevel(device);
     },
     30},
    {"UnansweredWin",
     [](Device& device) {
         WinUpTo(device, 1);
         device.Start(1);
         device.Report(Won, 1);
     },
     [](Device& device) {
         EXPECT_THAT(device.Report(Won, 1), Has("Result: 0"));
         WinTheFinalLevel(device);
     },
     30},
    {"WinOfAnUnansweredStart",
     [](Device& device) {
         WinUpTo(device, 1);
         device.StartUnheard(1);
         device.Report(Won, 1);
     },
     // The run has moved on past the level whose start is owed, so the start is not sent again.
     [](Device& device) { WinTheFinalLevel(device); }, 30},
    // All of it after the update: a game that names no run while its level's start is unanswered is still paid.
    {"WinOfAStartUnansweredAfterTheUpdate", [](Device&) {},
     [](Device& device) {
         WinUpTo(device, 1);
         device.StartUnheard(1);
         EXPECT_THAT(device.Report(Won, 1), Has("Result: 0"));
         WinTheFinalLevel(device);
     },
     30},
    {"UnansweredGiveUp",
     [](Device& device) {
         WinUpTo(device, 2);
         device.Start(2);
         device.Report(Lost, 2);
     },
     [](Device& device) { EXPECT_THAT(device.Report(Lost, 2), Has("Result: 0 goldAdd: 8 gold: 8")); }, 8},
    {"UnansweredFinalWin",
     [](Device& device) {
         WinUpTo(device, 2);
         device.Start(2);
         device.Report(Won, 2);
     },
     [](Device& device) { EXPECT_THAT(device.Report(Won, 2), Has("Result: 0 goldAdd: 30 gold: 30")); }, 30},
    {"EndlessRun",
     [](Device& device) {
         EXPECT_THAT(device.Endless(1), Has("result: 0"));
         EXPECT_THAT(device.StartEndless(0), Has("Result: 0"));
         EXPECT_THAT(device.Endless(0, 1), Has("result: 0"));
         EXPECT_THAT(device.StartEndless(1), Has("Result: 0"));
     },
     [](Device& device) {
         EXPECT_THAT(device.Endless(0, 2), Has("result: 0"));
         EXPECT_THAT(device.StartEndless(2), Has("Result: 0"));
         EXPECT_THAT(device.Endless(3, 2), Has("result: 0 goldAdd: 20"));
     },
     20},
    {"EndlessEntry", [](Device& device) { EXPECT_THAT(device.Endless(1), Has("result: 0")); },
     [](Device& device) {
         EXPECT_THAT(device.StartEndless(0), Has("Result: 0"));
         EXPECT_THAT(device.Endless(0, 1), Has("result: 0"));
         EXPECT_THAT(device.Endless(3, 1), Has("result: 0 goldAdd: 10"));
     },
     10},
    {"EndlessEndOnShow",
     [](Device& device) {
         EXPECT_THAT(device.Endless(1), Has("result: 0"));
         EXPECT_THAT(device.StartEndless(0), Has("Result: 0"));
         EXPECT_THAT(device.Endless(0, 1), Has("result: 0"));
         EXPECT_THAT(device.Endless(3, 1), Has("result: 0 goldAdd: 10"));
     },
     [](Device& device) {
         EXPECT_THAT(device.Endless(3, 1), Has("result: 0 goldAdd: 10 gold: 10"));
         EXPECT_THAT(device.Endless(5), Has("result: 0 goldAdd: 10"));
         EXPECT_THAT(device.Endless(5), Has("result: 1"));
     },
     20},
};

struct UpdateCase {
    const OlderVersion* Version;
    const UpdateState* State;
    bool IsDeviceUpdated;  // Or the other device is, and this one plays on on the older game.
};

// The server is updated from an older version in the middle of a device's play: the store is rewritten as that version
// kept it, and the device plays on, either updated itself (its game sends today's messages, naming what its save
// knew) or still on the older game while another device of the account, updated, logs in beside it. Either way the
// play is paid as that version's server paid it, once.
class UpdatedServer : public Server {
protected:
    void PassFirstChapter() {
        mServer->WithAccount("ada", [](Account& account) {
            account.Profile->set_unlockchapternew(Account::FIRST_CHAPTER);
            account.Profile->set_cardchallenge(2);
            account.Profile->set_gold(0);
        });
    }

    // Stops the server, rewrites its store as `write` does, and starts it on that store.
    void Update(const std::function<void(const std::filesystem::path&)>& write) {
        mAda.reset();
        mServer.reset();
        ASSERT_NO_FATAL_FAILURE(write(mFolder.Path() / "server.db"));
        Restart();
    }
};

class Updates : public UpdatedServer, public testing::WithParamInterface<UpdateCase> {
protected:
    void Update() {
        UpdatedServer::Update(
            [](const std::filesystem::path& store) { StoreAsWrittenBy(*GetParam().Version, store, "ada"); });
    }
};

TEST_P(Updates, PayThePlayOnceAsTheOlderServerPaidIt) {
    const auto [version, state, isDeviceUpdated] = GetParam();
    PassFirstChapter();
    std::array<int, 2> heard{};
    {
        Device older(mDriver, mServer->Url(), version);
        state->Before(older);
        heard = older.Runs();
    }
    ASSERT_NO_FATAL_FAILURE(Update());
    // The other device logs in and downloads the runs, and goes no further. A version whose game named no run told
    // no device a number: the runs that its store holds are named none, as a device that played them knows them.
    const OlderVersion* other = isDeviceUpdated ? version : nullptr;
    for (const game::S2CWarGet& copy : Device(mDriver, mServer->Url(), other).Download()) {
        if (!version->NamesRuns) {
            EXPECT_EQ(copy.run(), 0u) << "a number that no device heard";
        }
    }
    {
        // An updated game starts from what its save knew of its run, and reads the server's copies at its login.
        Device device(mDriver, mServer->Url(), isDeviceUpdated ? nullptr : version, heard);
        if (isDeviceUpdated) device.Download();
        state->After(device);
    }
    mServer->WithAccount("ada", [&](Account& account) { EXPECT_EQ(account.Profile->gold(), state->Gold); });
    // Every state's play ends its run, on both devices' server.
    for (const game::S2CWarGet& copy : Device(mDriver, mServer->Url(), other).Download()) EXPECT_EQ(copy.run(), 0u);
}

// The version before the endless run's levels won had a field of their own wrote every field that today's does, but
// kept those levels, in the endless record and in its settlements, in the field of a chapter's level id. Its endless
// run goes on from the levels that it had won, and its earlier settlement keeps the levels that it paid.
TEST_F(UpdatedServer, GoOnWithAnEndlessRunWhoseLevelsWereStoredAsALevelID) {
    PassFirstChapter();
    {
        Device device(mDriver, mServer->Url(), nullptr);
        device.Download();
        EXPECT_THAT(device.Endless(1), Has("result: 0"));
        EXPECT_THAT(device.StartEndless(0), Has("Result: 0"));
        EXPECT_THAT(device.Endless(0, 1), Has("result: 0"));
        EXPECT_THAT(device.Endless(3, 1), Has("result: 0 goldAdd: 10"));
        EXPECT_THAT(device.Endless(1), Has("result: 0"));
        for (const int level : {0, 1}) {
            EXPECT_THAT(device.StartEndless(level), Has("Result: 0"));
            EXPECT_THAT(device.Endless(0, level + 1), Has("result: 0"));
        }
        EXPECT_THAT(device.StartEndless(2), Has("Result: 0"));
    }
    ASSERT_NO_FATAL_FAILURE(Update([](const std::filesystem::path& store) {
        Database database(store);
        Json text = *ParseJsonValue(database.Get("account/ada").value_or("{}"));
        WriteEndlessLevelsAsLevelID(text);
        ASSERT_TRUE(database.Set("account/ada", DumpJson(text)));
    }));
    mServer->WithAccount("ada", [](const Account& account) {
        const RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Endless)];
        EXPECT_EQ(std::tuple(record.LevelID, record.LevelsWon), std::tuple(0, 2));
        EXPECT_EQ(std::tuple(record.Settled.LevelID, record.Settled.LevelsWon), std::tuple(0, 1));
    });
    Device device(mDriver, mServer->Url(), nullptr);
    device.Download();
    EXPECT_THAT(device.StartEndless(2), Has("Result: 0")) << "sent again";
    EXPECT_THAT(device.Endless(0, 3), Has("result: 0"));
    EXPECT_THAT(device.Endless(3, 3), Has("result: 0 goldAdd: 30"));
    EXPECT_THAT(device.Endless(5), Has("result: 0 goldAdd: 30"));
    mServer->WithAccount("ada", [](const Account& account) {
        EXPECT_EQ(account.EndlessScore, 3);
        const RunRecord& record = account.RunRecords[static_cast<int>(RunKind::Endless)];
        EXPECT_EQ(record.Settled.LevelsWon, 3);
        ASSERT_EQ(record.Earlier.size(), 1u);
        EXPECT_EQ(std::tuple(record.Earlier[0].LevelID, record.Earlier[0].LevelsWon), std::tuple(0, 1));
    });
}

std::vector<UpdateCase> AllCases() {
    std::vector<UpdateCase> cases;
    for (const OlderVersion* version : OLDER_VERSIONS) {
        for (const UpdateState& state : STATES) {
            for (const bool isDeviceUpdated : {true, false}) cases.push_back({version, &state, isDeviceUpdated});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(, Updates, testing::ValuesIn(AllCases()), [](const auto& test) {
    return std::string(test.param.Version->Name) + "_" + test.param.State->Name +
           (test.param.IsDeviceUpdated ? "_DeviceUpdated" : "_OtherDeviceUpdated");
});

}  // namespace
}  // namespace threefold::standin
