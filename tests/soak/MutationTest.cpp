#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include <numeric>

#include "battle/run/BattleChapter.h"
#include "data/PlayerData.h"
#include "data/SettingData.h"
#include "engine/canvas/Button.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/crypto/Crypto.h"
#include "engine/storage/Database.h"
#include "engine/storage/SaveFile.h"
#include "net/protocol/MessageDispatcher.h"
#include "net/protocol/PendingRequests.h"
#include "net/transport/BQNetwork.h"
#include "net/wire/MessageText.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/VardellSerializer.h"
#include "sdk/core/ConfigCipher.h"
#include "sdk/core/SDKSettings.h"
#include "sdk/game/SDKManager.h"
#include "sdk/server/KWServer.h"
#include "soak/Monkey.h"
#include "soak/Mutator.h"
#include "standin/server/Account.h"
#include "standin/server/SdkBackEnd.h"
#include "standin/server/ServerContent.h"
#include "support/driver/UnsyncedWrites.h"

namespace threefold {
namespace {

namespace fs = std::filesystem;

CmdData RandomPacket(Mutator& mutator) {
    CmdData packet = ProtoBuffType::GetCmdData(mutator.Among(ProtoBuffType::All()).Cmd);
    for (int changes = mutator.Range(0, 12); changes > 0; --changes) mutator.Message(*packet.Message);
    return packet;
}

// Puts the length and the check byte right, so that the damage reaches the parser.
void Reseal(std::string& frame) {
    if (frame.size() < 3) return;
    frame[0] = static_cast<char>(frame.size() - 2);
    frame[1] = static_cast<char>((frame.size() - 2) >> 8);
    frame[2] = static_cast<char>(-std::accumulate(frame.begin() + 3, frame.end(), 0));
}

std::vector<fs::path> FilesIn(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

// A refusal is logged as an error, so those are no failures here.
class Mutated : public testing::Test {
protected:
    Mutated() { AllowError(""); }

    static void Play(Monkey& monkey, int actions) {
        for (; actions > 0; --actions) monkey.Act();
    }
};

TEST_F(Mutated, FramesAreRefusedWithALogLineOrDecodeToASoundMessage) {
    const google::protobuf::LogSilencer silence;
    int errors = 0, refused = 0, accepted = 0;
    Log::SetListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
    ForEachSeed(SoakLength(1, 100), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        for (int input = 0; input < 10'000; ++input) {
            const auto good = VardellSerializer::ToFrame(RandomPacket(mutator));
            std::string frame = mutator.Bytes({good.begin(), good.end()});
            if (!mutator.OneIn(3)) Reseal(frame);
            errors = 0;
            const CmdData packet = VardellSerializer::FromFrame(std::vector<std::uint8_t>(frame.begin(), frame.end()));
            ++(packet.Message ? accepted : refused);
            ASSERT_EQ(errors, packet.Message || frame.empty() ? 0 : 1) << testing::PrintToString(frame);
            if (!packet.Message) continue;
            ASSERT_EQ(VardellSerializer::FromFrame(VardellSerializer::ToFrame(packet)).ProtoCmd, packet.ProtoCmd);
            ASSERT_FALSE(MessageText::Describe(packet).empty());
        }
    });
    Log::SetListener(nullptr);
    std::cout << refused << " refused, " << accepted << " accepted" << std::endl;
    EXPECT_GT(std::min(refused, accepted), 100);
}

// A lie may leave a request unanswered, so the player is promised no more than a sound game at the next start.
TEST_F(Mutated, AnswersAndRequestsLeaveAGameThatStartsAgain) {
    ForEachSeed(SoakLength(1, 100), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        GameDriver game({"DeviceSettings.AdSeconds=1"}, {.Seed = seed});
        SkipToLateGame(game);
        Monkey monkey(game, seed);
        monkey.Restart = [&] {
            game.Restart();
            InterceptMessages([&](const CmdData& packet) {
                while (mutator.OneIn(3)) mutator.Message(*packet.Message);
                MessageDispatcher::Instance().Dispatch(packet);
            });
        };
        for (int start = 0; start < 3; ++start) {
            monkey.Restart();
            for (int action = 0; action < 60; ++action) {
                monkey.Act();
                const CmdData stray = RandomPacket(mutator);
                const std::string& name = stray.Message->GetDescriptor()->name();
                if (name.starts_with("C2S") && !name.ends_with("LoginReq"))
                    BQNetwork::Instance().SendMsg(*stray.Message);
                if (name.starts_with("S2C") && !name.ends_with("CloseClient")) game.Server().Push(*stray.Message);
            }
        }
        game.Restart();
        EXPECT_TRUE(Monkey(game, seed).GoHome());
    });
}

TEST_F(Mutated, SdkRepliesEndEachCallExactlyOnce) {
    ForEachSeed(SoakLength(1, 50), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        GameDriver game({"DeviceSettings.SignInPlayer=alice"}, {.Seed = seed});
        game.SkipToHome({});

        const auto content = standin::ServerContent::Load(game.App().ContentFolder());
        Database users(game.App().DataFolder() / "liar.db");
        standin::SdkBackEnd backEnd(content, users, [] { return 0; });
        const std::string key = SDKSettings::Instance().CipherKey;
        const auto lie = [&](const standin::HttpCall& call) {
            standin::HttpReply reply = backEnd.Serve(call).value();
            const std::string plain = crypto::XxteaDecrypt(crypto::FromHex(reply.Body).value(), key).value();
            reply.Body = mutator.OneIn(5) ? mutator.Bytes(reply.Body)
                                          : crypto::ToHex(crypto::XxteaEncrypt(mutator.Text(plain), key));
            return reply;
        };
        standin::Listener liar({lie, nullptr, nullptr});
        ASSERT_TRUE(liar.Listen(0));
        SDKSettings::Instance().BaseUrl = Format("http://127.0.0.1:{0}", liar.Port());

        int answers = 0;
        const auto serve = [&] {
            liar.Poll();
            // A login that names a new account waits until the player has been told.
            if (const auto notice = game.Find("UIPanelConfirm/Btn@Yes")) notice->GetComponent<Button>()->Click();
        };
        const auto count = [&](const auto&...) { ++answers; };
        const std::function<void()> calls[] = {
            [&] { SDKManager::Instance().Login(count, count); },
            [&] { SDKManager::Instance().CheckSensitive("hello", count); },
            [&] {
                KWServer::Instance().VerifyPurchase({{"order_id", "1"}, {"purchase_token", "2"}}, count);
            }};
        for (int call = 1; call <= 200; ++call) {
            calls[call % std::size(calls)]();
            ASSERT_TRUE(game.WaitUntil([&] { return serve(), answers >= call; })) << "call " << call;
            game.Step(2);
            ASSERT_EQ(answers, call);
        }
        game.Restart();
        EXPECT_TRUE(Monkey(game, seed).GoHome());
    });
}

