/*
 * Resolves a host name and hands its addresses one by one to a single TCP connection, whose events
 * it passes on as its own. A failed address leads to the next, and OnConnectFail is raised only
 * after the last. The connection raises its events inside Update, so the owner must keep calling
 * Update for an attempt to have an outcome.
 */
#include "net/transport/tcp/NetAdapter.h"

#include "engine/core/Log.h"
#include "net/transport/tcp/TcpConnectionCustomThread.h"

namespace threefold {

NetAdapter::NetAdapter() : _connection(std::make_unique<TcpConnectionCustomThread>()) {
    _connection->OnConnectSucc += {this, [this] { OnConnectSucc(); }};
    _connection->OnDisconnect += {this, [this] { OnDisconnect(); }};
    _connection->OnConnectFail += {this, &NetAdapter::OnAddressFailed};
    _connection->OnError += {this, &NetAdapter::OnConnectionError};
    _connection->OnReceived += {this, &NetAdapter::OnReceived};
}

void NetAdapter::Request(CmdData packet) {
    ++_flowId;
    _connection->Send(std::move(packet));
}

void NetAdapter::Connect(const std::string& address, int port) {
    Log::Info("Connect , address = {0}, port = {1}", address, port);
    _address = address;
    _port = port;
    if (address.empty() || port <= 0) {
        return OnError(ErrType::HostResolvedFail, "address is not null or empty, or port less 0!");
    }
    try {
        addresses = TcpConnectionCustomThread::Resolve(address);
    } catch (const std::exception& fault) {
        return OnError(ErrType::HostResolvedFail, fault.what());
    }
    connectingAddrIndex = 0;
    _connection->Connect(addresses.at(0), port);
}

void NetAdapter::Reconnect() {
    // Shutdown raises no further events, so the old connection's end is not mistaken for a loss of
    // the new one.
    _connection->Shutdown();
    Connect(_address, _port);
}

void NetAdapter::OnAddressFailed(const std::string& reason) {
    // With two addresses, the first failure moves the index to 1 and tries the second; the next
    // moves it to 2 and reports the failure.
    if (++connectingAddrIndex >= addresses.size()) return OnConnectFail(reason);
    _connection->Connect(addresses[connectingAddrIndex], _port);
}

// Converts by offset: Encode is 1 and CreateSocketFail is 1, so the sum 2 is EncodeDataError.
void NetAdapter::OnConnectionError(AbstractConnection::ErrType type, const std::string& reason) {
    // The connection's errors are listed here in the same order.
    OnError(static_cast<ErrType>(static_cast<int>(ErrType::CreateSocketFail) + static_cast<int>(type)), reason);
}

void NetAdapter::OnReceived(const CmdData& packet) {
    try {
        // An exception from the handler becomes an error event instead of leaving through Update.
        OnReciveDataComplete(packet);
    } catch (const std::exception& fault) {
        OnError(ErrType::HandleDataError, fault.what());
    }
}

}  // namespace threefold
