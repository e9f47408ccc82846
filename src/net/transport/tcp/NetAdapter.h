/*
 * Presents a host name and a port as one connection with events, on top of a connection that takes
 * only IP addresses. Derived classes receive packets by overriding OnReciveDataComplete and can
 * wrap Connect, Reconnect and Disconnect with rules of their own. The last host and port are kept,
 * so that Reconnect needs no arguments.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/transport/tcp/AbstractConnection.h"

namespace threefold {

// Connects to a host by name, trying each of its addresses in turn.
class NetAdapter : public Object {
public:
    // The values from CreateSocketFail to ReceiveDataError must keep the order of
    // AbstractConnection::ErrType, because OnConnectionError converts by offset.
    enum class ErrType {
        HostResolvedFail,
        CreateSocketFail,
        EncodeDataError,
        DecodeDataError,
        SendDataError,
        ReceiveDataError,
        HandleDataError,
        HasNotDataHandler
    };

    NetEvent<> OnConnectSucc;
    NetEvent<const std::string&> OnConnectFail;
    NetEvent<> OnDisconnect;
    NetEvent<ErrType, const std::string&> OnError;

    NetAdapter();

    const std::string& Name() const { return _name; }
    bool IsConnected() const { return _connection->IsConnected(); }
    // Whether the last Connect was given a host and a port to try.
    bool HasAddress() const { return !_address.empty() && _port > 0; }
    void Update() { _connection->Update(); }
    void Request(CmdData packet);

    virtual void Connect(const std::string& address, int port);
    virtual void Reconnect();
    virtual void Disconnect() { _connection->Disconnect(); }

protected:
    // Runs inside Update. A std::exception thrown here is reported as HandleDataError.
    virtual void OnReciveDataComplete(const CmdData&) {}

private:
    void OnAddressFailed(const std::string& reason);
    void OnConnectionError(AbstractConnection::ErrType type, const std::string& reason);
    void OnReceived(const CmdData& packet);

    std::string _name = "Default";
    std::string _address;
    int _port = 0;
    std::vector<std::string> addresses;
    // Index of the address being tried; it equals the size of the list once all have failed.
    size_t connectingAddrIndex = 0;
    uint32_t _flowId = 0;
    std::unique_ptr<AbstractConnection> _connection;
};

}  // namespace threefold