TEST_F(Mutated, SdkConfigurationLeadsToTheGameOrToANotice) {
    fs::path baked, content;
    std::vector<ConfigCipher> ciphers;
    {
        GameDriver game;
        baked = game.App().BakedFolder();
        content = game.App().ContentFolder();
        const SDKSettings& sdk = SDKSettings::Instance();
        ciphers = {{false, sdk.AppConfigMarker, sdk.BundleId}, {true, sdk.SdkConfigMarker, sdk.BundleId}};
    }
    ForEachSeed(SoakLength(3, 200), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        const TemporaryFolder folder, damaged;
        fs::create_symlink(baked / "package", damaged.Path() / "package");
        for (const ConfigCipher& cipher : ciphers) {
            const std::string stored = ReadFile(baked / cipher.FileName()).value();
            WriteFile(
                damaged.Path() / cipher.FileName(),
                mutator.OneIn(4) ? mutator.Bytes(stored) : cipher.Encipher(mutator.Bytes(*cipher.Decipher(stored))));
        }
        WriteFile(folder.Path() / "RemoteConfig.json", mutator.Text(*ReadFile(content / "standin/RemoteConfig.json")));

        GameDriver game({}, {.BakedFolder = damaged.Path(), .DataFolder = folder.Path(), .Seed = seed});
        // The launcher tells of maintenance, or of a login that the back end has refused.
        EXPECT_TRUE(game.WaitUntil([&] { return game.Find("UIPanelBattle") || game.Find("LauncherUI/Btn@Yes"); }));
    });
}

// A setting can be well-formed and still stop the game, as a scene that does not exist does; then the log says why.
TEST_F(Mutated, SettingsAreRefusedWithAReasonOrPlayable) {
    const TemporaryFolder content;
    fs::copy(GameDriver().App().ContentFolder(), content.Path(), fs::copy_options::recursive);
    std::vector<fs::path> files = FilesIn(content.Path() / "settings", ".json");
    files.push_back(content.Path() / "standin/Server.json");

    ForEachSeed(SoakLength(5, 400), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        const fs::path file = mutator.Among(files);
        const std::string good = ReadFile(file).value(), bad = mutator.Text(good);
        SCOPED_TRACE(bad);
        WriteFile(file, bad);
        try {
            // Whatever the file says, nothing may leave this machine.
            GameDriver game({"GameSettings.FormalServerUrl=", "GameSettings.TestServerUrl=", "SDKSettings.BaseUrl="},
                            {.ContentFolder = content.Path(), .Seed = seed});
            Monkey monkey(game, seed);
            monkey.Idle(3);
            Play(monkey, 20);
        } catch (const std::runtime_error& refusal) {
            EXPECT_STRNE(refusal.what(), "");
        }
        WriteFile(file, good);
    });
}

