/*
 * Runs WebSocket clients on the main thread with Asio and Beast. SocketPump::Step runs the
 * handlers that are ready, and these start the next operation: look-up, connect, TLS if asked for,
 * handshake, then reads in a loop and writes from a queue. A WebSocket holds its Connection only
 * weakly; the pending handlers share ownership of it, so it lives while work is outstanding.
 * Failures and finished closes meet in End, which raises the last events.
 */
#include "engine/net/WebSocket.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket/stream.hpp>
#include <deque>
#include <optional>

#include "engine/app/FrameService.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace threefold {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::ip::tcp;
using Error = beast::error_code;

constexpr auto HANDSHAKE_TIME = std::chrono::seconds(10);
constexpr auto SILENCE_TIME = std::chrono::seconds(60);
constexpr std::size_t MAX_MESSAGE_SIZE = 1 << 20;

// Runs the sockets' work on the main thread. Their pending operations own the connections.
class SocketPump : public FrameService {
public:
    ~SocketPump() override {
        // What was sent just before quitting still goes out.
        IsQuitting = true;
        SocketPump::Step();
    }

    void Step() override {
        // Once out of work the context counts as stopped, and poll would then return without
        // running anything.
        Context.restart();
        Context.poll();
    }

    bool IsQuitting = false;
    // Destroying it destroys the handlers still pending, and with them the connections they own.
    asio::io_context Context;
};

struct Address {
    bool IsSecure = false;
    std::string Authority, Host, Port, Target;

    // After the scheme, "host?x=1" gives the Host "host" and the Target "/?x=1". "[::1]:9000"
    // gives the Host "::1" and the Port "9000", while "[::1]" ends in a bracket, so its last colon
    // is not taken for the start of a port. Authority keeps brackets and port, as the handshake
    // needs them.
    static std::optional<Address> Parse(std::string_view url) {
        Address address;
        address.IsSecure = url.starts_with("wss://");
        if (!address.IsSecure && !url.starts_with("ws://")) return std::nullopt;
        url.remove_prefix(url.find("//") + 2);

        const std::string_view authority = url.substr(0, url.find_first_of("/?"));
        const std::string_view rest = url.substr(authority.size());
        const auto colon = authority.ends_with(']') ? authority.npos : authority.rfind(':');
        address.Authority = authority;
        address.Target = (rest.starts_with('/') ? "" : "/") + std::string(rest);
        address.Host = authority.substr(0, colon);
        address.Port = colon != authority.npos ? authority.substr(colon + 1) : address.IsSecure ? "443" : "80";
        std::erase_if(address.Host, [](char letter) { return letter == '[' || letter == ']'; });
        if (address.Host.empty()) return std::nullopt;
        return address;
    }
};

// A socket with or without TLS, so that one WebSocket stream type serves both. Its lower-case members are the
// stream interface that Beast asks for.
class Wire {
public:
    using executor_type = tcp::socket::executor_type;

    explicit Wire(asio::io_context& context) : mSocket(context) {}

    executor_type get_executor() { return mSocket.get_executor(); }
    tcp::socket& next_layer() { return mSocket; }

    template <class Buffers, class Handler>
    void async_read_some(const Buffers& buffers, Handler&& handler) {
        if (mTls) return mTls->async_read_some(buffers, std::forward<Handler>(handler));
        mSocket.async_read_some(buffers, std::forward<Handler>(handler));
    }

    template <class Buffers, class Handler>
    void async_write_some(const Buffers& buffers, Handler&& handler) {
        if (mTls) return mTls->async_write_some(buffers, std::forward<Handler>(handler));
        mSocket.async_write_some(buffers, std::forward<Handler>(handler));
    }

    // Beast finds this by argument-dependent lookup when it ends the stream. The handler is posted
    // because an asynchronous operation must not call it before returning.
    template <class Handler>
    friend void async_teardown(beast::role_type, Wire& wire, Handler&& handler) {
        Error ignored;
        wire.mSocket.close(ignored);
        asio::post(wire.get_executor(), beast::bind_front_handler(std::forward<Handler>(handler), Error()));
    }

