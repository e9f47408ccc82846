/*
 * Checks the text encodings, hashes and ciphers against fixed values, by round trips and with
 * damaged input. Decoders and ciphers report refusal through an empty result, which the tests read
 * as false.
 */
#include "engine/crypto/Crypto.h"

#include <gtest/gtest.h>

namespace threefold::crypto {
namespace {

TEST(Crypto, HexAndBase64ReadLooseFormsAndRefuseJunk) {
    EXPECT_EQ(ToHex("\x01\xAB"), "01ab");
    // An odd number of digits is read as if a zero stood in front: 01 AB.
    EXPECT_EQ(FromHex("1aB"), "\x01\xAB");
    for (const char* junk : {"0g", "-1", " 1"}) EXPECT_FALSE(FromHex(junk)) << junk;

    EXPECT_EQ(ToBase64("four"), "Zm91cg==");
    for (const char* text : {"Zm91cg==", "Zm91cg", "Zm91\ncg==\n"}) EXPECT_EQ(FromBase64(text), "four");
    EXPECT_EQ(FromBase64(""), "");
    // The fifth character of the first one carries six bits, too few for a byte.
    for (const char* junk : {"Zm91c", "Zm=1cg", "Zm9!"}) EXPECT_FALSE(FromBase64(junk)) << junk;
}

// The expected texts were worked out apart from this code.
TEST(Crypto, MatchesKnownValues) {
    EXPECT_EQ(Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HmacSha256Hex("Jefe", "what do ya want for nothing?"),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    // Fifteen bytes give twenty: padded to 16, with four more for the length, which lets
    // decryption restore the exact size.
    EXPECT_EQ(ToHex(XxteaEncrypt("three of a kind", "nineteen-characters")),
              "61330177b5ffb5d152c8ba86a2c59548e026b973");
    EXPECT_EQ(ToHex(XxteaEncrypt("x", "k")), "3144829d2d9ed9e4");
    // The text fills one block of 16, and padding still adds another, so 32 bytes come out.
    EXPECT_EQ(ToBase64(AesEncrypt("three of a kind!", "0123456789abcdef", "6543210987654321").value()),
              "eOQX7FeTkrxRx0Mm970RowfPr9d9K9NCDZHoHfZBil4=");
}

TEST(Crypto, CiphersRoundTripEveryLength) {
    const std::string key = "0123456789abcdef";
    // Lengths 0 to 39 cover both sides of the block borders. The bytes run up from 0xF0 and wrap
    // to 0 after 0xFF, so the text also holds zero bytes.
    for (std::string plain; plain.size() < 40; plain += static_cast<char>(0xF0 + plain.size())) {
        EXPECT_EQ(XxteaDecrypt(XxteaEncrypt(plain, key), key), plain);
        EXPECT_EQ(AesDecrypt(AesEncrypt(plain, key, key).value(), key, key), plain);
        EXPECT_EQ(Unseal(Seal(plain, key + key).value(), key + key), plain);
    }
}

TEST(Crypto, RefusesWrongKeysAndDamagedData) {
    const std::string cipher = XxteaEncrypt("three of a kind", "key");
    EXPECT_FALSE(XxteaDecrypt(cipher, "other key"));
    // Every shorter piece must be refused, including those cut between whole words.
    for (std::size_t size = 1; size < cipher.size(); ++size) EXPECT_FALSE(XxteaDecrypt(cipher.substr(0, size), "key"));

    EXPECT_FALSE(AesEncrypt("text", "short key", "6543210987654321"));
    EXPECT_FALSE(AesDecrypt("not a block", "0123456789abcdef", "6543210987654321"));

    const std::string key(SEAL_KEY_SIZE, 'k');
    std::string sealed = Seal("token", key).value();
    // A single flipped bit is enough for Unseal to refuse.
    sealed.back() ^= 1;
    EXPECT_FALSE(Unseal(sealed, key));
    EXPECT_FALSE(Unseal("short", key));
}

}  // namespace
}  // namespace threefold::crypto
