#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace threefold {

class Image;
class Node;

// What the unit, equipment and blessing cells have in common.
class CellUtils {
public:
    // An index out of range hides them all. A cell may go without the container.
    static void ShowOnlyChild(const Ref<Node>& container, int index);
    // Gives a card's frame, where the cell has one, the colour of the quality.
    static void ShowCardFrame(const Ref<Image>& frame, const std::string& skin, int quality);
};

}  // namespace threefold
