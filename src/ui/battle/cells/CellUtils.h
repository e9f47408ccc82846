#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace threefold {

class Image;

// What the cells and counters of the battle and collection screens have in common.
class CellUtils {
public:
    // Gives a card's frame, where the cell has one, the colour of the quality.
    static void ShowCardFrame(const Ref<Image>& frame, const std::string& skin, int quality);
    // The number in a picture's corner, which a single copy goes without.
    static std::string CopiesText(int count) { return count < 2 ? "" : std::to_string(count); }
    // For a colour tag around an amount that the player holds.
    static const char* AmountColor(bool isEnough) { return isEnough ? "#00FF00" : "#FF0000"; }
};

}  // namespace threefold
