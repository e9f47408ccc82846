#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace threefold {

// A growable little-endian buffer with one position for reading and writing. Misuse, such as reading past the valid
// bytes, throws a std::logic_error.
class ByteArray {
public:
    static constexpr int DEFAULT_CAPACITY = 32;
    static constexpr float DEFAULT_GROWTH_FACTOR = 0.75f;

    explicit ByteArray(int capacity = DEFAULT_CAPACITY);
    explicit ByteArray(std::vector<uint8_t> bytes);

    int Length() const { return _length; }
    void SetLength(int length);
    int Position() const { return _pos; }
    void SetPosition(int position);
    int ByteAvailable() const { return _length - _pos; }
    int Capacity() const { return static_cast<int>(_bytes.size()); }
    float GrowthFactor() const { return _growthFactor; }
    void SetGrowthFactor(float factor);

    // The whole backing array, of which the first Length() bytes are valid.
    std::span<uint8_t> Bytes() { return _bytes; }
    std::span<const uint8_t> Unread() const { return std::span(_bytes).subspan(_pos, ByteAvailable()); }

    void Grow(int atLeast = 0);
    void Clear() { _length = _pos = 0; }
    void TruncateBefore();
    ByteArray Clone() const { return *this; }

    bool ReadBoolean() { return Read<uint8_t>() != 0; }
    int8_t ReadInt8() { return Read<int8_t>(); }
    uint8_t ReadUInt8() { return Read<uint8_t>(); }
    int16_t ReadInt16() { return Read<int16_t>(); }
    uint16_t ReadUInt16() { return Read<uint16_t>(); }
    int32_t ReadInt32() { return Read<int32_t>(); }
    uint32_t ReadUInt32() { return Read<uint32_t>(); }
    int64_t ReadInt64() { return Read<int64_t>(); }
    uint64_t ReadUInt64() { return Read<uint64_t>(); }
    float ReadFloat();
    double ReadDouble();
    std::string ReadUTF8();

    void WriteBoolean(bool value) { WriteBits(value, 1); }
    void WriteInt8(int value) { WriteBits(value, 1); }
    void WriteInt16(int value) { WriteBits(value, 2); }
    void WriteInt32(int32_t value) { WriteBits(value, 4); }
    void WriteUInt32(uint32_t value) { WriteBits(value, 4); }
    void WriteInt64(int64_t value) { WriteBits(value, 8); }
    void WriteUInt64(uint64_t value) { WriteBits(value, 8); }
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteUTF8(std::string_view text);

    void CopyBytesFrom(std::span<const uint8_t> src);
    void CopyBytesFrom(std::span<const uint8_t> src, int len, int srcPos);
    void CopyBytesTo(std::span<uint8_t> des) { CopyBytesTo(des, ByteAvailable(), 0); }
    void CopyBytesTo(std::span<uint8_t> des, int len, int desPos);
    void CopyFrom(ByteArray& src) { CopyFrom(src, src.ByteAvailable()); }
    void CopyFrom(ByteArray& src, int len);
    void CopyTo(ByteArray& des) { des.CopyFrom(*this); }
    void CopyTo(ByteArray& des, int len) { des.CopyFrom(*this, len); }

private:
    template <class T>
    T Read() {
        return static_cast<T>(ReadBits(sizeof(T)));
    }
    uint64_t ReadBits(int size);
    void WriteBits(uint64_t bits, int size);
    std::span<const uint8_t> AdvanceReading(int size, std::string_view operation);
    std::span<uint8_t> AdvanceWriting(int size);

    std::vector<uint8_t> _bytes;
    int _pos = 0;
    int _length = 0;
    float _growthFactor = DEFAULT_GROWTH_FACTOR;
};

// Hands out the send buffers. They are cheap enough that nothing is kept for reuse.
class Pool_ByteArray {
public:
    static constexpr int DefaultCapacty = 1024;

    static ByteArray Get() { return ByteArray(DefaultCapacty); }
    static void Put(const ByteArray&) {}
    static void Release() {}
};

}  // namespace threefold
