/*
 * Builds language keys and sprite names from ids, and turns quality numbers into labels and
 * colours.
 */
#include "data/Const.h"

#include <array>

#include "engine/core/Format.h"
#include "framework/helpers/BQUtils.h"

namespace threefold {

std::string Const::Name::Text(std::string_view keyFormat, int id) {
    // Id 7 with "HeroName_{0}" becomes the key HeroName_7, which is then looked up.
    return BQUtils::GetLangTxt(Format(keyFormat, id));
}

std::string Const::Name::GetItemIcon(int itemID) {
    return Format("Icon_Item_{0}", itemID);
}

std::string Const::Name::GetQualityBg(int quality) {
    return Format("QualityBg_{0}", quality);
}

std::string Const::Name::GetGiftResTypeIcon(ItemType type, int level) {
    return Format("Gift_{0}_{1}", type, level);
}

std::string Const::Value::GetQualityName(int quality) {
    static constexpr std::array NAMES{"N", "R", "SR", "SSR", "UR"};
    // Qualities count from 1: 3 reads NAMES[2], "SR", while 0 and 6 fall back to "N".
    return quality >= 1 && quality <= std::ssize(NAMES) ? NAMES[quality - 1] : NAMES.front();
}

Color Const::Value::GetQualityColor(int quality) {
    static constexpr std::array COLORS{Color{0.45f, 0.79f, 0.32f}, Color{0.21f, 0.82f, 0.95f},
                                       Color{0.8f, 0.39f, 0.92f}, Color{0.99f, 0.81f, 0.2f}};
    // Numbers outside 1 to 4 come out white.
    return quality >= 1 && quality <= std::ssize(COLORS) ? COLORS[quality - 1] : Color::White();
}

}  // namespace threefold
