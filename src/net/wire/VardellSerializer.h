#pragma once

#include "net/wire/ByteArray.h"
#include "net/wire/CmdData.h"

namespace threefold {

// Turns packets into frames and back.
class ISerializer {
public:
    virtual ~ISerializer() = default;

    virtual bool Already() const = 0;
    virtual void Reset() = 0;

    // Writes one frame at the position. A packet that no frame can hold is logged, writes nothing and gives false.
    virtual bool Encode(const CmdData& inPacket, ByteArray& outData) = 0;

    // Reads one frame at the position. A faulty frame is logged and gives the empty packet.
    virtual CmdData Decode(ByteArray& inData) = 0;

    // Whether Decode has something to work on; a stream delivers frames in pieces.
    virtual bool HasFrame(const ByteArray& inData) const = 0;
};

// The game's frame, little-endian: the 16-bit count of the bytes after it, a check byte that brings their sum to 0, a
// flag, the 32-bit command id, four unused bytes when the flag is set, and the protobuf body.
class VardellSerializer final : public ISerializer {
public:
    static constexpr int MAX_BODY_SIZE = 32761;

    bool Already() const override { return true; }
    void Reset() override {}
    bool Encode(const CmdData& inPacket, ByteArray& outData) override;
    CmdData Decode(ByteArray& inData) override;
    bool HasFrame(const ByteArray& inData) const override;

    // For transports that carry exactly one frame at a time. ToFrame gives no bytes when Encode fails.
    static std::vector<uint8_t> ToFrame(const CmdData& packet);
    static CmdData FromFrame(std::span<const uint8_t> frame);
};

}  // namespace threefold
