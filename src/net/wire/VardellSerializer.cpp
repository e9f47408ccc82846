/*
 * Encode lays a packet out as one frame and Decode takes it apart, both using a length field that
 * leaves out its own two bytes. On a stream the caller asks HasFrame first and then calls Decode,
 * which moves the buffer past what it read or rejected. ToFrame and FromFrame wrap the same pair
 * for single whole frames.
 */
#include "net/wire/VardellSerializer.h"

#include <google/protobuf/message.h>

#include <numeric>

#include "engine/core/Log.h"
#include "net/wire/ProtoBuffType.h"

namespace threefold {
namespace {

constexpr int LENGTH_SIZE = 2;
constexpr int HEADER_SIZE = 8;
constexpr int FLAGGED_HEADER_SIZE = 12;

uint8_t Sum(std::span<const uint8_t> bytes) {
    return static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0));
}

// What the length field claims for the whole frame; a field that is itself cut short asks for its own bytes.
int ClaimedSize(std::span<const uint8_t> bytes) {
    // With the bytes 0B 00 the frame claims 2 + 11 = 13 bytes. A count above 32767 turns negative,
    // which Decode rejects as shorter than a header.
    return LENGTH_SIZE + (bytes.size() < LENGTH_SIZE ? 0 : static_cast<int16_t>(bytes[0] | bytes[1] << 8));
}

CmdData WrongLength(int frameSize) {
    Log::Error("数据长度错误!dataLength = {0}", frameSize);
    return {};
}

}  // namespace

bool VardellSerializer::Encode(const CmdData& inPacket, ByteArray& outData) {
    const size_t bodySize = inPacket.Message->ByteSizeLong();
    if (bodySize > MAX_BODY_SIZE) {
        Log::Error("{0} is too long to send: {1} bytes", inPacket.Message->GetTypeName(), bodySize);
        return false;
    }
    std::vector<uint8_t> body(bodySize);
    // Relies on the sizes that ByteSizeLong cached above, so the message must not change in
    // between.
    inPacket.Message->SerializeWithCachedSizesToArray(body.data());

    const int length = HEADER_SIZE - LENGTH_SIZE + static_cast<int>(bodySize);
    outData.WriteInt16(length);
    const int checkPosition = outData.Position();
    outData.WriteInt8(0);
    outData.WriteInt8(0);
    outData.WriteUInt32(inPacket.ProtoCmd);
    outData.CopyBytesFrom(body);

    const auto checked = outData.Bytes().subspan(checkPosition, length);
    // The check byte is still 0 while it is summed, so the negation brings the total to 0 modulo
    // 256: a sum of 42 stores 214.
    checked.front() = static_cast<uint8_t>(-Sum(checked));
    return true;
}

CmdData VardellSerializer::Decode(ByteArray& inData) {
    const auto unread = inData.Unread();
    if (unread.empty()) return {};

    const int start = inData.Position();
    const int frameSize = ClaimedSize(unread);
    if (frameSize < HEADER_SIZE || frameSize > inData.ByteAvailable()) {
        // Without a sound length there is no telling where the next frame starts.
        inData.SetPosition(inData.Length());
        return WrongLength(frameSize);
    }
    inData.ReadInt16();
    inData.ReadUInt8();
    const int headerSize = inData.ReadUInt8() == 0 ? HEADER_SIZE : FLAGGED_HEADER_SIZE;
    const uint32_t cmd = inData.ReadUInt32();
    // Moved before the checks below, so that a bad checksum or body costs this frame alone.
    inData.SetPosition(start + frameSize);

    const auto frame = unread.first(frameSize);
    if (const int residue = Sum(frame.subspan(LENGTH_SIZE))) {
        Log::Error("数据校验不正确 cmd:{0}, checkCode:{1}", cmd, residue);
        return {};
    }
    // A flagged frame of 8 to 11 bytes passes the first length test but would give a negative body
    // size below.
    if (frameSize < headerSize) return WrongLength(frameSize);

    CmdData packet = ProtoBuffType::GetCmdData(cmd);
    if (packet.Message && !packet.Message->ParseFromArray(frame.data() + headerSize, frameSize - headerSize)) {
        Log::Error("The body of a {0} does not parse", packet.Message->GetTypeName());
        return {};
    }
    return packet;
}

bool VardellSerializer::HasFrame(const ByteArray& inData) const {
    // No bytes or a single one claim 2, so the answer is false until more arrive. A claim too
    // small for a header gives true and is left for Decode to discard.
    return ClaimedSize(inData.Unread()) <= inData.ByteAvailable();
}

std::vector<uint8_t> VardellSerializer::ToFrame(const CmdData& packet) {
    ByteArray buffer = Pool_ByteArray::Get();
    VardellSerializer().Encode(packet, buffer);
    const auto frame = buffer.Bytes().first(buffer.Length());
    return {frame.begin(), frame.end()};
}

CmdData VardellSerializer::FromFrame(std::span<const uint8_t> frame) {
    ByteArray buffer(std::vector(frame.begin(), frame.end()));
    return VardellSerializer().Decode(buffer);
}

}  // namespace threefold
