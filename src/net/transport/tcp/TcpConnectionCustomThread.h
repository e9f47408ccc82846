#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/transport/tcp/AbstractConnection.h"

namespace threefold {

// A TCP connection whose socket lives on a thread of its own, with one queue in each direction.
class TcpConnectionCustomThread final : public AbstractConnection {
public:
    // The IP addresses of a host. Throws when it has none.
    static std::vector<std::string> Resolve(const std::string& host);

    TcpConnectionCustomThread();
    ~TcpConnectionCustomThread() override;

    bool IsConnected() const override;
    void Update() override;
    void Connect(const std::string& ipAddress, int port) override;
    void Disconnect() override;
    void Send(CmdData packet) override;
    void Shutdown() override;

private:
    class SocketThread;

    std::unique_ptr<SocketThread> _sockThread;
};

}  // namespace threefold
