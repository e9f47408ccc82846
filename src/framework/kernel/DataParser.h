#pragma once

#include <glm/fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "framework/kernel/LevelMonster.h"

namespace threefold {

// The grammar of sheet cells. Nothing fails: what does not fit reads as 0 or false, or is left out of its list.
class DataParser {
public:
    static std::string ParseString(std::string_view text);
    static int ParseInt(std::string_view text);
    static float ParseFloat(std::string_view text);
    static bool ParseBool(std::string_view text);
    static std::vector<std::string> ParseListString(std::string_view text);
    static std::vector<int> ParseListInt(std::string_view text);
    static std::vector<float> ParseListFloat(std::string_view text);
    static Vec2 ParseVector2(std::string_view text);
    static glm::vec3 ParseVector3(std::string_view text);
    // #RGB, #RGBA, #RRGGBB, #RRGGBBAA or a basic colour name; anything else is white.
    static Color ParseColor(std::string_view text);
    // position&unit&equipment,equipment
    static LevelMonster ParseLevelMonster(std::string_view text);
    static std::vector<LevelMonster> ParseListLevelMonster(std::string_view text);

    // The rule for a field's type. Enumerations are written as their numbers.
    template <class T>
    static T Parse(std::string_view text) {
        if constexpr (std::is_same_v<T, int> || std::is_enum_v<T>) {
            return static_cast<T>(ParseInt(text));
        } else if constexpr (std::is_same_v<T, float>) {
            return ParseFloat(text);
        } else if constexpr (std::is_same_v<T, bool>) {
            return ParseBool(text);
        } else if constexpr (std::is_same_v<T, std::string>) {
            return ParseString(text);
        } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
            return ParseListString(text);
        } else if constexpr (std::is_same_v<T, std::vector<LevelMonster>>) {
            return ParseListLevelMonster(text);
        } else if constexpr (std::is_same_v<T, std::vector<float>>) {
            return ParseListFloat(text);
        } else {
            T list;
            for (const int number : ParseListInt(text)) list.push_back(static_cast<typename T::value_type>(number));
            return list;
        }
    }
};

}  // namespace threefold
