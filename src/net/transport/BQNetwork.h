#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "framework/kernel/Singletons.h"
#include "net/features/ServerSelectData.h"
#include "net/wire/CmdData.h"

namespace threefold {

class ISerializer;
class NetworkBase;

// The game's one connection to its server, and the lookup that finds that server.
class BQNetwork : public D_MonoSingleton<BQNetwork> {
public:
    static constexpr int LOGIN_TYPE_ACCOUNT = 5;
    static constexpr float HEART_BEAT_DELTA = 3;
    // Seconds on the game's clock within which an awaited answer must come, counted from its own question, or the
    // connection ends as a lost one would, and the login after it counts as a failed try.
    static constexpr float ANSWER_BOUND = 20;

    Action OnGetServerFailed;
    Action OnConnected;
    Action OnReconnected;    // instead of OnConnected when the attempt was a retry
    Action OnConnectFailed;  // the retries are used up
    Action BeforeQuit;       // as the application quits, while the connection is still open

    // Assigned by whoever is about to call GetServerList.
    Delegate<void(const ServerSelectData&)> OnGetServerListSuccess;
    Action OnGetServerListFailed;

    BQNetwork();
    ~BQNetwork() override;

    // The application's version as the server wants it: 10203 for 1.2.3.
    static int VersionNumber();

    // Looks up the account's server and connects to it.
    void GetServer(const std::string& serverURL, int loginType, const std::string& account, int versionNum);
    void GetServerList(const std::string& serverURL, int loginType, const std::string& account, int versionNum);

    // Replaces the platform's WebSocket transport.
    void SetTransport(std::unique_ptr<NetworkBase> transport);

    bool IsConnected() const;
    bool IsShutDown() const { return mIsShutDown; }
    void Connect(const std::string& address, int port);
    void Reconnect();
    void ResetReconnectState();
    // Closes for good: Connect and Reconnect do nothing until ShutdownAndReconnect.
    void ShutDown();
    void ShutdownAndReconnect();
    // Closes and stays closed until ResetReconnectState and Reconnect.
    void Disconnect();

    // Dropped while there is no connection.
    void SendMsg(const ProtoMessage& message);
    // Whether the server has read all that was sent on this connection, the replies to its pings among them, and the
    // game has handled every answer and ping that came before: then the server remembers nothing unconfirmed, and a
    // request that goes now is new to it, even with the bytes of one answered before.
    bool IsSettled() const { return mIsSettled; }
    // Runs `then` once it is settled, and asks the server's time to learn when: its answer comes after all that came
    // before the question, and shows that the server has read what was sent before it. Ends with the connection,
    // without `then`.
    void WhenSettled(Action then);
    // For the end of a login, after what it sends again: what is sent next is held until it is settled, so that the
    // server has had the reply to its ping after the login's last answer and knows it for new, and then `then` runs.
    void HoldUntilSettled(Action then);
    // The game is handling an answer to a question of the time. Gives whether the question was the network's own.
    bool OnTimeAnswered();
    // Whether the question of the time that is going out is the network's own.
    bool IsAskingTime() const { return mIsAskingTime; }

protected:
    void Initialize() override;
    void Update() override;
    void OnApplicationQuit() override;

private:
    void ReceiveMsg(const std::string& frame);
    // Sends at once, hold or not.
    void Transmit(const ProtoMessage& message);
    void AskTime();
    void EndHold();
    void ForgetHeld();
    void EndOverdueWait();

    std::unique_ptr<NetworkBase> mNetwork;
    std::unique_ptr<ISerializer> mSerializer;
    bool mIsShutDown = false;
    bool mIsHolding = false;
    std::vector<std::unique_ptr<ProtoMessage>> mHeld;
    Action mOnHoldEnded;
    // What has been sent on this connection, less the questions of the time, and how much of it had been sent when
    // each question that is still unanswered went, and whether it was the network's own.
    struct Question {
        int SentBefore = 0;
        bool IsOwn = false;
        // When it went, on the game's unscaled clock.
        float SentAt = 0;
    };
    int mSent = 0;
    std::deque<Question> mQuestions;
    bool mIsAskingTime = false;
    bool mIsSettled = true;
    Action mOnSettled;
    // Test builds rebuild a connection that stays silent after a request.
    bool mIsHeartBeatCheckOn = false;
    float mHeartBeatTimer = 0;
};

}  // namespace threefold
