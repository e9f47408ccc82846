#pragma once

#include <gmock/gmock.h>
#include <google/protobuf/text_format.h>

#include <deque>
#include <thread>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/net/Http.h"
#include "engine/net/WebSocket.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/VardellSerializer.h"
#include "standin/server/Account.h"
#include "standin/server/StandInServer.h"
#include "support/driver/Driver.h"

namespace threefold::standin {

using testing::ElementsAre;
using testing::IsEmpty;

// Steps frames until the sockets have done their work, and throws when they never do.
inline void Pump(Driver& driver, const std::function<bool()>& isDone) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!isDone()) {
        if (std::chrono::steady_clock::now() > limit) throw std::runtime_error("the peer never answered");
        driver.Step();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

inline HttpResponse Fetch(Driver& driver, HttpRequest request) {
    std::optional<HttpResponse> response;
    Http::Instance().Send(std::move(request), [&](const HttpResponse& answer) { response = answer; });
    Pump(driver, [&] { return response.has_value(); });
    return *response;
}

// Whether a message is as the text says in each field that the text names, zeros included.
MATCHER_P(Has, text, text) {
    auto changed = arg, expected = arg;
    google::protobuf::TextFormat::ParseFromString(text, &expected);
    std::vector<const google::protobuf::FieldDescriptor*> named;
    expected.GetReflection()->ListFields(expected, &named);
    for (const auto* field : named) changed.GetReflection()->ClearField(&changed, field);
    const bool isValid = google::protobuf::TextFormat::MergeFromString(text, &changed);
    *result_listener << "it is " << arg.ShortDebugString();
    return isValid && changed.ShortDebugString() == arg.ShortDebugString();
}

// A game client that is nothing but its socket. Requests are written in protobuf's text form. Like the game, it
// answers each ping as it comes, unless told not to.
class Client {
public:
    bool AnswersPings = true;

    // Connected as a client that did not look its server up.
    Client(Driver& driver, int port) : Client(driver, Format("ws://127.0.0.1:{0}", port)) {}
    Client(Driver& driver, const std::string& address) : mDriver(driver), mSocket(address) {
        mSocket.OnMessage = [this](const std::string& data, bool) {
            CmdData packet = VardellSerializer::FromFrame(std::vector<std::uint8_t>(data.begin(), data.end()));
            if (!dynamic_cast<const game::S2CMsgKnPingReq*>(packet.Message.get())) {
                return mInbox.push_back(std::move(packet));
            }
            if (AnswersPings) Send<game::C2SMsgKnPingResp>();
        };
        mSocket.Connect();
        Pump(mDriver, [this] { return mSocket.IsOpen(); });
    }

    void SendBytes(std::string bytes) { mSocket.Send(std::move(bytes)); }

    void Send(const ProtoMessage& request) {
        const auto frame = VardellSerializer::ToFrame(ProtoBuffType::Pack(request));
        SendBytes({frame.begin(), frame.end()});
    }

    template <class Request>
    void Send(const std::string& fields = "") {
        Request request;
        if (!google::protobuf::TextFormat::ParseFromString(fields, &request)) throw std::invalid_argument(fields);
        Send(request);
    }

    // Throws when the next message is of another class.
    template <class Answer>
    Answer Next() {
        Pump(mDriver, [this] { return !mInbox.empty(); });
        const CmdData packet = mInbox.front();
        mInbox.pop_front();
        return dynamic_cast<const Answer&>(*packet.Message);
    }

    // The next message of any class, as its class name and its fields.
    std::string NextText() {
        Pump(mDriver, [this] { return !mInbox.empty(); });
        const CmdData packet = mInbox.front();
        mInbox.pop_front();
        return packet.Message->GetTypeName() + " " + packet.Message->ShortDebugString();
    }

    // Passes over the messages of other classes.
    template <class Answer>
    Answer Await() {
        const auto isAnswer = [](const CmdData& packet) { return dynamic_cast<const Answer*>(packet.Message.get()); };
        Pump(mDriver, [&] { return std::ranges::any_of(mInbox, isAnswer); });
        mInbox.erase(mInbox.begin(), std::ranges::find_if(mInbox, isAnswer));
        return Next<Answer>();
    }

    // With the token that the back end gave the account's user, when there is one, as the game sends it.
    game::S2CUserBaseResp Login(const std::string& account, const std::string& token = "") {
        Send<game::C2SMsgLoginReq>("account: '" + account + "' verification: '" + token + "'");
        EXPECT_EQ(Next<game::S2CMsgLoginResp>().result(), game::RR_SUCCESS);
        return Next<game::S2CUserBaseResp>();
    }

    // Logs in as the game does: it asks for the two runs, and right after the answer to the second, which ends the
    // login, sends again what it has stored since a cut, before it answers the ping that follows.
    game::S2CUserBaseResp LogInAsTheGame(const std::string& account, const std::vector<MessagePtr>& stored = {},
                                         const std::string& token = "") {
        const game::S2CUserBaseResp profile = Login(account, token);
        Send<game::C2SWarGet>("typ: 0");
        Send<game::C2SWarGet>("typ: 1");
        for (const MessagePtr& request : stored) Send(*request);
        for (int run = 0; run < 2; ++run) Next<game::S2CWarGet>();
        return profile;
    }

    void AwaitClose() {
        Pump(mDriver, [this] { return !mSocket.IsOpen(); });
        EXPECT_EQ(mInbox.size(), 0u);
    }

    // Whether the connection ends before anything more comes.
    bool ClosesBeforeAnAnswer() {
        Pump(mDriver, [this] { return !mSocket.IsOpen() || !mInbox.empty(); });
        return mInbox.empty();
    }

private:
    Driver& mDriver;
    WebSocket mSocket;
    std::deque<CmdData> mInbox;
};

// The address to which a start of the game connects after its server lookup.
inline std::string LookUp(Driver& driver, const std::string& url, const std::string& account) {
    const HttpResponse answer =
        Fetch(driver, {.Url = url + "/get_login", .Method = "POST", .Body = R"({"Acc":")" + account + "\"}"});
    const Json server = Json::parse(answer.Body).at("data").at(0);
    const auto address = server.at("addr").get<std::string>();
    const int port = server.at("port").get<int>();
    return port > 0 ? Format("{0}:{1}", address, port) : address;
}

