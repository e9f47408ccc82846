/*
 * Turns protobuf messages into the program's Json and back by way of protobuf's own JSON text,
 * with a failed status thrown as JsonError.
 */
#include "standin/server/Stored.h"

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include "engine/core/Json.h"

namespace threefold::standin {

Json MessageToJson(const ProtoMessage& message) {
    google::protobuf::util::JsonPrintOptions options;
    // Keeps field names as the schema writes them; the default would turn foo_bar into fooBar.
    options.preserve_proto_field_names = true;
    std::string text;
    const auto status = google::protobuf::util::MessageToJsonString(message, &text, options);
    if (!status.ok()) throw JsonError(status.ToString());
    return Json::parse(text);
}

void MessageFromJson(const Json& json, ProtoMessage& message) {
    const auto status = google::protobuf::util::JsonStringToMessage(DumpJson(json), &message);
    if (!status.ok()) throw JsonError(status.ToString());
}

}  // namespace threefold::standin
