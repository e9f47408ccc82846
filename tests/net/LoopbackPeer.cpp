/*
 * Plays a small HTTP server on the thread that also runs the game. Its waits step frames through
 * PumpUntil, since a blocking call would stop the very client it waits for. ServeHttp chains the
 * rest: accept, read one request, answer, hang up, then wait for the client to finish.
 */
#include "net/LoopbackPeer.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "engine/app/Application.h"
#include "engine/core/Format.h"
#include "engine/net/Http.h"

namespace threefold {

void PumpUntil(const std::function<bool()>& condition) {
    for (int round = 0; !condition(); ++round) {
        // Each round sleeps at least 1 ms, so this gives up after no less than 30 seconds.
        if (round == 30'000) throw std::runtime_error("The peer never got there");
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Application::Current().Step(0);
    }
}

LoopbackPeer::LoopbackPeer() : mListener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0)) {
    // Port 0 lets the system pick a free port, which getsockname then writes back into local.
    sockaddr_in local{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    auto* address = reinterpret_cast<sockaddr*>(&local);
    socklen_t size = sizeof local;
    if (bind(mListener, address, size) || listen(mListener, 4) || getsockname(mListener, address, &size)) {
        throw std::runtime_error("Cannot listen on the loopback interface");
    }
    mPort = ntohs(local.sin_port);
}

LoopbackPeer::~LoopbackPeer() {
    HangUp();
    close(mListener);
}

void LoopbackPeer::Accept() {
    HangUp();
    PumpUntil([this] { return (mConnection = accept(mListener, nullptr, nullptr)) >= 0; });
}

std::string LoopbackPeer::Read(size_t count) {
    std::string bytes(count, '\0');
    size_t done = 0;
    PumpUntil([&] {
        // No data yet gives -1, which counts as 0. On Linux an accepted socket does not inherit
        // the listener's non-blocking mode, hence MSG_DONTWAIT.
        done += std::max<ssize_t>(0, recv(mConnection, bytes.data() + done, count - done, MSG_DONTWAIT));
        return done == count;
    });
    return bytes;
}

void LoopbackPeer::Write(std::string_view bytes) const {
    send(mConnection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
}

void LoopbackPeer::HangUp() {
    // Leaves -1 behind, so a second call closes nothing.
    if (mConnection >= 0) close(std::exchange(mConnection, -1));
}

std::string LoopbackPeer::ServeHttp(std::string_view body, int status) {
    constexpr std::string_view LENGTH = "Content-Length:";
    Accept();
    // Goes byte by byte so as not to read past the headers into the body.
    std::string request;
    while (!request.ends_with("\r\n\r\n")) request += Read(1);
    if (const size_t at = request.find(LENGTH); at != request.npos)
        request += Read(std::stoul(request.substr(at + LENGTH.size())));

    Write(Format("HTTP/1.1 {0} X\r\nConnection: close\r\n{1} {2}\r\n\r\n{3}", status, LENGTH, body.size(), body));
    HangUp();
    PumpUntil([] { return !Http::Instance().IsBusy(); });
    return request;
}

}  // namespace threefold
