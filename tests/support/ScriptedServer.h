#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/transport/BQNetwork.h"
#include "net/transport/NetworkBase.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/VardellSerializer.h"
#include "schema/game.pb.h"
#include "support/FrameworkDriver.h"
#include "support/MessageFromText.h"

namespace threefold {

// Takes the transport's place, so that a test reads what the game sends and decides what comes back.
class ScriptedServer final : public NetworkBase {
public:
    static ScriptedServer& Install(Driver& driver) {
        auto server = std::make_unique<ScriptedServer>(driver);
        ScriptedServer& installed = *server;
        BQNetwork::Instance().SetTransport(std::move(server));
        return installed;
    }

    int TimesCut = 0;

    explicit ScriptedServer(Driver& driver) : mDriver(driver) { mIsConnected = true; }

    // Removes the messages of a class from those received, and gives them in order.
    template <class Message>
    std::vector<Message> Take() {
        std::vector<Message> taken;
        std::erase_if(mReceived, [&taken](const MessagePtr& received) {
            const auto* message = dynamic_cast<const Message*>(received.get());
            if (message) taken.push_back(*message);
            return message != nullptr;
        });
        return taken;
    }
    // A message's fields as text, but for a task step's number and its series, which each run of the game draws anew.
    static std::string Fields(const ProtoMessage& message) {
        const auto* step = dynamic_cast<const game::C2SWarCnt*>(&message);
        if (!step) return message.ShortDebugString();
        game::C2SWarCnt unnumbered = *step;
        unnumbered.clear_step();
        unnumbered.clear_series();
        return unnumbered.ShortDebugString();
    }
    // Removes every message received, and gives each as its class and its fields, in order.
    std::vector<std::string> TakeAll() {
        std::vector<std::string> taken;
        for (const MessagePtr& received : std::exchange(mReceived, {})) {
            const std::string fields = Fields(*received);
            taken.push_back(received->GetDescriptor()->name() + (fields.empty() ? "" : " " + fields));
        }
        return taken;
    }
    bool HasUntaken() const { return !mReceived.empty(); }

    // Sends a message, given in protobuf's text form, and lets the game handle it.
    template <class Message>
    void Say(const std::string& fields = {}) {
        const auto frame = VardellSerializer::ToFrame(ProtoBuffType::Pack(ParseMessage<Message>(fields)));
        mToGame({frame.begin(), frame.end()});
        mDriver.Step(2);
    }

    // Answers the login that the game has begun, and pings right after its last answer, as the server does: until the
    // game knows that its reply to that ping has been read it sends nothing but what it sends again.
    void AcceptLogin(const std::string& accountState = {}) {
        Say<game::S2CMsgLoginResp>("uId: 7");
        Say<game::S2CUserBaseResp>(accountState);
        Say<game::S2CWarGet>("typ: 0");
        Say<game::S2CWarGet>("typ: 1");
        Say<game::S2CMsgKnPingReq>();
        Take<game::C2SMsgLoginReq>();
        Take<game::C2SWarGet>();
        Take<game::C2SMsgKnPingResp>();
    }

    void SetConnected(bool isConnected) { mIsConnected = isConnected; }

    void Reconnect() override {}
    void ResetReconnectState() override {}
    void ShutDown(bool, bool) override {
        mIsConnected = false;
        ++TimesCut;
    }
    void SendMsg(std::string data) override {
        MessagePtr message = VardellSerializer::FromFrame(std::vector<uint8_t>(data.begin(), data.end())).Message;
        // The network asks the time to learn that all that went before has been read: answered at once.
        if (!BQNetwork::Instance().IsAskingTime()) return mReceived.push_back(std::move(message));
        const auto frame = VardellSerializer::ToFrame(ProtoBuffType::Pack(game::S2CGetServerTime()));
        mToGame({frame.begin(), frame.end()});
    }
    void ReceiveMsg(const DataCallback& dataCallback) override { mToGame = dataCallback; }

private:
    Driver& mDriver;
    DataCallback mToGame;
    std::vector<MessagePtr> mReceived;
};

}  // namespace threefold
