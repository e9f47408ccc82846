#pragma once

#include <google/protobuf/text_format.h>

#include <stdexcept>
#include <string>

namespace threefold {

// A message from protobuf's text form, such as "typ: 1 itemLst: [101, 5]".
template <class Message>
Message ParseMessage(const std::string& fields) {
    Message message;
    if (!google::protobuf::TextFormat::ParseFromString(fields, &message)) throw std::invalid_argument(fields);
    return message;
}

}  // namespace threefold
