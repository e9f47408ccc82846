// The listener against the engine's two clients, which makes this their test as well.

#include "standin/server/Listener.h"

#include "engine/app/FrameService.h"
#include "standin/server/ServerFixture.h"

namespace threefold::standin {
namespace {

using Outcome = HttpResponse::Outcome;

// An echo server, polled with the frames.
class Loopback : public testing::Test {
protected:
    // Each frame's step runs whatever Poll holds at that moment, so a test can stall the server by
    // assigning an empty lambda. A null std::function would throw when called.
    struct Poller : FrameService {
        std::function<void()> Poll;
        void Step() override { Poll(); }
    };

    Loopback() {
        // Port 0 lets the system pick a free port, so Port() is read only after this call. The
        // address leaves out the scheme, which each test puts in front.
        mListener->Listen(0);
        mAddress = Format("://127.0.0.1:{0}", mListener->Port());
        mPoller.Poll = [this] { mListener->Poll(); };
    }

    std::unique_ptr<WebSocket> Connect(const std::string& url) {
        auto socket = std::make_unique<WebSocket>(url);
        socket->OnOpen = [this] { mEvents.push_back("open"); };
        socket->OnMessage = [this](const std::string& data, bool) { mEvents.push_back(data); };
        socket->OnError = [this](const std::string&) { mEvents.push_back("error"); };
        socket->OnClose = [this] { mEvents.push_back("close"); };
        socket->Connect();
        EXPECT_THAT(mEvents, IsEmpty()) << "nothing is raised inside the call";
        return socket;
    }

    // Waits until the newest event is the one named, then hands over all events so far and leaves
    // the list empty, as the check in Connect needs.
    std::vector<std::string> EventsUntil(const std::string& last) {
        Pump(mDriver, [&] { return !mEvents.empty() && mEvents.back() == last; });
        return std::exchange(mEvents, {});
    }

    static HttpReply Echo(const HttpCall& call) {
        if (call.Path != "/") return {HttpReply::NOT_FOUND, ""};
        return {HttpReply::OK,
                call.Method + " " + call.Body + (call.Headers.contains("x") ? call.Headers.at("x") : "")};
    }

    Driver mDriver;
    Poller mPoller;
    std::string mAddress;
    std::vector<std::string> mEvents, mReceived;
    int mGone = 0;
    // Declared last, so it is destroyed first, while the members its handlers write to still
    // exist. Optional, so that a test can take the server down midway.
    std::optional<Listener> mListener{Listener::Handlers{Echo,
                                                         [this](Listener::Peer peer, std::string_view data) {
                                                             // The text is copied into mReceived, and that copy
                                                             // is what goes back to the peer.
                                                             mListener->Send(peer, mReceived.emplace_back(data));
                                                             if (data == "bye") mListener->Close(peer);
                                                         },
                                                         [this](Listener::Peer) { ++mGone; }}};
};

TEST_F(Loopback, HttpCarriesMethodBodyAndHeadersAtTimeScaleZero) {
    Time::SetScale(0);
    // The explicit length keeps the zero byte; without it the string would end after "a".
    const std::string body("a\0b", 3);
    // The line break inside the header value is dropped, so "1\r\nY: 2" arrives as "1Y: 2" and
    // starts no second header.
    EXPECT_EQ(Fetch(mDriver, {"http" + mAddress, "Post", {{"X", "1\r\nY: 2"}}, body}).Body, "POST " + body + "1Y: 2");
    EXPECT_EQ(Fetch(mDriver, {"http" + mAddress, "Get"}).Body, "GET ");
}

TEST_F(Loopback, HttpTellsItsFailuresApart) {
    EXPECT_EQ(Fetch(mDriver, {"http" + mAddress + "/missing"}).Result, Outcome::ProtocolError);
    // The echo of a GET without a body is "GET ", four bytes against a limit of three.
    EXPECT_EQ(Fetch(mDriver, {.Url = "http" + mAddress, .SizeLimit = 3}).Result, Outcome::DataProcessingError);
    // One byte over 64 KiB. Echo answers only OK or NOT_FOUND, so the 413 comes from the listener
    // itself.
    const HttpResponse tooLarge = Fetch(mDriver, {"http" + mAddress, "POST", {}, std::string((64 << 10) + 1, 'x')});
    EXPECT_EQ(tooLarge.Result, Outcome::ProtocolError);
    EXPECT_EQ(tooLarge.Status, 413);
    for (const char* url : {"file:///etc/passwd", ""}) {
        EXPECT_EQ(Fetch(mDriver, {url}).Result, Outcome::ConnectionError) << url;
    }
    // The system still completes the connection for a listening port that nobody polls, so it is
    // the timeout that ends this request.
    mPoller.Poll = [] {};
    EXPECT_EQ(Fetch(mDriver, {.Url = "http" + mAddress, .Timeout = 0.01f}).Result, Outcome::ConnectionError);
}

TEST_F(Loopback, HttpDropsACancelledRequestEvenFromInsideAnotherAnswer) {
    Http& http = Http::Instance();
    int answers = 0;
    std::array<Http::RequestId, 2> ids;
    for (auto& id : ids) {
        id = http.Send({"ftp://127.0.0.1"}, [&](const HttpResponse&) {
            ++answers;
            // Whichever request fails first cancels both, its own id included, so the count stays
            // at one. Both ids are filled by then, because answers come with the frames pumped
            // below.
            for (auto other : ids) http.Cancel(other);
        });
    }
    Pump(mDriver, [&] { return !http.IsBusy(); });
    EXPECT_EQ(answers, 1);
}

TEST_F(Loopback, WebSocketRaisesAnErrorForEveryEndThatItDidNotAskFor) {
    const auto socket = Connect("ws" + mAddress);
    EventsUntil("open");
    socket->Send("one");
    socket->Send("bye");
    EXPECT_THAT(EventsUntil("close"), ElementsAre("one", "bye", "error", "close"));

    socket->Connect();
    EventsUntil("open");
    mListener->CutAll();
    EXPECT_THAT(EventsUntil("close"), ElementsAre("error", "close"));

    // Poll dereferences mListener, so it has to be replaced before the reset, or the next frame
    // would use an empty optional.
    mPoller.Poll = [] {};
    mListener.reset();
    for (const std::string& url : {"ws" + mAddress, "wss" + mAddress, "http" + mAddress, std::string("ws://")}) {
        const auto failing = Connect(url);
        EXPECT_THAT(EventsUntil("close"), ElementsAre("error", "close")) << url;
    }
}

TEST_F(Loopback, WebSocketClosesAfterWhatWasSentAndMayBeDroppedByItsOwnHandler) {
    auto socket = Connect("ws" + mAddress);
    // Closed before it opened, the socket raises neither "open" nor "error".
    socket->Close();
    EXPECT_THAT(EventsUntil("close"), ElementsAre("close"));

    socket->Connect();
    EventsUntil("open");
    socket->Send("one");
    socket->Send("two");
    socket->Close();
    // The echoes of both messages are not raised once Close was called, though mReceived shows
    // that the server got them.
    EXPECT_THAT(EventsUntil("close"), ElementsAre("close"));
    EXPECT_THAT(mReceived, ElementsAre("one", "two"));

    // Destroys the socket while its own OnOpen is running. This handler replaces the one that
    // records "open", so the list must stay empty, without even a "close".
    socket->OnOpen = [&] { socket.reset(); };
    socket->Connect();
    Pump(mDriver, [&] { return mGone == 2; });
    EXPECT_THAT(mEvents, IsEmpty());
}

}  // namespace
}  // namespace threefold::standin
