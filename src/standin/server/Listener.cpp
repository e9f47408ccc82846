/*
 * Serves HTTP and WebSockets on one loopback port with Boost.Asio and Beast. Each accepted socket
 * starts as a Visit, which reads one request and then either answers it or hands its socket on to
 * a Session. Sessions are found by peer number through the Hub, and the handlers reach the program
 * from there. There are no locks: sessions and handlers belong to whichever thread runs the
 * io_context, so other threads come in through Invoke. Listen has to come before StartThread or
 * Poll, since an io_context without pending work stops.
 */
#include "standin/server/Listener.h"

#include <array>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <future>
#include <thread>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"

namespace threefold::standin {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::ip::tcp;
using Error = beast::error_code;
using Request = http::request<http::string_body>;

// The SDK sends its whole request in one header.
constexpr std::size_t MAX_HEADER_BYTES = 60 << 10, MAX_MESSAGE_BYTES = 64 << 10;
constexpr std::size_t MAX_UNSENT_MESSAGES = 4096;
// What is read and dropped after the answer, before a client that goes on sending is cut off.
constexpr std::size_t MAX_DRAINED_BYTES = 1 << 20;

class Session;

// What the connections share.
struct Hub {
    Listener::Handlers Handlers;
    // Weak, so that an entry does not keep a session alive whose operations have ended. Cut
    // removes the entry.
    std::map<Listener::Peer, std::weak_ptr<Session>> Sessions{};
    Listener::Peer LastPeer = 0;

    std::shared_ptr<Session> Find(Listener::Peer peer) const {
        const auto found = Sessions.find(peer);
        return found == Sessions.end() ? nullptr : found->second.lock();
    }
};

// One WebSocket. Like a visit, it is owned by its pending operations.
class Session : public std::enable_shared_from_this<Session> {
public:
    Session(Hub& hub, tcp::socket socket) : mHub(hub), mPeer(++hub.LastPeer), mStream(std::move(socket)) {}

    // The session is registered before the handshake ends, so CutAll reaches it too. A handshake
    // that fails reports neither OnOpen nor OnGone. The path is copied because the request belongs
    // to the Visit, which may be gone by then.
    void Accept(const Request& upgrade) {
        mHub.Sessions[mPeer] = weak_from_this();
        mStream.read_message_max(MAX_MESSAGE_BYTES);
        mStream.binary(true);
        mStream.auto_fragment(false);
        mStream.async_accept(upgrade, [self = shared_from_this(), path = std::string(upgrade.target())](Error error) {
            if (error) return self->Cut();
            if (self->mHub.Handlers.OnOpen) Guarded([&] { self->mHub.Handlers.OnOpen(self->mPeer, path); });
            self->Read();
        });
    }

    // Beast allows one write at a time, so the front of the outbox is the message being written
    // and only a push into an empty outbox starts a write. The rest follow from Write's
    // completion. With 4096 messages waiting, one more cuts the client off.
    void Send(std::string message) {
        if (mIsClosing) return;
        mOutbox.push_back(std::move(message));
        if (mOutbox.size() == 1) Write();
        if (mOutbox.size() > MAX_UNSENT_MESSAGES) Cut();
    }

    // With messages still queued, the write under way gets to the closing frame by itself once the
    // outbox is empty. A second call does nothing.
    void Close() {
        if (!std::exchange(mIsClosing, true) && mOutbox.empty()) Write();
    }