TEST_F(Mutated, SavesNeverKeepThePlayerOut) {
    const TemporaryFolder played;
    {
        GameDriver game({}, {.DataFolder = played.Path()});
        SkipToLateGame(game);
        Monkey monkey(game, 0);
        monkey.Taboo = {"Btn@DeleteAccount"};
        for (const char* button :
             {"UIPanelNotice/Btn@Close", "UIPanelChapter/Btn@Start", "UIPanelHeroChoose/Btn@Choose"}) {
            monkey.Idle(1);
            monkey.TryTap(button);
        }
        game.WaitForBattle();
        Play(monkey, 40);
    }
    ForEachSeed(SoakLength(4, 300), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        const TemporaryFolder folder;
        fs::copy(played.Path(), folder.Path(), fs::copy_options::recursive);
        for (const fs::path& file : FilesIn(folder.Path(), ".db")) {
            if (mutator.OneIn(8)) {
                WriteFile(file, mutator.Bytes(ReadFile(file).value()));
                continue;
            }
            Database database(file);
            for (const auto& [key, text] : Database::Entries(database.All())) {
                if (mutator.OneIn(file.stem() == "save" ? 1 : 6)) {
                    EXPECT_TRUE(database.Set(key, mutator.Text(text)));
                }
            }
        }

        // With a server, most of the save is replaced at the login.
        const bool isAlone = mutator.OneIn(2);
        GameDriver game({Format("GameSettings.IsLocalTest={0}", isAlone ? "true" : "false")},
                        {.DataFolder = folder.Path(), .Seed = seed});
        // By design a chosen server is retried at every start, also a dead one.
        SettingData::Instance().SetSelectGameServerUrl("");
        Monkey monkey(game, seed);
        ASSERT_TRUE(monkey.GoHome());
        Play(monkey, 40);
        EXPECT_TRUE(monkey.GoHome());
    });
}

// A start finds the disk full: it will not open some of the player's files, the server's store among them at times, nor
// take writes to them, while the player taps about; then space is freed. The player comes home as the same player on
// the same account with what they had won, and after a while of play, the next start still has all of it.
TEST_F(Mutated, AStartOnAFullDiskKeepsThePlayerAndWhatTheyWon) {
    const auto won = [] {
        const PlayerData& player = PlayerData::Instance();
        return Format("user {0}, {1} chapters, {2} diamonds", player.UserID(), player.UnlockedChapterCount(),
                      player.Diamond());
    };
    const TemporaryFolder played;
    std::string account, before;
    {
        GameDriver game({}, {.DataFolder = played.Path()});
        SkipToLateGame(game);
        Monkey monkey(game, 0);
        ASSERT_TRUE(monkey.GoHome());
        account = game.AccountName();
        before = won();
    }
    ForEachSeed(SoakLength(4, 100), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        const TemporaryFolder folder;
        fs::copy(played.Path(), folder.Path(), fs::copy_options::recursive);
        // The preferences, which hold who the player is on the server, most of the time.
        std::vector<std::string> files;
        if (!mutator.OneIn(4)) files.emplace_back("preferences.db");
        for (const char* file : {"save.db", "credentials.db", "device.db", "server.db"}) {
            if (mutator.OneIn(2)) files.emplace_back(file);
        }
        if (files.empty()) files.emplace_back("save.db");
        bool isFull = true;
        const auto refuses = [&](const std::string& name) {
            return isFull &&
                   std::ranges::any_of(files, [&](const std::string& file) { return name.starts_with(file); });
        };
        UnsyncedWrites writes;
        writes.RefusesOpening = refuses;
        writes.Refuses = refuses;

        GameDriver game({}, {.DataFolder = folder.Path(), .Seed = seed});
        Monkey monkey(game, seed);
        monkey.Taboo = {"Btn@DeleteAccount"};
        // Long enough for a start that would not wait to sign in.
        monkey.Idle(static_cast<float>(mutator.Range(3, 8)));
        Play(monkey, mutator.Range(0, 12));
        isFull = false;
        ASSERT_TRUE(monkey.GoHome()) << monkey.Story();
        EXPECT_EQ(game.AccountName(), account);
        EXPECT_EQ(won(), before);

        Play(monkey, 30);
        ASSERT_TRUE(monkey.GoHome()) << monkey.Story();
        const std::string after = won();
        game.Restart();
        ASSERT_TRUE(monkey.GoHome()) << monkey.Story();
        EXPECT_EQ(game.AccountName(), account);
        EXPECT_EQ(won(), after);
    });
}

