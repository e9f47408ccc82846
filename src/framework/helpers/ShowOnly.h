#pragma once

#include <span>
#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

// Of nodes that stand for the values of something, shows that of one value. An index out of range hides them all.
inline void ShowOnly(std::span<const Ref<Node>> nodes, int index) {
    for (int i = 0; i < std::ssize(nodes); ++i) nodes[i]->SetActive(i == index);
}

inline void ShowOnlyChild(const Ref<Node>& container, int index) {
    ShowOnly(container->Children(), index);
}

// Of a template's fixed rows, shows as many as there are things to put into them.
template <class Row>
void ShowFirst(const std::vector<Ref<Row>>& rows, std::size_t count) {
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]->GetNode()->SetActive(i < count);
}

}  // namespace threefold
