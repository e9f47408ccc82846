#include "net/transport/tcp/TcpConnectionCustomThread.h"

#include <atomic>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Format.h"
#include "net/wire/VardellSerializer.h"

namespace threefold {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using ErrorCode = boost::system::error_code;

// O_ goes out to the socket thread, I_ comes in from it.
enum class NetActType {
    O_SendData,
    O_Disconnect,
    I_ConnectSucc,
    I_ConnectFail,
    I_ConnectErr,
    I_ReceivedData,
    I_Disconnect,
    I_CreateErr,
    I_EncodeErr,
    I_DecodeErr,
    I_SendErr,
    I_ReceiveErr,
    Unknow
};
using enum NetActType;

struct NetAct {
    NetActType type = Unknow;
    CmdData packet{};
    std::string errExp{};
};

class NetActQueue {
public:
    void Push(NetAct act) {
        const std::scoped_lock lock(mMutex);
        mActs.push_back(std::move(act));
    }

    std::optional<NetAct> Pop() {
        const std::scoped_lock lock(mMutex);
        if (mActs.empty()) return std::nullopt;
        std::optional act = std::move(mActs.front());
        mActs.pop_front();
        return act;
    }

private:
    std::mutex mMutex;
    std::deque<NetAct> mActs;
};

}  // namespace

// Never blocks for longer than one pass, so that destroying it does not stall the frame.
class TcpConnectionCustomThread::SocketThread {
public:
    NetActQueue _iQueue;
    NetActQueue _oQueue;
    std::atomic<bool> IsConnected = false;

    SocketThread(const std::string& ipAddress, int port)
        : mThread([=, this](std::stop_token stop) { Run(stop, ipAddress, port); }) {}

private:
    static constexpr std::chrono::milliseconds _sleepMillis{16};
    static constexpr int BUFFER_SIZE = 0xFFFF0;

    void Run(const std::stop_token& stop, const std::string& ipAddress, int port) {
        if (!Open(stop, ipAddress, port)) return;
        IsConnected = true;
        _iQueue.Push({I_ConnectSucc});
        _serializer.Reset();
        while (!stop.stop_requested() && SendQueued() && ReceiveAvailable()) std::this_thread::sleep_for(_sleepMillis);

        ErrorCode ignored;
        _tcp.shutdown(tcp::socket::shutdown_both, ignored);
        _tcp.close(ignored);
        IsConnected = false;
        _iQueue.Push({I_Disconnect});
    }

    bool Open(const std::stop_token& stop, const std::string& ipAddress, int port) {
        ErrorCode error;
        const tcp::endpoint endpoint(asio::ip::make_address(ipAddress, error), static_cast<uint16_t>(port));
        if (!error) _tcp.open(endpoint.protocol(), error);
        if (!error) _tcp.non_blocking(true, error);
        if (error) return Fail(I_CreateErr, error.message());

        _tcp.async_connect(endpoint, [&error](const ErrorCode& result) { error = result; });
        while (mContext.run_for(_sleepMillis) == 0) {
            if (stop.stop_requested()) return false;
        }
        return !error || Fail(I_ConnectErr, error.message());
    }

    bool SendQueued() {
        bool isClosing = false;
        while (!isClosing) {
            const auto act = _oQueue.Pop();
            if (!act) break;
            isClosing = act->type == O_Disconnect;
            if (!isClosing && !_serializer.Encode(act->packet, mUnsent)) return Fail(I_EncodeErr, "cannot encode");
        }

        // What the socket does not take now waits for the next pass.
        ErrorCode error;
        const size_t sent = _tcp.write_some(asio::buffer(mUnsent.Bytes().data(), mUnsent.Length()), error);
        if (error && error != asio::error::would_block) return Fail(I_SendErr, error.message());
        mUnsent.SetPosition(static_cast<int>(sent));
        mUnsent.TruncateBefore();
        mUnsent.SetPosition(mUnsent.Length());
        return !isClosing;
    }

    bool ReceiveAvailable() {
        _byteBuffer.TruncateBefore();
        const auto free = _byteBuffer.Bytes().subspan(_byteBuffer.Length());
        ErrorCode error;
        const size_t count = _tcp.read_some(asio::buffer(free.data(), free.size()), error);
        if (error == asio::error::would_block) return true;
        if (error == asio::error::eof) return false;
        if (error) return Fail(I_ReceiveErr, Format("socket receive fail => receive data length is {0}!", count));

        _byteBuffer.SetLength(_byteBuffer.Length() + static_cast<int>(count));
        while (_serializer.HasFrame(_byteBuffer)) {
            NetAct act;
            act.packet = _serializer.Decode(_byteBuffer);
            act.type = act.packet.Message ? I_ReceivedData : I_DecodeErr;
            if (act.type == I_DecodeErr) act.errExp = "cannot decode";
            _iQueue.Push(std::move(act));
        }
        return true;
    }

    bool Fail(NetActType type, std::string reason) {
        _iQueue.Push({type, {}, std::move(reason)});
        return false;
    }

    asio::io_context mContext;
    tcp::socket _tcp{mContext};
    VardellSerializer _serializer;
    ByteArray _byteBuffer{BUFFER_SIZE};
    ByteArray mUnsent = Pool_ByteArray::Get();
    std::jthread mThread;  // last, so that it starts after the rest exists and is joined before the rest goes
};

std::vector<std::string> TcpConnectionCustomThread::Resolve(const std::string& host) {
    asio::io_context context;
    std::vector<std::string> addresses;
    for (const auto& entry : tcp::resolver(context).resolve(host, "")) {
        addresses.push_back(entry.endpoint().address().to_string());
    }
    return addresses;
}

TcpConnectionCustomThread::TcpConnectionCustomThread() = default;
TcpConnectionCustomThread::~TcpConnectionCustomThread() = default;

bool TcpConnectionCustomThread::IsConnected() const {
    return _sockThread && _sockThread->IsConnected;
}

void TcpConnectionCustomThread::Update() {
    // A handler may replace the thread or shut it down.
    while (auto act = _sockThread ? _sockThread->_iQueue.Pop() : std::nullopt) {
        switch (act->type) {
            case I_ConnectSucc:
                OnConnectSucc();
                break;
            case I_ReceivedData:
                OnReceived(act->packet);
                break;
            case I_Disconnect:
                Shutdown();
                OnDisconnect();
                break;
            case I_ConnectFail:
            case I_ConnectErr:
                OnConnectFail(act->errExp);
                break;
            case I_CreateErr:
                OnError(ErrType::Create, act->errExp);
                break;
            case I_EncodeErr:
                OnError(ErrType::Encode, act->errExp);
                break;
            case I_DecodeErr:
                OnError(ErrType::Decode, act->errExp);
                break;
            case I_SendErr:
                OnError(ErrType::Send, act->errExp);
                break;
            case I_ReceiveErr:
                OnError(ErrType::Receive, act->errExp);
                break;
            default:
                break;
        }
    }
}

void TcpConnectionCustomThread::Connect(const std::string& ipAddress, int port) {
    Shutdown();
    _sockThread = std::make_unique<SocketThread>(ipAddress, port);
}

void TcpConnectionCustomThread::Disconnect() {
    if (_sockThread) _sockThread->_oQueue.Push({O_Disconnect});
}

void TcpConnectionCustomThread::Send(CmdData packet) {
    if (_sockThread) _sockThread->_oQueue.Push({O_SendData, std::move(packet)});
}

void TcpConnectionCustomThread::Shutdown() {
    _sockThread.reset();
}

}  // namespace threefold
