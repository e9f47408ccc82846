/*
 * Turns a typed value into text or JSON, and reads one from JSON. Text and ToJson visit the
 * variant, and overloads choose the form: a generic one for plain values, separate ones for times
 * and the absent value. A time is written as a string and so comes back as one.
 */
#include "sdk/core/SDKValue.h"

#include <ctime>

#include "engine/core/Format.h"
#include "engine/core/Json.h"
#include "engine/core/Time.h"

namespace threefold {
namespace {

std::string TextOf(const auto& value) {
    return Format("{0}", value);
}

std::string TextOf(SDKValue::DateTime time) {
    const std::tm local = Time::ToLocal(time.time_since_epoch().count());
    char text[32];
    // strftime returns the length written, here 19 characters, which becomes the length of the
    // string.
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local)};
}

std::string TextOf(std::monostate) {
    return "";
}

Json JsonOf(const auto& value) {
    return ToJson(value);
}

Json JsonOf(SDKValue::DateTime time) {
    return TextOf(time);
}

Json JsonOf(std::monostate) {
    return nullptr;
}

}  // namespace

std::string SDKValue::Text() const {
    return std::visit([](const auto& value) { return TextOf(value); }, mValue);
}

Json SDKValue::ToJson() const {
    return std::visit([](const auto& value) { return JsonOf(value); }, mValue);
}

void SDKValue::FromJson(const Json& json) {
    // Integers are tested before numbers in general, because is_number accepts them too: 3 is kept
    // as an integer, 3.5 as a double.
    if (json.is_boolean()) {
        mValue = json.get<bool>();
    } else if (json.is_number_integer()) {
        mValue = json.get<std::int64_t>();
    } else if (json.is_number()) {
        mValue = json.get<double>();
    } else {
        mValue = json.is_string() ? json.get<std::string>() : DumpJson(json);
    }
}

}  // namespace threefold
