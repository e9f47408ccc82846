#include <gmock/gmock.h>

#include <algorithm>

#include "data/GameSettings.h"
#include "data/PlayerData.h"
#include "engine/core/Format.h"
#include "net/LoopbackPeer.h"
#include "net/features/ChatManager.h"
#include "net/transport/NetworkSettings.h"
#include "net/transport/tcp/NetworkManager.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/VardellSerializer.h"
#include "schema/game.pb.h"
#include "support/FrameworkDriver.h"

namespace threefold {
namespace {

std::string Frame(const ProtoMessage& message) {
    const auto bytes = VardellSerializer::ToFrame(ProtoBuffType::Pack(message));
    return {bytes.begin(), bytes.end()};
}

// Reads the two-byte length first and then as many bytes as it counts, which leaves out the prefix
// itself. Only the low byte, which comes first, is used, so this handles packets of up to 255
// bytes after the prefix: 6, 0 makes it read 6 more.
CmdData ReadPacket(LoopbackPeer& peer) {
    std::string frame = peer.Read(2);
    frame += peer.Read(static_cast<uint8_t>(frame[0]));
    return VardellSerializer::FromFrame(std::vector<uint8_t>(frame.begin(), frame.end()));
}

TEST(TcpTransport, ReassemblesFramesAndLogsInAgainAfterALoss) {
    FrameworkDriver game;
    LoopbackPeer peer;
    NetworkManager& network = NetworkManager::Instance();
    bool isConnected = false;
    network.DelConnectDone = [&] { isConnected = true; };
    network.Connect("127.0.0.1", peer.Port());
    peer.Accept();
    PumpUntil([&] { return isConnected; });

    network.Send(game::C2SGetServerTime());
    EXPECT_EQ(ReadPacket(peer).Message->GetTypeName(), "game.C2SGetServerTime");

    game::S2CChatServerChat line;
    line.set_msg("hello");
    // Two frames back to back, cut three bytes before the end, so the first write carries a whole
    // frame and part of the next. One line must come through at once, the other when its tail
    // arrives.
    const std::string stream = Frame(line) + Frame(line);
    const auto& lines = ChatManager::Instance().AllMsg();
    peer.Write(stream.substr(0, stream.size() - 3));
    PumpUntil([&] { return lines.size() == 1; });
    peer.Write(stream.substr(stream.size() - 3));
    PumpUntil([&] { return lines.size() == 2; });
    EXPECT_EQ(lines.back().Msg, "hello");

    // Long enough after the start that only the first delay keeps the adapter from reconnecting at once.
    game.Wait(2);
    PlayerData::Instance().SetAccount("ada");
    peer.HangUp();
    PumpUntil([&] { return !network.IsConnected(); });
    game.Wait(0.4f);
    EXPECT_EQ(network.net->State(), MyNetState::Unconnected);
    EXPECT_FALSE(WasLogged("OnEventReconnect"));
    // Together with the 0.4 seconds before, this passes the first delay of 0.5, so the adapter
    // dials again and sends the login for the account by itself.
    game.Wait(0.2f);
    peer.Accept();
    EXPECT_EQ(dynamic_cast<game::C2SMsgLoginReq&>(*ReadPacket(peer).Message).account(), "ada");

    network.net->Disconnect();
    PumpUntil([&] { return !network.IsConnected(); });
    // Ten seconds outlast the early delays of 0.5 and 2.5, so a retry after a deliberate
    // Disconnect would show here.
    game.Wait(10);
    EXPECT_EQ(network.net->State(), MyNetState::Unconnected);
}

TEST(TcpTransport, ReportsAClosedPortAndWaitsLongerEachTime) {
    FrameworkDriver game;
    int failures = 0;
    NetworkManager::Instance().DelConnectFail = [&] { ++failures; };
    // The temporary peer is destroyed at the end of this statement, which leaves a port where
    // nothing listens.
    const int closedPort = LoopbackPeer().Port();
    NetworkManager::Instance().Connect("127.0.0.1", closedPort);
    PumpUntil([] { return WasLogged("delay:0.5"); });
    game.Wait(0.6f);
    PumpUntil([] { return WasLogged("delay:2.5"); });
    // Two attempts have failed by now, one for each logged delay, yet the callback has run once.
    EXPECT_EQ(failures, 1);
}

TEST(TcpTransport, OnlyDisconnectForbidsReconnectingAndABadAddressIsNotRetried) {
    FrameworkDriver game;
    OriginNetAdapter& adapter = *NetworkManager::Instance().net;
    adapter.Reconnect();
    EXPECT_EQ(adapter.State(), MyNetState::Unconnected);
    ExpectError("Host Resolve Fail");
    for (const int port : {0, 7}) {
        adapter.Connect(port == 0 ? "127.0.0.1" : "", port);
        EXPECT_EQ(adapter.State(), MyNetState::Unconnected);
    }

    // Reconnecting connects first and then waits for the outcome.
    const int closedPort = LoopbackPeer().Port();
    adapter.Connect("127.0.0.1", closedPort);
    PumpUntil([] { return WasLogged("delay:0.5"); });
    EXPECT_EQ(adapter.State(), MyNetState::Unconnected);
    adapter.Reconnect();
    EXPECT_EQ(adapter.State(), MyNetState::WaitingReconnect);

    // Disconnect outlasts the next Connect: that attempt fails as well, but no retry follows. The
    // single wait counted in the log leaves no room for a second one.
    adapter.Disconnect();
    adapter.Connect("127.0.0.1", closedPort);
    EXPECT_EQ(adapter.State(), MyNetState::Connecting);
    PumpUntil([&] { return adapter.State() == MyNetState::Unconnected; });
    game.Wait(10);
    EXPECT_EQ(adapter.State(), MyNetState::Unconnected);
    EXPECT_EQ(std::ranges::count_if(
                  LoggedLines(),
                  [](const std::string& line) { return line.find("network wait reconnect") != std::string::npos; }),
              1);
}

TEST(TcpTransport, FindsItsServerAndTheVersionFileOverHttp) {
    FrameworkDriver game;
    LoopbackPeer peer;
    auto& settings = BQGame::GetSettings<GameSettings>();
    settings.FormalServerUrl = settings.TestServerUrl = NetworkSettings::Instance().VersionDataUrl = peer.Url();
    NetworkManager& network = NetworkManager::Instance();
    std::vector<std::string> results;

    network.RequestServer(5, "ada",
                          [&](const std::string& host, int port) { results.push_back(Format("{0}:{1}", host, port)); });
    EXPECT_THAT(peer.ServeHttp(R"({"code":200,"data":[{"addr":"host","port":9}]})"),
                testing::EndsWith(R"({"LoginType":5,"Acc":"ada"})"));

    ExpectError("Request version data failed :");
    for (const int status : {200, 404}) {
        network.RequestVersionData(
            [&](bool isOk, const std::string& text) { results.push_back((isOk ? "ok " : "failed") + text); });
        peer.ServeHttp("1.2", status);
    }
    // The bare "failed" shows that the callback gets no text when the status is 404.
    EXPECT_THAT(results, testing::ElementsAre("host:9", "ok 1.2", "failed"));
}

}  // namespace
}  // namespace threefold
