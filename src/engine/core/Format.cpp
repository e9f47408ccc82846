/*
 * Fills the numbered places of a pattern with values. FormatList scans the pattern once and hands
 * each place it can fill to its argument, whose ToString applies the style. Decimal styles round
 * to a fixed number of decimals first; padding, grouping and trimming then work on the resulting
 * text.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Strings.h"

namespace threefold {
namespace {

constexpr int MAX_DIGITS = 15;

// Halves round away from zero, as players expect of a shown number.
std::string Fixed(double value, int decimals) {
    const double unit = std::pow(10.0, decimals);
    // Adding 0.0 turns a negative zero into a plain one: -0.001 with two decimals gives 0.00, not
    // -0.00.
    return fmt::format("{:.{}f}", std::round(value * unit) / unit + 0.0, decimals);
}

// Only digits before the point count, without the sign: -7.5 padded to 3 becomes -007.5.
std::string PadWhole(std::string number, std::size_t digits) {
    const std::size_t sign = number.starts_with('-') ? 1 : 0;
    const std::size_t whole = std::min(number.find('.'), number.size()) - sign;
    return number.insert(sign, digits > whole ? digits - whole : 0, '0');
}

std::string Grouped(std::string number) {
    const std::size_t sign = number.starts_with('-') ? 1 : 0;
    // Goes leftwards from the point, so a comma put in never shifts the places still to come:
    // 1234567.89 takes one at 4, then one at 1.
    for (auto at = std::min(number.find('.'), number.size()); at > sign + 3;) number.insert(at -= 3, 1, ',');
    return number;
}

std::string FromPicture(double value, std::string_view picture) {
    const auto point = std::min(picture.find('.'), picture.size());
    const auto fraction = picture.substr(std::min(point + 1, picture.size()), MAX_DIGITS);
    std::string number = Fixed(value, static_cast<int>(fraction.size()));
    // Each # lets one trailing zero go, so 0.## shows 2.5 as 2.5 and 3 as 3, its bare point
    // removed after the zeros.
    for (auto optional = std::ranges::count(fraction, '#'); optional > 0 && number.ends_with('0'); --optional)
        number.pop_back();
    if (number.ends_with('.')) number.pop_back();
    return PadWhole(number, std::ranges::count(picture.substr(0, point), '0'));
}

template <class Number>
std::string Styled(Number number, std::string_view style) {
    if (style.empty()) return fmt::format("{}", number);
    // A float goes through its shortest decimal form, so that 2.675f is taken as written.
    const double value = ParseNumber<double>(fmt::format("{}", number)).value_or(0);
    const auto digits = [&](int usual) {
        return std::clamp(ParseNumber<int>(style.substr(1)).value_or(usual), 0, MAX_DIGITS);
    };
    switch (std::toupper(static_cast<unsigned char>(style.front()))) {
        case 'F':
            return Fixed(value, digits(2));
        case 'N':
            return Grouped(Fixed(value, digits(2)));
        case 'D':
            // Pads the number itself and not the double, which cannot hold every integer beyond 53
            // bits exactly.
            return PadWhole(fmt::format("{}", number), digits(0));
        case 'X': {
            const auto hex = fmt::format("{:0{}X}", static_cast<long long>(number), std::max(digits(0), 1));
            return style.front() == 'x' ? ToLower(hex) : hex;
        }
        default:
            return FromPicture(value, style);
    }
}

}  // namespace

std::string FormatArg::ToString(std::string_view style) const {
    return std::visit(
        [style]<class T>(const T& value) -> std::string {
            if constexpr (std::same_as<T, std::string>)
                return value;
            else
                return Styled(value, style);
        },
        mValue);
}

std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string text;
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        const char letter = pattern[at];
        const bool isBrace = letter == '{' || letter == '}';
        // Tested before places, so {{0}} gives {0} and reads no argument.
        if (isBrace && at + 1 < pattern.size() && pattern[at + 1] == letter) {
            ++at;
        } else if (const auto close = letter == '{' ? pattern.find('}', at) : pattern.npos; close != pattern.npos) {
            const auto place = pattern.substr(at + 1, close - at - 1);
            const auto colon = std::min(place.find(':'), place.size());
            // A place that cannot be filled falls through and writes just its brace; the rest
            // follows as plain letters, so {5} with two arguments stays {5}.
            if (const auto index = ParseNumber<std::size_t>(place.substr(0, colon)); index && *index < args.size()) {
                text += args[*index].ToString(place.substr(std::min(colon + 1, place.size())));
                at = close;
                continue;
            }
        }
        text += letter;
    }
    return text;
}

}  // namespace threefold
