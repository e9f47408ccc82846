#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace threefold::standin {

struct HttpCall {
    std::string Method, Path, Body;
    std::map<std::string, std::string> Headers;  // by lower-case name
};

struct HttpReply {
    static constexpr int OK = 200, BAD_REQUEST = 400, NOT_FOUND = 404, FAULT = 500, UNAVAILABLE = 503;

    int Status = OK;
    std::string Body;
};

// One port on 127.0.0.1 that serves both HTTP and WebSockets. It knows nothing of the game.
class Listener {
public:
    // A WebSocket client.
    using Peer = std::uint64_t;

    struct Handlers {
        std::function<HttpReply(const HttpCall&)> OnRequest;
        std::function<void(Peer, std::string_view)> OnMessage;
        std::function<void(Peer)> OnGone;
        // With the path of the address that the client connected to.
        std::function<void(Peer, std::string_view)> OnOpen = nullptr;
    };

    explicit Listener(Handlers handlers);
    ~Listener();

    // Port 0 takes any free one. False when the port is in use.
    bool Listen(int port);
    int Port() const;

    // Serves on a thread of its own until the listener is destroyed.
    void StartThread();
    // Without a thread: does the work that is ready, and returns.
    void Poll();
    // Runs a call where the handlers run, and waits for it. For everyone but the handlers.
    void Invoke(const std::function<void()>& call);

    // For the handlers and for invoked calls. A peer that has gone is ignored.
    void Send(Peer peer, std::string message);
    // Closes politely, after what was sent.
    void Close(Peer peer);
    // Cuts every WebSocket without a word.
    void CutAll();

private:
    struct State;
    std::unique_ptr<State> mState;
};

}  // namespace threefold::standin
