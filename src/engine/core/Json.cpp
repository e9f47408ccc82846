#include "engine/core/Json.h"

#include <array>
#include <charconv>

namespace threefold {

std::optional<Json> ParseJsonValue(std::string_view text) {
    // Copying and printing a value recurse, so a peer must not choose the depth.
    constexpr int MAX_DEPTH = 100;
    bool tooDeep = false;
    const auto checkDepth = [&](int depth, Json::parse_event_t, Json&) {
        tooDeep = tooDeep || depth > MAX_DEPTH;
        return !tooDeep;
    };
    Json json = Json::parse(text, checkDepth, false);
    if (tooDeep || json.is_discarded()) return std::nullopt;
    return json;
}

std::string DumpJson(const Json& json) {
    return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace json_detail {

void Expect(bool holds, const char* kind, const Json& found) {
    // The value itself stays out of the message, which is logged: it may be a secret.
    if (!holds) throw JsonError(std::string("expected ") + kind + ", found this " + found.type_name());
}

Json FloatToJson(float value) {
    // By way of its shortest text, so that 0.1f is written as 0.1.
    std::array<char, 32> text;
    double widened = value;
    std::from_chars(text.begin(), std::to_chars(text.begin(), text.end(), value).ptr, widened);
    return widened;
}

Color ReadColor(const Json& json) {
    if (json.is_string()) {
        const auto color = Color::Parse(json.get_ref<const std::string&>());
        Expect(color.has_value(), "a colour", json);
        return *color;
    }
    std::array<float, 4> channels{0, 0, 0, 1};
    FromJson(json, channels);
    return {channels[0], channels[1], channels[2], channels[3]};
}

std::string KeyText(const Json& key) {
    return key.is_string() ? key.get<std::string>() : DumpJson(key);
}

Json KeyValue(const std::string& text) {
    return ParseJsonValue(text).value_or(text);
}

}  // namespace json_detail
}  // namespace threefold
