#pragma once

#include "engine/core/JsonFwd.h"
#include "net/wire/CmdData.h"

namespace threefold::standin {

Json MessageToJson(const ProtoMessage& message);
// Throws JsonError when the JSON does not fit the message.
void MessageFromJson(const Json& json, ProtoMessage& message);

// A message as a field of a record that is kept as JSON.
template <class Message>
struct Stored {
    Message Value;

    Message* operator->() { return &Value; }
    const Message* operator->() const { return &Value; }

    auto ToJson() const { return MessageToJson(Value); }
    void FromJson(const Json& json) { MessageFromJson(json, Value); }
};

}  // namespace threefold::standin
