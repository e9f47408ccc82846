#pragma once

#include <concepts>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "engine/core/EnumNames.h"

namespace threefold {

// One value for a positional format. Flags print as True and False, enumerations by name where they have one.
class FormatArg {
public:
    template <class T>
    FormatArg(const T& value) {
        if constexpr (std::same_as<T, bool>) {
            mValue = std::string(value ? "True" : "False");
        } else if constexpr (std::same_as<T, char>) {
            mValue = std::string(1, value);
        } else if constexpr (NamedEnum<T>) {
            mValue = EnumName(value);
        } else if constexpr (std::unsigned_integral<T>) {
            mValue = static_cast<unsigned long long>(value);
        } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
            mValue = static_cast<long long>(value);
        } else if constexpr (std::floating_point<T>) {
            mValue = value;
        } else {
            mValue = std::string(value);
        }
    }

    // The style is what follows the colon: F1, f2, D2, X2, N0, or a picture such as 0.00 or 0.##.
    std::string ToString(std::string_view style = {}) const;

private:
    std::variant<long long, unsigned long long, float, double, std::string> mValue;
};

// Fills {0}, {1:F1} and the like; "{{" and "}}" are braces. A place without an argument stays as written.
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    const std::initializer_list<FormatArg> list{FormatArg(args)...};
    return FormatList(pattern, list);
}

}  // namespace threefold
