#include <gmock/gmock.h>
#include <google/protobuf/descriptor.pb.h>

#include "schema/game.pb.h"
#include "schema/rep.pb.h"

namespace threefold {
namespace {

using google::protobuf::FileDescriptor;

// The peer is built from the same four files, so any change to a name, number or type has to be deliberate.
TEST(Schema, KeepsItsShape) {
    const struct {
        const FileDescriptor* File;
        const char* Package;
        int Messages;
        int Enums;
        size_t DescriptorBytes;
    } files[] = {
        {commons::PbMailOne::descriptor()->file(), "commons", 8, 0, 667},
        {em::PbEquipOne2::descriptor()->file(), "em", 1, 2, 1258},
        {rep::PbRepItem::descriptor()->file(), "rep", 8, 0, 490},
        {game::C2SWarGet::descriptor()->file(), "game", 151, 4, 13568},
    };
    int fields = 0;
    for (const auto& [file, package, messages, enums, descriptorBytes] : files) {
        SCOPED_TRACE(file->name());
        EXPECT_EQ(file->package(), package);
        EXPECT_EQ(file->message_type_count(), messages);
        EXPECT_EQ(file->enum_type_count(), enums);

        google::protobuf::FileDescriptorProto descriptor;
        file->CopyTo(&descriptor);
        EXPECT_EQ(descriptor.ByteSizeLong(), descriptorBytes);
        for (const auto& message : descriptor.message_type()) fields += message.field_size();
    }
    EXPECT_EQ(fields, 586);
}

TEST(Schema, UploadedRunReadsBackAsStoredAndAsAnswered) {
    game::C2SWarSet upload;
    upload.add_finishedhints(1);
    upload.add_finishedhints(2);
    upload.set_typ(1);
    EXPECT_EQ(upload.SerializeAsString(), "\x52\x02\x01\x02\x80\x01\x01");

    const auto* stored = game::DbWarData::descriptor();
    for (int i = 0; i < stored->field_count(); ++i) {
        for (const auto* message : {game::C2SWarSet::descriptor(), game::S2CWarGet::descriptor()}) {
            EXPECT_EQ(message->field(i)->DebugString(), stored->field(i)->DebugString());
        }
    }
}

// A newer server may send numbers and fields that this schema lacks; they must survive a round trip.
TEST(Schema, KeepsWhatANewerPeerSends) {
    // Result 41, a field 17 that the schema lacks, finishedHints unpacked, and one card at (-1, -1).
    const std::string sent =
        "\x80\x01\x29"
        "\x88\x01\x07"
        "\x50\x01\x50\x02"
        "\x72\x18\x12\x16\x08\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01\x10\xff\xff\xff\xff\xff\xff\xff\xff\xff\x01";
    game::S2CWarGet answer;
    ASSERT_TRUE(answer.ParseFromString(sent));
    EXPECT_EQ(answer.result(), 41);
    EXPECT_THAT(answer.finishedhints(), testing::ElementsAre(1, 2));
    EXPECT_EQ(answer.cardlst(0).coord().y(), -1);

    const std::string again = answer.SerializeAsString();
    EXPECT_THAT(again, testing::StartsWith("\x52\x02\x01\x02"));  // packed now
    EXPECT_THAT(again, testing::EndsWith("\x80\x01\x29\x88\x01\x07"));
}

}  // namespace
}  // namespace threefold
