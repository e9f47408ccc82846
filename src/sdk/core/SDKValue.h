#pragma once

#include <chrono>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/JsonFwd.h"
#include "engine/core/OrderedMap.h"

namespace threefold {

// One typed value of an analytics event, a property or a back-end request. A value made of nullptr stands for one
// that is absent.
class SDKValue {
public:
    using DateTime = std::chrono::sys_seconds;
    using Variant = std::variant<std::string, std::int64_t, float, double, bool, DateTime, std::monostate>;

    SDKValue() = default;
    SDKValue(std::string text) : mValue(std::move(text)) {}
    SDKValue(std::string_view text) : mValue(std::string(text)) {}
    SDKValue(const char* text) : mValue(std::string(text)) {}
    SDKValue(bool flag) : mValue(flag) {}
    SDKValue(std::integral auto number) : mValue(static_cast<std::int64_t>(number)) {}
    SDKValue(float number) : mValue(number) {}
    SDKValue(double number) : mValue(number) {}
    SDKValue(DateTime time) : mValue(time) {}
    SDKValue(std::nullptr_t) : mValue(std::monostate{}) {}

    const Variant& Get() const { return mValue; }
    // Numbers in decimal, flags as True and False, times in the local zone, an absent value as an empty text.
    std::string Text() const;
    Json ToJson() const;
    // Lists and maps become their JSON text.
    void FromJson(const Json& json);

    bool operator==(const SDKValue&) const = default;

private:
    Variant mValue;
};

// Parameters in the order in which they were added: `{{"Level", 3}, {"Hero", name}}`.
using SDKParams = OrderedMap<std::string, SDKValue>;

}  // namespace threefold
