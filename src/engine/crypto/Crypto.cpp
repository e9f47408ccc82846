/*
 * Turns byte strings into text forms, digests and encrypted forms, and back. The AES calls all
 * pass through RunCipher, which checks sizes and drives OpenSSL, while XXTEA is computed here on
 * vectors of 32-bit words. Seal and Unseal share one layout: nonce, then tag, then cipher text. No
 * state is kept between calls. Bad input comes back as an empty optional, but a failing random
 * source throws.
 */
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace threefold::crypto {
namespace {

using Words = std::vector<std::uint32_t>;

constexpr std::uint32_t XXTEA_DELTA = 0x9E3779B9;
constexpr std::size_t AES_BLOCK = 16, NONCE_SIZE = 12, TAG_SIZE = 16;

const unsigned char* In(std::string_view bytes) {
    return reinterpret_cast<const unsigned char*>(bytes.data());
}

// OpenSSL writes through this pointer without knowing the string's length, so callers size the
// string first.
unsigned char* Out(std::string& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

// Exactly `count` words: the bytes are cut or zero-filled.
Words ToWords(std::string_view bytes, std::size_t count) {
    // The words must start at zero, because the bytes are or-ed into them. "abcde" in two words
    // gives 0x64636261 and 0x00000065.
    Words words(count);
    for (std::size_t i = 0; i < std::min(bytes.size(), count * 4); ++i) {
        words[i / 4] |= std::uint32_t{In(bytes)[i]} << (i % 4 * 8);
    }
    return words;
}

// The inverse of ToWords. The count may stop inside the last word, which drops the zero filling,
// but must not exceed four times the number of words.
std::string ToBytes(const Words& words, std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<char>(words[i / 4] >> (i % 4 * 8));
    return bytes;
}

// Short blocks get more rounds: 2 words give 32, and more than 52 words give 6. The block must not
// be empty, and both callers pass at least two words.
std::uint32_t XxteaRounds(const Words& block) {
    return 6 + 52 / block.size();
}

// The neighbours wrap around, so the first word's previous one is the last. The word at `at`
// itself is not read, which lets decryption compute the same value again and subtract it.
std::uint32_t XxteaMix(const Words& block, std::size_t at, std::uint32_t sum, const Words& key) {
    const std::uint32_t next = block[(at + 1) % block.size()];
    const std::uint32_t previous = block[(at + block.size() - 1) % block.size()];
    return (((previous >> 5) ^ (next << 2)) + ((next >> 3) ^ (previous << 4))) ^
           ((sum ^ next) + (key[(at ^ (sum >> 2)) & 3] ^ previous));
}

// Runs a cipher over the whole input. An authenticating cipher writes its tag when it encrypts, and checks it when
// it decrypts.
std::optional<std::string> RunCipher(const EVP_CIPHER* cipher, bool encrypt, std::string_view input,
                                     std::string_view key, std::string_view iv, std::string* tag = nullptr) {
    // OpenSSL reads as many key and vector bytes as the cipher needs, whatever the strings hold,
    // so other lengths are refused before it sees the pointers.
    if (std::ssize(key) != EVP_CIPHER_key_length(cipher) || std::ssize(iv) != EVP_CIPHER_iv_length(cipher)) {
        return std::nullopt;
    }
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                  EVP_CIPHER_CTX_free);
    // The same call reads or writes the tag, depending on the request. The string must already
    // hold TAG_SIZE bytes.
    const auto passTag = [&](int request) { return EVP_CIPHER_CTX_ctrl(context.get(), request, TAG_SIZE, Out(*tag)); };
    // Padding can add up to one block: 16 bytes of plain text become 32 under CBC.
    std::string output(input.size() + AES_BLOCK, '\0');
    int body = 0, rest = 0;
    // The order matters, and the first failure ends the chain. When decrypting, the expected tag
    // must be set before the final step, which checks it. When encrypting, the tag exists only
    // after that step.
    const bool done = EVP_CipherInit_ex(context.get(), cipher, nullptr, In(key), In(iv), encrypt) &&
                      (input.empty() || EVP_CipherUpdate(context.get(), Out(output), &body, In(input), input.size())) &&
                      (!tag || encrypt || passTag(EVP_CTRL_AEAD_SET_TAG)) &&
                      EVP_CipherFinal_ex(context.get(), Out(output) + body, &rest) &&
                      (!tag || !encrypt || passTag(EVP_CTRL_AEAD_GET_TAG));
    if (!done) return std::nullopt;
    // The buffer was sized for the worst case, so it is cut to what the two steps wrote.
    return output.substr(0, body + rest);
}

}  // namespace

std::string ToHex(std::string_view bytes) {
    constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) text += {DIGITS[byte >> 4], DIGITS[byte & 15]};
    return text;
}

std::optional<std::string> FromHex(std::string_view text) {
    std::string bytes;
    while (!text.empty()) {
        // Only the first piece can be a single digit, since what remains after it is even: "abc"
        // is read as 0a, bc.
        const std::string_view digits = text.substr(0, text.size() % 2 ? 1 : 2);
        unsigned char byte = 0;
        // Parsing stops at the first character that is not a hex digit, so an end short of the
        // piece means bad input.
        if (std::from_chars(digits.begin(), digits.end(), byte, 16).ptr != digits.end()) return std::nullopt;
        bytes += static_cast<char>(byte);
        text.remove_prefix(digits.size());
    }
    return bytes;
}

