/*
 * Joins each cipher or digest with a text encoding, so that binary results can travel as hex or
 * Base64. The keys are read from the settings singletons at every call. Decryption undoes the two
 * steps in reverse order and gives nullopt when the text cannot be decoded.
 */
#include "net/transport/api/APIEncrypt.h"

#include <iconv.h>

#include <stdexcept>

#include "engine/crypto/Crypto.h"
#include "net/transport/NetworkSettings.h"
#include "sdk/core/SDKSettings.h"

namespace threefold {

std::string APIEncrypt::XXTEAEncrypt(std::string_view text) {
    return crypto::ToHex(crypto::XxteaEncrypt(text, SDKSettings::Instance().CipherKey));
}

std::optional<std::string> APIEncrypt::XXTEADecrypt(std::string_view hex) {
    const auto cipher = crypto::FromHex(hex);
    return cipher ? crypto::XxteaDecrypt(*cipher, SDKSettings::Instance().CipherKey) : std::nullopt;
}

std::optional<std::string> APIEncrypt::AESEncrypt(std::string_view plainText) {
    if (plainText.empty()) throw std::invalid_argument("plainText");
    const auto& settings = NetworkSettings::Instance();
    const auto cipher = crypto::AesEncrypt(plainText, settings.AESKey, settings.AESIV);
    return cipher ? std::optional(crypto::ToBase64(*cipher)) : std::nullopt;
}

std::optional<std::string> APIEncrypt::AESDecrypt(std::string_view base64) {
    const auto& settings = NetworkSettings::Instance();
    const auto cipher = crypto::FromBase64(base64);
    return cipher ? crypto::AesDecrypt(*cipher, settings.AESKey, settings.AESIV) : std::nullopt;
}

std::string APIEncrypt::GetMD5(std::string text, const std::string& charset) {
    // iconv_open takes the target first, so this converts from UTF-8 to the given character set.
    const iconv_t converter = iconv_open(charset.c_str(), "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1)) throw std::invalid_argument("charset");

    // Four bytes for each character and for a byte-order mark suffice in any encoding.
    std::string encoded(4 * (text.size() + 1), '\0');
    char* in = text.data();
    char* out = encoded.data();
    size_t inLeft = text.size();
    size_t outLeft = encoded.size();
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    // iconv stops at a character that it cannot convert and leaves the unread bytes counted in
    // inLeft.
    if (inLeft > 0) throw std::invalid_argument("text");
    // iconv has moved `out` just past the last byte written, so the digest leaves out the unused
    // rest of the buffer.
    return crypto::Md5Hex({encoded.data(), out});
}

std::string APIEncrypt::BytesToHex(std::span<const uint8_t> bytes) {
    return crypto::ToHex(BytesToString(bytes));
}

std::vector<uint8_t> APIEncrypt::HexToBytes(std::string_view hex) {
    // Five digits give 5 / 2 * 2 = 4, so the fifth is cut off before decoding.
    return StringToBytes(crypto::FromHex(hex.substr(0, hex.size() / 2 * 2)).value_or(""));
}

}  // namespace threefold
