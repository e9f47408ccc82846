#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace threefold {

// The ciphers and encodings of the HTTP JSON API, under the keys of the settings.
class APIEncrypt {
public:
    // To and from lower-case hex.
    static std::string XXTEAEncrypt(std::string_view text);
    static std::optional<std::string> XXTEADecrypt(std::string_view hex);

    // To and from Base64. An empty text throws std::invalid_argument.
    static std::optional<std::string> AESEncrypt(std::string_view plainText);
    static std::optional<std::string> AESDecrypt(std::string_view base64);

    // Throws std::invalid_argument when the character set is unknown or cannot hold the text.
    static std::string GetMD5(std::string text, const std::string& charset);

    static std::string BytesToHex(std::span<const uint8_t> bytes);
    // An odd last digit is left out.
    static std::vector<uint8_t> HexToBytes(std::string_view hex);
    static std::string BytesToString(std::span<const uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }
    static std::vector<uint8_t> StringToBytes(std::string_view text) { return {text.begin(), text.end()}; }
};

}  // namespace threefold
