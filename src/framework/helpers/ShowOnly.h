#pragma once

#include <span>

#include "engine/scene/Node.h"

namespace threefold {

// Of nodes that stand for the values of something, shows that of one value. An index out of range hides them all.
inline void ShowOnly(std::span<const Ref<Node>> nodes, int index) {
    for (int i = 0; i < std::ssize(nodes); ++i) nodes[i]->SetActive(i == index);
}

}  // namespace threefold
