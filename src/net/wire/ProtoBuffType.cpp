#include "net/wire/ProtoBuffType.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "net/wire/MsgID.h"
#include "schema/game.pb.h"
#include "schema/rep.pb.h"

namespace threefold {
namespace {

CmdData SplitId(uint32_t cmd) {
    return {cmd & ProtoBuffType::LOW_MASK, (cmd & ProtoBuffType::HIGH_MASK) >> 16, cmd};
}

}  // namespace

std::span<const ProtoBuffType::Entry> ProtoBuffType::All() {
#define ENTRY(package, Name, module, sub) {MsgID::Name, &package::Name::default_instance()},
    static const Entry ENTRIES[] = {FOR_EACH_MESSAGE(ENTRY)};
#undef ENTRY
    return ENTRIES;
}

CmdData ProtoBuffType::GetCmdData(uint32_t cmd) {
    const auto entry = std::ranges::find(All(), cmd, &Entry::Cmd);
    if (entry == All().end()) {
        Log::Error("消息未存在，是否生成消息数据，协议号[{0}]", cmd);
        return {};
    }
    CmdData packet = SplitId(cmd);
    packet.Message.reset(entry->Prototype->New());
    return packet;
}

CmdData ProtoBuffType::GetCmdData(const ProtoMessage& message) {
    const auto entry = std::ranges::find(All(), message.GetDescriptor(),
                                         [](const Entry& candidate) { return candidate.Prototype->GetDescriptor(); });
    if (entry == All().end()) {
        Log::Error("消息未存在，是否生成消息数据");
        return {};
    }
    return SplitId(entry->Cmd);
}

CmdData ProtoBuffType::Pack(const ProtoMessage& message) {
    CmdData packet = GetCmdData(message);
    packet.Message.reset(message.New());
    packet.Message->CopyFrom(message);
    return packet;
}

}  // namespace threefold
