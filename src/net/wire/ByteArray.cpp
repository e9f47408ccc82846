#include "net/wire/ByteArray.h"

#include <fmt/core.h>

#include <algorithm>
#include <bit>
#include <limits>
#include <stdexcept>

namespace threefold {
namespace {

bool Fits(std::span<const uint8_t> bytes, int length, int position) {
    return length >= 0 && position >= 0 && static_cast<size_t>(length) + position <= bytes.size();
}

}  // namespace

ByteArray::ByteArray(int capacity) : _bytes(capacity) {}

ByteArray::ByteArray(std::vector<uint8_t> bytes) : _bytes(std::move(bytes)), _length(Capacity()) {}

void ByteArray::SetLength(int length) {
    if (length < 0) throw std::invalid_argument("error");
    if (length > Capacity()) Grow(length - Capacity());
    _length = length;
    _pos = std::min(_pos, length);
}

void ByteArray::SetPosition(int position) {
    if (position < 0 || position > _length) throw std::out_of_range("error in Position => value out of range");
    _pos = position;
}

void ByteArray::SetGrowthFactor(float factor) {
    if (factor < 0) throw std::invalid_argument("error");
    _growthFactor = factor;
}

void ByteArray::Grow(int atLeast) {
    _bytes.resize(Capacity() + std::max(atLeast, static_cast<int>(_growthFactor * Capacity())));
}

void ByteArray::TruncateBefore() {
    std::shift_left(_bytes.begin(), _bytes.begin() + _length, _pos);
    _length -= _pos;
    _pos = 0;
}

float ByteArray::ReadFloat() {
    return std::bit_cast<float>(ReadUInt32());
}

double ByteArray::ReadDouble() {
    return std::bit_cast<double>(ReadUInt64());
}

std::string ByteArray::ReadUTF8() {
    const auto bytes = AdvanceReading(ReadUInt16(), "ReadUTF8");
    return {bytes.begin(), bytes.end()};
}

void ByteArray::WriteFloat(float value) {
    WriteUInt32(std::bit_cast<uint32_t>(value));
}

void ByteArray::WriteDouble(double value) {
    WriteUInt64(std::bit_cast<uint64_t>(value));
}

void ByteArray::WriteUTF8(std::string_view text) {
    if (text.size() > std::numeric_limits<uint16_t>::max()) {
        throw std::length_error("error in WriteUTF8 => text is too long");
    }
    const int size = static_cast<int>(text.size());
    WriteInt16(size);
    std::ranges::copy(text, AdvanceWriting(size).begin());
}

void ByteArray::CopyBytesFrom(std::span<const uint8_t> src) {
    std::ranges::copy(src, AdvanceWriting(static_cast<int>(src.size())).begin());
}

void ByteArray::CopyBytesFrom(std::span<const uint8_t> src, int len, int srcPos) {
    if (!Fits(src, len, srcPos)) {
        throw std::invalid_argument(
            fmt::format("error in CopyBytesFrom => src = {0}, len = {1}, srcPos = {2}", src.size(), len, srcPos));
    }
    CopyBytesFrom(src.subspan(srcPos, len));
}

void ByteArray::CopyBytesTo(std::span<uint8_t> des, int len, int desPos) {
    if (!Fits(des, len, desPos)) {
        throw std::invalid_argument(
            fmt::format("error in CopyBytesTo => des = {0}, len = {1}, desPos = {2}", des.size(), len, desPos));
    }
    std::ranges::copy(AdvanceReading(len, "CopyBytesTo"), des.begin() + desPos);
}

void ByteArray::CopyFrom(ByteArray& src, int len) {
    if (len < 0 || &src == this) {
        throw std::invalid_argument(fmt::format("error in CopyFrom => src = {0}, len = {1}", src.Length(), len));
    }
    CopyBytesFrom(src.AdvanceReading(len, "CopyFrom"));
}

uint64_t ByteArray::ReadBits(int size) {
    const auto bytes = AdvanceReading(size, "Read");
    uint64_t bits = 0;
    for (int i = 0; i < size; ++i) bits |= uint64_t{bytes[i]} << 8 * i;
    return bits;
}

void ByteArray::WriteBits(uint64_t bits, int size) {
    for (uint8_t& byte : AdvanceWriting(size)) {
        byte = static_cast<uint8_t>(bits);
        bits >>= 8;
    }
}

std::span<const uint8_t> ByteArray::AdvanceReading(int size, std::string_view operation) {
    if (size > ByteAvailable()) {
        throw std::out_of_range(fmt::format("error in {0} => length is greater than available length", operation));
    }
    _pos += size;
    return Bytes().subspan(_pos - size, size);
}

std::span<uint8_t> ByteArray::AdvanceWriting(int size) {
    SetLength(std::max(_length, _pos + size));
    _pos += size;
    return Bytes().subspan(_pos - size, size);
}

}  // namespace threefold
