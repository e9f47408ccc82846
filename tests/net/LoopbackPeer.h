#pragma once

#include <functional>
#include <string>

namespace threefold {

// Runs frames in which no game time passes until the condition holds. Throws when sockets or threads never get there.
void PumpUntil(const std::function<bool()>& condition);

// The far end of one plain connection at a time on 127.0.0.1. The game's frames keep running while it waits.
class LoopbackPeer {
public:
    LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    ~LoopbackPeer();

    int Port() const { return mPort; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(mPort); }

    void Accept();
    std::string Read(size_t count);
    void Write(std::string_view bytes) const;
    void HangUp();

    // Answers the next HTTP request, lets the game take the answer, and gives the request as it came.
    std::string ServeHttp(std::string_view body, int status = 200);

private:
    int mListener;
    int mConnection = -1;
    int mPort = 0;
};

}  // namespace threefold