    // The pending read fails later and reports the peer as gone, so no handler is re-entered from here.
    void Cut() {
        Error ignored;
        mIsClosing = true;
        mStream.next_layer().close(ignored);
        mHub.Sessions.erase(mPeer);
    }

private:
    void Read() {
        mStream.async_read(mInbox, [self = shared_from_this()](Error error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(Error error) {
        if (error) {
            // Cut comes first, so that whatever OnGone sends to this peer finds no session. No
            // read follows, so OnGone comes once.
            Cut();
            return mHub.Handlers.OnGone(mPeer);
        }
        const std::string_view message(static_cast<const char*>(mInbox.data().data()), mInbox.size());
        // Text messages are dropped, as is all that comes after Close. Reading still goes on,
        // since only a failed read reports the peer as gone. The view points into the inbox and is
        // valid only during the call.
        if (mStream.got_binary() && !mIsClosing) Guarded([&] { mHub.Handlers.OnMessage(mPeer, message); });
        mInbox.clear();
        Read();
    }

    void Write() {
        if (!mOutbox.empty()) {
            mStream.async_write(asio::buffer(mOutbox.front()), [self = shared_from_this()](Error error, std::size_t) {
                if (error) return self->Cut();
                self->mOutbox.pop_front();
                self->Write();
            });
        } else if (mIsClosing) {
            mStream.async_close(beast::websocket::close_code::normal, [self = shared_from_this()](Error) {});
        }
    }

    Hub& mHub;
    const Listener::Peer mPeer;
    // The false turns off support for compressed messages.
    beast::websocket::stream<tcp::socket, false> mStream;
    beast::flat_buffer mInbox;
    std::deque<std::string> mOutbox;
    bool mIsClosing = false;
};

// A new connection: one HTTP request, which is either answered or becomes a WebSocket.
class Visit : public std::enable_shared_from_this<Visit> {
public:
    Visit(Hub& hub, tcp::socket socket) : mHub(hub), mSocket(std::move(socket)) {}

    void Read() {
        Error ignored;
        mSocket.set_option(tcp::no_delay(true), ignored);
        mParser.header_limit(MAX_HEADER_BYTES);
        mParser.body_limit(MAX_MESSAGE_BYTES);
        http::async_read(mSocket, mBuffer, mParser, [self = shared_from_this()](Error error, std::size_t) {
            if (!error) return self->Serve(self->mParser.get());
            // After any other error nothing is sent: the last reference to the visit goes, and the
            // socket closes with it.
            if (error == http::error::body_limit) self->Refuse(http::status::payload_too_large);
        });
    }

private:
    void Serve(const Request& request) {
        if (beast::websocket::is_upgrade(request)) {
            return std::make_shared<Session>(mHub, std::move(mSocket))->Accept(request);
        }
        HttpCall call{request.method_string(), request.target(), request.body(), {}};
        // Of a header that comes twice, the later value stays.
        for (const auto& field : request) call.Headers[ToLower(field.name_string())] = field.value();
        // Stays a 500 unless the handler returns a reply.
        HttpReply reply{HttpReply::FAULT, ""};
        Guarded([&] { reply = mHub.Handlers.OnRequest(call); });
        Answer(static_cast<http::status>(reply.Status), std::move(reply.Body), [](Error) {});
    }

    // The rest of the request is still coming. Closing with it unread would reset the connection before the client
    // has read the answer, so it is read and dropped, up to a point.
    void Refuse(http::status status) {
        Answer(status, "", [self = shared_from_this()](Error error) {
            if (error) return;
            Error ignored;
            self->mSocket.shutdown(tcp::socket::shutdown_send, ignored);
            self->Drain();
        });
    }

    // The response is a member because it must outlive the asynchronous write. The connection
    // closes when the visit's last operation lets go of it.
    void Answer(http::status status, std::string body, std::function<void(Error)> sent) {
        mResponse.result(status);
        mResponse.body() = std::move(body);
        mResponse.keep_alive(false);
        mResponse.prepare_payload();
        http::async_write(mSocket, mResponse,
                          [self = shared_from_this(), sent](Error error, std::size_t) { sent(error); });
    }

    void Drain() {
        mSocket.async_read_some(asio::buffer(mScrap), [self = shared_from_this()](Error error, std::size_t count) {
            // At 4096 bytes a read, 256 full reads reach the limit exactly and still go on; the
            // 257th ends it.
            self->mDrained += count;
            if (!error && self->mDrained <= MAX_DRAINED_BYTES) self->Drain();
        });
    }

    Hub& mHub;
    tcp::socket mSocket;
    beast::flat_buffer mBuffer;
    http::request_parser<http::string_body> mParser;
    http::response<http::string_body> mResponse;
    std::array<char, 4096> mScrap{};
    std::size_t mDrained = 0;
};

}  // namespace

// The order of members matters: the Hub outlives the context, whose destruction drops the pending
// operations and with them the visits and sessions that refer to the Hub.
struct Listener::State {
    Hub Shared;
    asio::io_context Context{};
    tcp::acceptor Acceptor{Context};
    int Port = 0;
    std::jthread Thread{};

    void Accept() {
        Acceptor.async_accept([this](Error error, tcp::socket socket) {
            if (!error) std::make_shared<Visit>(Shared, std::move(socket))->Read();
            // Also after an error, so that one failed accept does not end the serving.
            Accept();
        });
    }
};

Listener::Listener(Handlers handlers) : mState(new State{Hub{std::move(handlers)}}) {}

// Sessions still open are dropped without OnGone. Not for the serving thread, which cannot join
// itself.
Listener::~Listener() {
    mState->Context.stop();
    if (mState->Thread.joinable()) mState->Thread.join();
}

bool Listener::Listen(int port) {
    const tcp::endpoint address(asio::ip::address_v4::loopback(), static_cast<unsigned short>(port));
    try {
        mState->Acceptor = tcp::acceptor(mState->Context, address);
    } catch (const boost::system::system_error&) {
        return false;
    }
    // Read back from the socket, since port 0 leaves the choice to the system.
    mState->Port = mState->Acceptor.local_endpoint().port();
    mState->Accept();
    return true;
}

int Listener::Port() const {
    return mState->Port;
}

void Listener::StartThread() {
    mState->Thread = std::jthread([&context = mState->Context] { context.run(); });
}

void Listener::Poll() {
    // Does nothing once there is a thread, so that handlers never run on two threads at once.
    if (!mState->Thread.joinable()) mState->Context.poll();
}

// An exception from the call reaches the caller either way, through the future when there is a
// thread. A handler that called this would wait for itself forever.
void Listener::Invoke(const std::function<void()>& call) {
    if (!mState->Thread.joinable()) return call();
    const auto task = std::make_shared<std::packaged_task<void()>>(call);
    auto done = task->get_future();
    asio::post(mState->Context, [task] { (*task)(); });
    done.get();
}

void Listener::Send(Peer peer, std::string message) {
    if (const auto session = mState->Shared.Find(peer)) session->Send(std::move(message));
}

void Listener::Close(Peer peer) {
    if (const auto session = mState->Shared.Find(peer)) session->Close();
}

void Listener::CutAll() {
    // The map is emptied first, because Cut erases from it and would otherwise invalidate the
    // loop's iterator.
    for (const auto& [peer, weak] : std::exchange(mState->Shared.Sessions, {})) {
        if (const auto session = weak.lock()) session->Cut();
    }
}

}  // namespace threefold::standin
