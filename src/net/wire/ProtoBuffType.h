#pragma once

#include <span>

#include "net/wire/CmdData.h"

namespace threefold {

// Maps command ids to message classes and back. It never changes, so any thread may ask it.
class ProtoBuffType {
public:
    static constexpr uint32_t LOW_MASK = 0x0000FFFF;
    static constexpr uint32_t HIGH_MASK = 0xFFFF0000;

    struct Entry {
        uint32_t Cmd;
        const ProtoMessage* Prototype;
    };

    static std::span<const Entry> All();

    // The ids with a new empty message. An unknown id is logged and gives the empty packet.
    static CmdData GetCmdData(uint32_t cmd);

    // The ids of the message's class, without a message. A class without an id is logged and gives the empty packet.
    static CmdData GetCmdData(const ProtoMessage& message);

    // The ids of the message's class with a copy of the message, ready to be encoded.
    static CmdData Pack(const ProtoMessage& message);
};

}  // namespace threefold
