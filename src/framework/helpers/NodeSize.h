/*
 * Changes one side of a node's size and writes the other back as read.
 */
#pragma once

#include "engine/scene/Node.h"

namespace threefold {

inline void SetWidth(Node& node, float width) {
    node.SetSize({width, node.Size().y});
}

inline void SetHeight(Node& node, float height) {
    node.SetSize({node.Size().x, height});
}

}  // namespace threefold
