#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Encodings, digests and ciphers. Bytes travel as strings, and malformed input gives nothing.
namespace threefold::crypto {

// Lower case.
std::string ToHex(std::string_view bytes);
// Either case; an odd length is read as if it had a leading zero.
std::optional<std::string> FromHex(std::string_view text);

std::string ToBase64(std::string_view bytes);
// White space is skipped and the padding is optional.
std::optional<std::string> FromBase64(std::string_view text);

// 32 lower-case hex digits.
std::string Md5Hex(std::string_view bytes);
// HMAC-SHA-256, as 64 lower-case hex digits.
std::string HmacSha256Hex(std::string_view key, std::string_view bytes);

// XXTEA over little-endian words, the last of which holds the plain length. The key is cut or zero-filled to 16
// bytes, and empty data stays empty.
std::string XxteaEncrypt(std::string_view plain, std::string_view key);
std::optional<std::string> XxteaDecrypt(std::string_view cipher, std::string_view key);

// AES-128-CBC with PKCS#7 padding. The key and the initialisation vector must be 16 bytes each.
std::optional<std::string> AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

inline constexpr std::size_t SEAL_KEY_SIZE = 32;
// AES-256-GCM under a fresh nonce. Unsealing fails when the key is wrong or a byte was changed.
std::optional<std::string> Seal(std::string_view plain, std::string_view key);
std::optional<std::string> Unseal(std::string_view sealed, std::string_view key);

// From the system's secure source, not from the game's generator.
std::string RandomBytes(std::size_t count);

}  // namespace threefold::crypto
