#pragma once

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

// JSON for described classes (private and inherited fields too), enums (by name when described; numbers are read as
// well), containers, maps, optionals, shared pointers, vectors ([x, y]) and colours ("#RRGGBB[AA]" or [r, g, b, a]).
// A class takes over with the members `Json ToJson() const` and `void FromJson(const Json&)`.
// This header is heavy: include it in .cpp files, and JsonFwd.h in headers.
namespace threefold {

// A value of the wrong kind. The message begins with the path of the field.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
Json ToJson(const T& value);

// Reads into `value`. A missing or null key keeps the field as it is and an unknown key is ignored. Throws JsonError.
template <class T>
void FromJson(const Json& json, T& value);

// Nothing when the text is not JSON.
std::optional<Json> ParseJsonValue(std::string_view text);

// Compact text. Invalid UTF-8 is replaced, where `dump` would throw.
std::string DumpJson(const Json& json);

template <class T>
std::string ToJsonText(const T& value) {
    return DumpJson(ToJson(value));
}

// Nothing when the text is not JSON or does not fit T.
template <class T>
std::optional<T> ParseJson(std::string_view text) {
    const auto json = ParseJsonValue(text);
    if (!json) return std::nullopt;
    try {
        T value{};
        FromJson(*json, value);
        return value;
    } catch (const JsonError&) {
        return std::nullopt;
    }
}

namespace json_detail {

template <class T>
concept Custom = requires(T& value, const Json& json) {
    value.FromJson(json);
};
template <class T>
concept Nullable = requires(T& value) {
    value.reset(), *value;
};
template <class T>
concept Map = requires {
    typename T::mapped_type;
};
template <class T>
concept Point = std::same_as<T, Vec2> || std::same_as<T, Vec2i>;

template <class T, class Visitor>
void ForEachField(Visitor visit) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, mod_any_access | mod_inherited>>(visit);
}

void Expect(bool holds, const char* kind, const Json& found);
Json FloatToJson(float value);
Color ReadColor(const Json& json);
std::string KeyText(const Json& key);
Json KeyValue(const std::string& text);

template <class T>
void ReadField(std::string_view name, const Json& json, T& value) {
    try {
        FromJson(json, value);
    } catch (const JsonError& error) {
        throw JsonError(std::string(name) + ": " + error.what());
    }
}

template <class T>
void ReadEnum(const Json& json, T& value) {
    if constexpr (boost::describe::has_describe_enumerators<T>::value) {
        if (json.is_string()) {
            const auto& name = json.get_ref<const std::string&>();
            return Expect(boost::describe::enum_from_string(name.c_str(), value), "an enumerator", json);
        }
    }
    Expect(json.is_number_integer(), "an enumerator", json);
    value = static_cast<T>(json.get<std::int64_t>());
}

template <class T>
void ReadMap(const Json& json, T& map) {
    Expect(json.is_object(), "an object", json);
    map.clear();
    for (auto entry = json.begin(); entry != json.end(); ++entry) {
        typename T::key_type key{};
        if constexpr (std::same_as<decltype(key), std::string>) {
            key = entry.key();
        } else {
            ReadField(entry.key(), KeyValue(entry.key()), key);
        }
        ReadField(entry.key(), entry.value(), map[key]);
    }
}

template <class T>
void ReadList(const Json& json, T& list) {
    Expect(json.is_array(), "a list", json);
    if constexpr (requires { list.clear(); }) {
        list.clear();
        for (const Json& entry : json) {
            typename T::value_type item{};
            ReadField(std::to_string(list.size()), entry, item);
            list.insert(list.end(), std::move(item));
        }
    } else {
        for (std::size_t i = 0; i < std::min(json.size(), std::size(list)); ++i) {
            ReadField(std::to_string(i), json[i], list[i]);
        }
    }
}

}  // namespace json_detail

template <class T>
Json ToJson(const T& value) {
    using namespace json_detail;
    if constexpr (std::same_as<T, float>) {
        return FloatToJson(value);
    } else if constexpr (std::same_as<T, Json> || std::is_arithmetic_v<T> || std::convertible_to<T, std::string_view>) {
        return Json(value);
    } else if constexpr (Custom<T>) {
        return value.ToJson();
    } else if constexpr (std::is_enum_v<T>) {
        if constexpr (boost::describe::has_describe_enumerators<T>::value) {
            if (const char* name = boost::describe::enum_to_string(value, nullptr)) return name;
        }
        return static_cast<std::int64_t>(value);
    } else if constexpr (Point<T>) {
        return Json::array({ToJson(value.x), ToJson(value.y)});
    } else if constexpr (std::same_as<T, Color>) {
        return Json::array({ToJson(value.R), ToJson(value.G), ToJson(value.B), ToJson(value.A)});
    } else if constexpr (Nullable<T>) {
        return value ? ToJson(*value) : Json();
    } else if constexpr (Map<T>) {
        Json object = Json::object();
        for (const auto& [key, item] : value) object[KeyText(ToJson(key))] = ToJson(item);
        return object;
    } else if constexpr (std::ranges::range<T>) {
        Json list = Json::array();
        for (const auto& item : value) list.push_back(ToJson(item));
        return list;
    } else {
        Json object = Json::object();
        json_detail::ForEachField<T>([&](auto field) { object[field.name] = ToJson(value.*field.pointer); });
        return object;
    }
}

template <class T>
void FromJson(const Json& json, T& value) {
    using namespace json_detail;
    if constexpr (std::same_as<T, Json>) {
        value = json;
    } else if constexpr (Nullable<T>) {
        using Held = std::remove_cvref_t<decltype(*value)>;
        if (json.is_null()) return value.reset();
        if constexpr (std::same_as<T, std::optional<Held>>) {
            value.emplace();
        } else {
            value = T(new Held());
        }
        FromJson(json, *value);
    } else if (json.is_null()) {
        return;
    } else if constexpr (Custom<T>) {
        value.FromJson(json);
    } else if constexpr (std::same_as<T, bool>) {
        Expect(json.is_boolean(), "true or false", json);
        value = json.get<bool>();
    } else if constexpr (std::is_arithmetic_v<T>) {
        Expect(std::is_integral_v<T> ? json.is_number_integer() : json.is_number(), "a number", json);
        value = json.get<T>();
    } else if constexpr (std::same_as<T, std::string>) {
        // Peers write ids with or without quotes.
        Expect(json.is_primitive(), "a text", json);
        value = KeyText(json);
    } else if constexpr (std::is_enum_v<T>) {
        ReadEnum(json, value);
    } else if constexpr (Point<T>) {
        Expect(json.is_array() && json.size() == 2, "[x, y]", json);
        FromJson(json[0], value.x);
        FromJson(json[1], value.y);
    } else if constexpr (std::same_as<T, Color>) {
        value = ReadColor(json);
    } else if constexpr (Map<T>) {
        ReadMap(json, value);
    } else if constexpr (std::ranges::range<T>) {
        ReadList(json, value);
    } else {
        Expect(json.is_object(), "an object", json);
        json_detail::ForEachField<T>([&](auto field) {
            const auto found = json.find(field.name);
            if (found != json.end()) ReadField(field.name, *found, value.*field.pointer);
        });
    }
}

}  // namespace threefold