    // Starts TLS, checking the certificate and its name against the system's authorities.
    template <class Handler>
    void Secure(const std::string& host, Handler handler) {
        // The context may go at the end of this function: OpenSSL counts references, and the
        // stream's handle holds one.
        asio::ssl::context context(asio::ssl::context::tls_client);
        context.set_default_verify_paths();
        mTls.emplace(mSocket, context);
        mTls->set_verify_mode(asio::ssl::verify_peer);
        mTls->set_verify_callback(asio::ssl::host_name_verification(host));
        // Tells the server which name is wanted, so that one with several certificates can choose.
        // It has to be set before the handshake.
        SSL_set_tlsext_host_name(mTls->native_handle(), host.c_str());
        mTls->async_handshake(asio::ssl::stream_base::client, std::move(handler));
    }

private:
    tcp::socket mSocket;
    // Refers to mSocket, so it is declared after it and destroyed before it.
    std::optional<asio::ssl::stream<tcp::socket&>> mTls;
};

}  // namespace

// One attempt and the connection that comes of it. It may outlive its WebSocket, to close politely.
class WebSocket::Connection : public std::enable_shared_from_this<Connection> {
public:
    explicit Connection(WebSocket& owner) : mOwner(&owner) {}

    bool IsOpen() const { return mState == State::Open; }
    void Abandon() { mOwner = nullptr; }

    void Start(const std::string& url) {
        const auto address = Address::Parse(url);
        if (!address) return EndLater("The address is not ws or wss");
        mAddress = *address;
        // One deadline covers look-up, connecting, TLS and the WebSocket handshake together.
        mDeadline.expires_after(HANDSHAKE_TIME);
        mDeadline.async_wait([self = shared_from_this()](Error cancelled) {
            // A wait that has already run out can no longer be cancelled, so the state is checked
            // as well.
            if (!cancelled && self->mState == State::Connecting) self->End("The server does not answer");
        });
        // A numeric address needs no look-up, and so no thread.
        Error isName;
        const auto found = mResolver.resolve(mAddress.Host, mAddress.Port, tcp::resolver::numeric_host, isName);
        if (!isName) return Dial(found);
        mResolver.async_resolve(mAddress.Host, mAddress.Port, Then([this](const auto& endpoints) { Dial(endpoints); }));
    }

    void Send(std::string data) {
        if (!IsOpen()) return;
        mOutbox.push_back(std::move(data));
        // Beast allows one write at a time, and the front message is the one being written. After
        // sending A and B only A has started a write; its handler pops A and writes B. Appending
        // to a deque leaves the other elements in place, so the buffer being written stays valid.
        if (mOutbox.size() == 1) WriteNext();
    }

    void Close() {
        const State before = mState;
        if (before == State::Closing || before == State::Ended) return;
        mState = State::Closing;
        if (before == State::Connecting) return EndLater("");
        // With messages left, the running chain of writes reaches the close by itself.
        if (mOutbox.empty()) WriteNext();
    }

private:
    enum class State { Connecting, Open, Closing, Ended };

    tcp::socket& Socket() { return mStream.next_layer().next_layer(); }

    // A completion handler that keeps the connection alive, and ends it on an error.
    template <class Step>
    struct Continuation {
        // The steps capture a bare `this`, which stays valid because of this pointer.
        std::shared_ptr<Connection> Self;
        Step Next;

        void operator()(Error error, const auto&... results) {
            if (error) return Self->End(error.message());
            // A handler may have been queued with success before End ran.
            if (Self->mState != State::Ended) Next(results...);
        }
    };

    template <class Step>
    Continuation<Step> Then(Step step) {
        return {shared_from_this(), std::move(step)};
    }

    void Dial(const tcp::resolver::results_type& endpoints) {
        asio::async_connect(Socket(), endpoints, Then([this](const auto&) { OnConnected(); }));
    }

    void OnConnected() {
        Error ignored;
        Socket().set_option(tcp::no_delay(true), ignored);
        if (!mAddress.IsSecure) return Handshake();
        mStream.next_layer().Secure(mAddress.Host, Then([this] { Handshake(); }));
    }