std::string ToBase64(std::string_view bytes) {
    // Every started group of 3 bytes takes 4 letters, and the encoder also writes a closing zero,
    // hence the extra byte. For 4 bytes that makes room for 9, cut to 8 below.
    std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');
    text.resize(EVP_EncodeBlock(Out(text), In(bytes), bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    std::string digits(text);
    std::erase_if(digits, [](unsigned char letter) { return std::isspace(letter); });
    while (digits.ends_with('=')) digits.pop_back();
    // One digit beyond a group of four carries only 6 bits, too few for a byte. An '=' still here
    // stands before other letters.
    if (digits.size() % 4 == 1 || digits.find_first_of("=-") != digits.npos) return std::nullopt;

    // Taken before the padding is put back, because OpenSSL counts padding as zero bytes. "QUI="
    // has 3 digits, so size is 2, and the third decoded byte is cut off.
    const std::size_t size = digits.size() * 3 / 4;
    digits.resize((digits.size() + 3) / 4 * 4, '=');
    std::string bytes(digits.size(), '\0');
    if (EVP_DecodeBlock(Out(bytes), In(digits), digits.size()) < 0) return std::nullopt;
    return bytes.substr(0, size);
}

std::string Md5Hex(std::string_view bytes) {
    std::string digest(EVP_MD_size(EVP_md5()), '\0');
    EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, EVP_md5(), nullptr);
    return ToHex(digest);
}

std::string HmacSha256Hex(std::string_view key, std::string_view bytes) {
    std::string digest(EVP_MD_size(EVP_sha256()), '\0');
    // The length output is null because the digest already has the exact size.
    HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(digest), nullptr);
    return ToHex(digest);
}

std::string XxteaEncrypt(std::string_view plain, std::string_view key) {
    if (plain.empty()) return {};
    const Words keyWords = ToWords(key, 4);
    Words block = ToWords(plain, (plain.size() + 3) / 4);
    // The length goes in as a last word, so that decryption can tell filling from data. 5 bytes
    // become two data words and this one, 12 bytes in all.
    block.push_back(plain.size());
    // Words are changed in rising order, each from a previous word already changed in this round
    // and a next one not yet changed. The product may wrap around at 32 bits, and does so alike in
    // both directions.
    for (std::uint32_t round = 1; round <= XxteaRounds(block); ++round) {
        for (std::size_t at = 0; at < block.size(); ++at)
            block[at] += XxteaMix(block, at, round * XXTEA_DELTA, keyWords);
    }
    return ToBytes(block, block.size() * 4);
}

std::optional<std::string> XxteaDecrypt(std::string_view cipher, std::string_view key) {
    if (cipher.empty()) return std::string();
    // The shortest result of encryption is one data word and the length word.
    if (cipher.size() < 8 || cipher.size() % 4 != 0) return std::nullopt;
    const Words keyWords = ToWords(key, 4);
    Words block = ToWords(cipher, cipher.size() / 4);
    // Rounds and words run in exactly the reverse order, so each word meets the same neighbours as
    // when it was encrypted.
    for (std::uint32_t round = XxteaRounds(block); round >= 1; --round) {
        for (std::size_t at = block.size(); at-- > 0;) block[at] -= XxteaMix(block, at, round * XXTEA_DELTA, keyWords);
    }
    const std::size_t size = block.back();
    // The length must end within the last data word: 12 bytes of cipher text allow 5 to 8.
    // Anything else means a wrong key or damaged data.
    if (size < cipher.size() - 7 || size > cipher.size() - 4) return std::nullopt;
    return ToBytes(block, size);
}

// The padding is added even to whole blocks, so the result is longer than the input, and empty
// input gives 16 bytes.
std::optional<std::string> AesEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    return RunCipher(EVP_aes_128_cbc(), true, plain, key, iv);
}

std::optional<std::string> AesDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    return RunCipher(EVP_aes_128_cbc(), false, cipher, key, iv);
}

std::optional<std::string> Seal(std::string_view plain, std::string_view key) {
    // GCM must not see the same nonce twice under one key, so each call draws its own and stores
    // it with the result.
    const std::string nonce = RandomBytes(NONCE_SIZE);
    std::string tag(TAG_SIZE, '\0');
    const auto cipher = RunCipher(EVP_aes_256_gcm(), true, plain, key, nonce, &tag);
    if (!cipher) return std::nullopt;
    // Unseal cuts at these same places. The result is 28 bytes longer than the plain text.
    return nonce + tag + *cipher;
}

std::optional<std::string> Unseal(std::string_view sealed, std::string_view key) {
    // Exactly 28 bytes is valid and holds an empty text. Anything shorter would make the cuts
    // below throw or fall short.
    if (sealed.size() < NONCE_SIZE + TAG_SIZE) return std::nullopt;
    std::string tag(sealed.substr(NONCE_SIZE, TAG_SIZE));
    return RunCipher(EVP_aes_256_gcm(), false, sealed.substr(NONCE_SIZE + TAG_SIZE), key, sealed.substr(0, NONCE_SIZE),
                     &tag);
}

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    if (RAND_bytes(Out(bytes), count) != 1) throw std::runtime_error("The system gave no random bytes");
    return bytes;
}

}  // namespace threefold::crypto
