/*
 * Reads the text of one sheet cell into a typed value. The compound forms split the text at their
 * separator and hand the pieces to the simpler parsers, so a missing piece gets the same fallback
 * as a blank cell. No state is kept between calls.
 */
#include "framework/kernel/DataParser.h"

#include <cmath>
#include <glm/vec3.hpp>

#include "engine/core/Strings.h"

namespace threefold {
namespace {

// "inf" and "nan" are numbers to the standard library, but not in a sheet.
template <class Number>
std::optional<Number> ParseFinite(std::string_view text) {
    // An int always passes the finite test, so one template serves both number types.
    const auto number = ParseNumber<Number>(text);
    return number && std::isfinite(*number) ? number : std::nullopt;
}

// Blank text gives no items at all, so a blank cell reads as an empty list.
std::vector<std::string_view> Items(std::string_view text, char separator) {
    return Trim(text).empty() ? std::vector<std::string_view>() : Split(text, separator);
}

// Exactly `count` items, the missing ones blank.
std::vector<std::string_view> Items(std::string_view text, char separator, size_t count) {
    auto items = Split(text, separator);
    // This also drops items past the count: a vector written "1,2,3,4" keeps 1, 2 and 3.
    items.resize(count);
    return items;
}

template <class Number>
std::vector<Number> ParseNumbers(std::string_view text) {
    std::vector<Number> numbers;
    for (const auto item : Items(text, ',')) {
        // An unfit item is skipped, not read as 0, so later numbers move up: "1,x,3" gives 1 and
        // 3.
        if (const auto number = ParseFinite<Number>(item)) numbers.push_back(*number);
    }
    return numbers;
}

}  // namespace

std::string DataParser::ParseString(std::string_view text) {
    return std::string(text);
}

int DataParser::ParseInt(std::string_view text) {
    return ParseNumber<int>(text).value_or(0);
}

float DataParser::ParseFloat(std::string_view text) {
    return ParseFinite<float>(text).value_or(0);
}

bool DataParser::ParseBool(std::string_view text) {
    return EqualsIgnoringCase(Trim(text), "true");
}

std::vector<std::string> DataParser::ParseListString(std::string_view text) {
    const auto items = Items(text, ',');
    return {items.begin(), items.end()};
}

std::vector<int> DataParser::ParseListInt(std::string_view text) {
    return ParseNumbers<int>(text);
}

std::vector<float> DataParser::ParseListFloat(std::string_view text) {
    return ParseNumbers<float>(text);
}

Vec2 DataParser::ParseVector2(std::string_view text) {
    return ParseVector3(text);
}

glm::vec3 DataParser::ParseVector3(std::string_view text) {
    const auto items = Items(text, ',', 3);
    return {ParseFloat(items[0]), ParseFloat(items[1]), ParseFloat(items[2])};
}

Color DataParser::ParseColor(std::string_view text) {
    return Color::Parse(text).value_or(Color::White());
}

LevelMonster DataParser::ParseLevelMonster(std::string_view text) {
    // "7&12&3,4" gives position 7, unit 12 and equipment 3 and 4; "7&12" leaves the equipment
    // empty.
    const auto items = Items(text, '&', 3);
    return {ParseInt(items[0]), ParseInt(items[1]), ParseListInt(items[2])};
}

std::vector<LevelMonster> DataParser::ParseListLevelMonster(std::string_view text) {
    std::vector<LevelMonster> monsters;
    for (const auto item : Items(text, ';')) {
        // Without this test an empty item would become a monster with position and unit 0.
        if (!item.empty()) monsters.push_back(ParseLevelMonster(item));
    }
    return monsters;
}

}  // namespace threefold
