/*
 * Pins the wire format byte by byte and follows messages through it and back. ProtoBuffType::Pack
 * gives a message its command number, ToFrame lays out the bytes, and FromFrame or Decode rebuilds
 * the message. A frame is a two-byte length that leaves itself out, a check byte, a flag byte, a
 * four-byte command number and the body, with low bytes first. The serializer logs bad input and
 * returns a null Message or an empty frame, while ByteArray throws.
 */
#include <gmock/gmock.h>

#include <set>

#include "net/wire/MessageText.h"
#include "net/wire/MsgID.h"
#include "net/wire/ProtoBuffType.h"
#include "net/wire/VardellSerializer.h"
#include "schema/game.pb.h"
#include "support/driver/LogWatch.h"

namespace threefold {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Bytes = std::vector<uint8_t>;

TEST(ByteArray, ReadsBackWhatItWroteLittleEndian) {
    ByteArray buffer(1);
    buffer.WriteInt16(-2);
    buffer.WriteUInt32(0x01020304);
    buffer.WriteInt64(-5'000'000'000);
    buffer.WriteDouble(0.1);
    buffer.WriteUTF8("三合");
    EXPECT_THAT(buffer.Bytes().first(6), ElementsAre(0xFE, 0xFF, 4, 3, 2, 1));

    buffer.SetPosition(0);
    EXPECT_EQ(buffer.ReadInt16(), -2);
    EXPECT_EQ(buffer.ReadUInt32(), 0x01020304u);
    // The two reads took 2 + 4 = 6 bytes; dropping them makes the copy begin with the 64-bit
    // integer.
    buffer.TruncateBefore();
    ByteArray rest;
    buffer.CopyTo(rest);
    rest.SetPosition(0);
    EXPECT_EQ(rest.ReadInt64(), -5'000'000'000);
    EXPECT_EQ(rest.ReadDouble(), 0.1);
    EXPECT_EQ(rest.ReadUTF8(), "三合");
    EXPECT_THROW(rest.ReadUInt8(), std::out_of_range);
    EXPECT_THROW(rest.SetPosition(rest.Length() + 1), std::out_of_range);
    // Offset 3 plus 2 bytes is 5, one more than the source has.
    EXPECT_THROW(rest.CopyBytesFrom(Bytes(4), 3, 2), std::invalid_argument);
}

TEST(ByteArray, GrowsByItsFactorOrByWhatIsMissing) {
    // 1028 bytes fit into 1024 * 1.75 = 1792, but 3024 do not, so there the capacity is the exact
    // need.
    for (const auto& [missing, capacity] : {std::pair{4, 1792}, {2000, 3024}}) {
        ByteArray buffer = Pool_ByteArray::Get();
        buffer.CopyBytesFrom(Bytes(1024 + missing));
        EXPECT_EQ(buffer.Capacity(), capacity);
    }
}

TEST(MessageIds, AreUniqueAndSurviveARoundTrip) {
    std::set<uint32_t> ids;
    for (const auto& [cmd, prototype] : ProtoBuffType::All()) {
        const CmdData packet =
            VardellSerializer::FromFrame(VardellSerializer::ToFrame(ProtoBuffType::Pack(*prototype)));
        EXPECT_EQ(packet.ProtoCmd, cmd);
        EXPECT_EQ(packet.Message->GetTypeName(), prototype->GetTypeName());
        ids.insert(cmd);
    }
    EXPECT_EQ(ids.size(), 127u);
    EXPECT_EQ(MsgID::S2CMailInfo, 0x2711006Eu);

    ExpectError("消息未存在");
    // A type without a command number is logged and gets 0 instead of an exception.
    EXPECT_EQ(ProtoBuffType::GetCmdData(game::C2SFundInfo()).ProtoCmd, 0u);
}

TEST(Frame, MatchesThePeersBytes) {
    EXPECT_THAT(VardellSerializer::ToFrame(ProtoBuffType::Pack(game::C2SMsgKnPingResp())),
                ElementsAre(6, 0, 0x15, 0, 0, 0, 0xE8, 3));

    // A flagged C2SWarGet with UID 5, followed by a byte that is not its own.
    ByteArray flagged(Bytes{12, 0, 0x5C, 7, 107, 0, 1, 0, 9, 9, 9, 9, 0x08, 5, 0xAA});
    // The length of 12 covers the check byte, the flag, the command 0x0001006B, four extra bytes
    // of 9 that come with the flag, and the body 8, 5. Decode stops there and leaves 0xAA unread.
    const CmdData packet = VardellSerializer().Decode(flagged);
    ASSERT_TRUE(packet.Message);
    EXPECT_EQ(dynamic_cast<game::C2SWarGet&>(*packet.Message).uid(), 5u);
    EXPECT_EQ(flagged.ByteAvailable(), 1);
}

TEST(Frame, FaultyOnesAreLoggedAndDropped) {
    EXPECT_FALSE(VardellSerializer::FromFrame({}).Message);
    // dataLength is the prefix plus its own two bytes: 40 gives 42, and 0xFFFF, read as a signed
    // -1, gives 1. The number 327780 is 5 * 65536 + 100, and the last body holds a field tag
    // without its value.
    const std::pair<Bytes, const char*> cases[] = {
        {{6}, "dataLength = 2"},
        {{5, 0, 0, 0, 0, 0, 0}, "dataLength = 7"},
        {{0xFF, 0xFF, 0, 0, 0, 0, 0, 0}, "dataLength = 1"},
        {{40, 0, 0xFF, 0, 0, 0, 1, 0}, "dataLength = 42"},
        {{6, 0, 0xFE, 1, 0, 0, 1, 0}, "dataLength = 8"},
        {{6, 0, 0xFE, 0, 0, 0, 1, 0}, "cmd:65536, checkCode:255"},
        {{6, 0, 0x97, 0, 100, 0, 5, 0}, "协议号[327780]"},
        {{7, 0, 0x8C, 0, 107, 0, 1, 0, 0x08}, "game.C2SWarGet does not parse"},
    };
    for (const auto& [frame, error] : cases) {
        ExpectError(error);
        EXPECT_FALSE(VardellSerializer::FromFrame(frame).Message) << error;
    }
}

TEST(Frame, HoldsTheLongestBodyAndRefusesOneByteMore) {
    game::C2SChatServerChat chat;
    // The string's tag takes one byte and its length three, so subtracting 4 makes the body
    // exactly MAX_BODY_SIZE. The frame's length field then holds 32767, the top of a signed 16-bit
    // number.
    chat.mutable_msg()->resize(VardellSerializer::MAX_BODY_SIZE - 4, 'x');
    const Bytes longest = VardellSerializer::ToFrame(ProtoBuffType::Pack(chat));
    EXPECT_EQ(longest.size(), 32769u);
    EXPECT_TRUE(VardellSerializer::FromFrame(longest).Message);

    chat.mutable_msg()->push_back('x');
    ExpectError("too long to send");
    EXPECT_TRUE(VardellSerializer::ToFrame(ProtoBuffType::Pack(chat)).empty());
}

TEST(MessageText, MasksCredentialsAndKeepsTheSchemasCasing) {
    game::C2SChangeNickname request;
    request.set_password("hunter2");
    request.set_nickname("Ada");
    const std::string text = MessageText::Describe(ProtoBuffType::Pack(request));
    EXPECT_THAT(text, HasSubstr("msgId=100@12"));
    EXPECT_THAT(text, HasSubstr(R"("NickName":"Ada")"));
    EXPECT_THAT(text, Not(HasSubstr("hunter2")));

    EXPECT_EQ(MessageText::ResultName("RR_CLIENT_VER_LOW", 12), "RrClientVerLow");
    // With no name to convert, the number itself is returned as text.
    EXPECT_EQ(MessageText::ResultName("", 77), "77");
}

}  // namespace
}  // namespace threefold
