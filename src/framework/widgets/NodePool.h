#pragma once

#include <vector>

#include "engine/scene/Node.h"

namespace threefold {

// Copies of a template, in order. They are hidden when not needed, and used again.
class NodePool {
public:
    // Activates copy `index`; where that is the next one, makes it under the parent first.
    Ref<Node> Show(int index, const Node* prototype, Node* parent);
    void HideUnused(int usedCount);
    void Clear() { mNodes.clear(); }
    const std::vector<Ref<Node>>& Nodes() const { return mNodes; }

private:
    std::vector<Ref<Node>> mNodes;
};

}  // namespace threefold