    void Handshake() {
        // The last value turns on keep-alive pings, so a quiet connection whose server still
        // answers is not ended after 60 seconds. The first one limits the closing handshake, too.
        mStream.set_option(beast::websocket::stream_base::timeout{HANDSHAKE_TIME, SILENCE_TIME, true});
        mStream.read_message_max(MAX_MESSAGE_SIZE);
        mStream.binary(true);
        mStream.auto_fragment(false);
        mStream.async_handshake(mAddress.Authority, mAddress.Target, Then([this] {
                                    // Close may have been called during the handshake, with the
                                    // End that it posted still to run.
                                    if (mState != State::Connecting) return;
                                    mState = State::Open;
                                    mDeadline.cancel();
                                    ReadNext();
                                    Raise(&WebSocket::OnOpen);
                                }));
    }

    void ReadNext() {
        mStream.async_read(mInbox, Then([this](std::size_t size) {
                               // The data and its kind are copied out first, since the next read
                               // reuses both the buffer and the flag. Reading goes on while
                               // closing, but what arrives then is dropped.
                               const std::string data(static_cast<const char*>(mInbox.data().data()), size);
                               const bool isBinary = mStream.got_binary();
                               mInbox.clear();
                               ReadNext();
                               if (IsOpen()) Raise(&WebSocket::OnMessage, data, isBinary);
                           }));
    }

    void WriteNext() {
        if (!mOutbox.empty()) {
            mStream.async_write(asio::buffer(mOutbox.front()), Then([this](std::size_t) {
                                    mOutbox.pop_front();
                                    WriteNext();
                                }));
        } else if (mState == State::Closing) {
            mStream.async_close(beast::websocket::close_code::normal, Then([this] { End(""); }));
        }
    }

    void EndLater(std::string reason) {
        // The caller may be inside Connect or Close, where no event may be raised, so End is left
        // to the pump.
        asio::post(mPump.Context, [self = shared_from_this(), reason] { self->End(reason); });
    }

    void End(const std::string& reason) {
        // Closing the socket makes pending operations fail, and their handlers call End again;
        // only the first call gets past this check.
        const State before = std::exchange(mState, State::Ended);
        if (before == State::Ended) return;
        Error ignored;
        mDeadline.cancel();
        mResolver.cancel();
        Socket().close(ignored);
        if (before != State::Closing) Raise(&WebSocket::OnError, reason);
        // Cleared before OnClose, so that its handler can call Connect at once; in OnError that
        // would still do nothing. The owner is checked anew at each step, as the handler before
        // may have destroyed it.
        if (mOwner) mOwner->mConnection.reset();
        Raise(&WebSocket::OnClose);
    }

    template <class Event, class... Args>
    void Raise(Event event, const Args&... args) {
        if (mOwner && !mPump.IsQuitting) Guarded([&] { (mOwner->*event)(args...); });
    }

    WebSocket* mOwner;
    // Has to come before the members that are built on its Context.
    SocketPump& mPump = Singleton<SocketPump>();
    State mState = State::Connecting;
    Address mAddress;
    tcp::resolver mResolver{mPump.Context};
    asio::steady_timer mDeadline{mPump.Context};
    beast::websocket::stream<Wire, false> mStream{mPump.Context};
    beast::flat_buffer mInbox;
    std::deque<std::string> mOutbox;
};

WebSocket::WebSocket(std::string url) : mUrl(std::move(url)) {}

WebSocket::~WebSocket() {
    // Close lets queued messages go out; Abandon then keeps the connection from raising events on
    // the destroyed WebSocket.
    Close();
    if (const auto connection = mConnection.lock()) connection->Abandon();
}

void WebSocket::Connect() {
    // A closing connection counts too, until End clears it.
    if (!mConnection.expired()) return;
    const auto connection = std::make_shared<Connection>(*this);
    mConnection = connection;
    // Start leaves at least one handler pending, which keeps the connection alive when this local
    // pointer goes.
    connection->Start(mUrl);
}

void WebSocket::Send(std::string data) {
    if (const auto connection = mConnection.lock()) connection->Send(std::move(data));
}

void WebSocket::Close() {
    if (const auto connection = mConnection.lock()) connection->Close();
}

bool WebSocket::IsOpen() const {
    const auto connection = mConnection.lock();
    return connection && connection->IsOpen();
}

}  // namespace threefold
