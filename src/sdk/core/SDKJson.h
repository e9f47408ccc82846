#pragma once

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "sdk/core/SDKValue.h"

namespace threefold {

inline Json JsonOrNull(std::string_view text) {
    return ParseJsonValue(text).value_or(Json());
}

// A member as text, whether or not it is quoted. Empty when there is no such member or no object.
inline std::string TextOf(const Json& object, const std::string& key) {
    SDKValue value;
    if (const auto found = object.find(key); found != object.end()) FromJson(*found, value);
    return value.Text();
}

}  // namespace threefold
