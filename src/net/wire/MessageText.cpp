#include "net/wire/MessageText.h"

#include <fmt/core.h>
#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include <cctype>

namespace threefold {

std::string MessageText::Describe(const CmdData& packet) {
    const std::unique_ptr<ProtoMessage> masked(packet.Message->New());
    masked->CopyFrom(*packet.Message);
    for (const char* name : {"password", "Password", "verification"}) {
        const auto* field = masked->GetDescriptor()->FindFieldByName(name);
        if (field && masked->GetReflection()->HasField(*masked, field)) {
            masked->GetReflection()->SetString(masked.get(), field, "***");
        }
    }

    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    std::string json;
    const auto status = google::protobuf::util::MessageToJsonString(*masked, &json, options);
    return fmt::format("cmd={0},msgId={1}@{2}, {3}", packet.ProtoCmd, packet.ProtoMainId, packet.ProtoSubId,
                       status.ok() ? json : status.ToString());
}

std::string MessageText::ResultName(std::string_view schemaName, int value) {
    if (schemaName.empty()) return std::to_string(value);
    std::string name;
    bool startsWord = true;
    for (const char letter : schemaName) {
        if (letter != '_') name += startsWord ? letter : static_cast<char>(std::tolower(letter));
        startsWord = letter == '_';
    }
    return name;
}

}  // namespace threefold
