#pragma once

#include <memory>
#include <string>

#include "engine/core/Delegate.h"

namespace threefold {

// A WebSocket client for ws and wss addresses. Its events are raised on the main thread at the start of a frame,
// never inside one of its calls, and a handler may destroy it.
class WebSocket {
public:
    Action OnOpen;
    Delegate<void(const std::string& data, bool isBinary)> OnMessage;
    // A failed attempt, or any end of the connection that `Close` did not ask for. `OnClose` follows.
    Delegate<void(const std::string& reason)> OnError;
    Action OnClose;

    explicit WebSocket(std::string url);
    WebSocket(const WebSocket&) = delete;
    // Closes the connection without raising anything.
    ~WebSocket();

    // Does nothing while an attempt or a connection exists.
    void Connect();
    // Sends one binary message; dropped unless the connection is open.
    void Send(std::string data);
    // Closes after the messages already given to `Send`.
    void Close();
    bool IsOpen() const;

    class Connection;

private:
    std::string mUrl;
    std::weak_ptr<Connection> mConnection;
};

}  // namespace threefold