// The disk fills while the player taps about, the game is stopped before space is freed, and starts again on a freed
// disk. Nothing that the refused steps asked has reached the server, so its copy of the run, its coins and the
// finished tutorials are as they were when the disk filled; and the device, whose offers, goods, blessings and
// tutorial steps are those of its last save, holds the same run as the server.
TEST_F(Mutated, AStopWhileSavesAreRefusedLeavesTheDeviceWithTheServersCopy) {
    // A new player amid the tutorials, and one far on.
    const TemporaryFolder newPlayer, latePlayer;
    for (const TemporaryFolder* played : {&newPlayer, &latePlayer}) {
        GameDriver game({}, {.DataFolder = played->Path()});
        if (played == &latePlayer) SkipToLateGame(game);
        Monkey monkey(game, 0);
        ASSERT_TRUE(monkey.GoHome());
    }
    ForEachSeed(SoakLength(4, 100), [&](std::uint64_t seed) {
        Mutator mutator(seed);
        const TemporaryFolder folder;
        fs::copy((mutator.OneIn(2) ? newPlayer : latePlayer).Path(), folder.Path(), fs::copy_options::recursive);
        bool isFull = false;
        UnsyncedWrites writes;
        writes.Refuses = [&](const std::string& name) { return isFull && name.starts_with("save.db"); };

        GameDriver game({}, {.DataFolder = folder.Path(), .Seed = seed});
        Monkey monkey(game, seed);
        monkey.Taboo = {"Btn@DeleteAccount"};
        ASSERT_TRUE(monkey.GoHome()) << monkey.Story();
        for (const char* button :
             {"UIPanelNotice/Btn@Close", "UIPanelChapter/Btn@Start", "UIPanelHeroChoose/Btn@Choose"}) {
            if (mutator.OneIn(2)) break;
            monkey.Idle(1);
            monkey.TryTap(button);
        }
        Play(monkey, mutator.Range(0, 20));
        // Between steps that the server has answered and uploads that have gone. The game learns of the full disk at
        // its next write, here at once: a request that goes out before then, and whose answer's save is refused, is a
        // stop between an answer and its save, which the kill soak tries. An awakening trial's fight is kept on the
        // device alone and never uploaded, so its changes stay marked.
        ASSERT_TRUE(game.WaitUntil(
            [] {
                const BattleData& data = BattleData::Instance();
                const bool isUploaded = !data.MarkDirty() || (data.BattleType != BattleModeType::Chapter &&
                                                              data.BattleType != BattleModeType::Endless);
                return PendingRequests::Instance().IsIdle() && isUploaded;
            },
            30))
            << monkey.Story();
        // Of what the refused steps would change; not the diamonds, which an order paid meanwhile brings after the
        // next start, since the store keeps it until the game has saved it.
        const auto held = [&] {
            std::string state;
            game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
                state = Format("run {0}, coins {1}, tutorials {2}", account.Runs[0].Value.ShortDebugString(),
                               account.Coins[0], account.Profile->finishedguideindex_size());
            });
            return state;
        };
        const std::string before = held();
        isFull = true;
        EXPECT_FALSE(SaveFile::Instance().SaveText("FullDiskSoak", std::to_string(seed)));
        Play(monkey, mutator.Range(1, 30));
        game.Restart();
        isFull = false;
        ASSERT_TRUE(monkey.GoHome()) << monkey.Story();
        EXPECT_EQ(held(), before) << monkey.Story();
        // What the device holds, and what the server holds, of the same things.
        const BattleChapter& run = BattleChapter::Instance();
        std::string tutorials;
        for (int guide = 0; guide < 16; ++guide)
            if (PlayerData::Instance().CheckGuide(guide)) tutorials += Format("{0} ", guide);
        const std::string device =
            Format("run {0}/{1}, coins {2}, {3} units, {4} blessings, diamonds {5}, tutorials {6}", run.CurChapterID,
                   run.CurLevelIndex, run.Coin, run.CardList.size(), run.BlessList.size(),
                   PlayerData::Instance().Diamond(), tutorials);
        std::string server;
        game.Server().WithAccount(game.AccountName(), [&](standin::Account& account) {
            const game::DbWarData& copy = account.Runs[0].Value;
            std::vector<int> guides(account.Profile->finishedguideindex().begin(),
                                    account.Profile->finishedguideindex().end());
            std::ranges::sort(guides);
            std::string finished;
            for (const int guide : guides) finished += Format("{0} ", guide);
            server = Format("run {0}/{1}, coins {2}, {3} units, {4} blessings, diamonds {5}, tutorials {6}",
                            copy.chapter(), copy.level(), copy.coin(), copy.cardlst_size(), copy.blesslst_size(),
                            account.Profile->gold(), finished);
        });
        EXPECT_EQ(device, server) << monkey.Story();
    });
}

}  // namespace
}  // namespace threefold