// A server with a small world of its own, and "ada" logged in.
class Server : public testing::Test {
protected:
    Server() { Restart(); }

    void Restart() {
        mAda.reset();
        mServer.reset();
        mServer.emplace(ServerOptions{.DataFolder = mFolder.Path(), .Now = [this] { return mNow.load(); }, .Seed = 1},
                        mContent);
        mAda.emplace(mDriver, mServer->Port()).Login("ada");
    }

    // The profile as a fresh login brings it.
    game::S2CUserBaseResp Profile() { return mAda->Login("ada"); }

    void Give(const ItemPairs& items) {
        mServer->WithAccount("ada", [&](Account& account) { account.Grant(items); });
    }

    void PassDays(int days) { mNow += days * 24 * 60 * 60; }

    template <class Request, class Answer>
    Answer Ask(const std::string& fields = "") {
        mAda->Send<Request>(fields);
        return mAda->Next<Answer>();
    }

    static ServerContent SmallWorld();

    HttpResponse PostRaw(const std::string& path, const std::string& params);
    // To the SDK's back end, enciphered and signed as the client does it.
    static std::string Seal(Json params, const std::string& salt = "salt");
    Json Post(const std::string& path, Json params, const std::string& salt = "salt");
    // The purchase token that the stand-in store signs for an order.
    static std::string TokenOf(const std::string& orderId, const std::string& productId,
                               const std::string& key = "store key");
    // Reports a purchase that the stand-in store made, as the client does once it is paid.
    Json Pay(const std::string& orderId, const std::string& productId);

    Driver mDriver;
    TemporaryFolder mFolder;
    // What the server plays by at each restart.
    ServerContent mContent = SmallWorld();
    // Noon on a Wednesday.
    std::atomic<std::int64_t> mNow = Calendar::StartOf(20467) + 12 * 60 * 60;
    std::optional<StandInServer> mServer;
    std::optional<Client> mAda;
};

// Sends a request as "ada" and gives its answer.
#define ASK(Name, ...) (Ask<game::C2S##Name, game::S2C##Name>(__VA_ARGS__))

}  // namespace threefold::standin
