#pragma once

#include <cstdint>
#include <memory>

namespace google::protobuf {
class Message;
}

namespace threefold {

using ProtoMessage = google::protobuf::Message;
using MessagePtr = std::shared_ptr<const ProtoMessage>;

// A message with its command id. The empty packet has neither.
struct CmdData {
    uint32_t ProtoMainId = 0;
    uint32_t ProtoSubId = 0;
    uint32_t ProtoCmd = 0;
    std::shared_ptr<ProtoMessage> Message{};

    bool IsKeepAlive() const { return ProtoMainId == 0; }
};

}  // namespace threefold
