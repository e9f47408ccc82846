/*
 * Keeps its copies for reuse by switching them on and off.
 */
#include "framework/widgets/NodePool.h"

namespace threefold {

Ref<Node> NodePool::Show(int index, const Node* prototype, Node* parent) {
    // With three copies, index 3 makes a fourth; index 4 makes none, and at() throws.
    if (index == std::ssize(mNodes)) {
        const Ref<Node> copy = Instantiate(prototype, parent);
        copy->SetLocalScale(1);
        mNodes.push_back(copy);
    }
    const Ref<Node> node = mNodes.at(index);
    node->SetActive(true);
    return node;
}

void NodePool::HideUnused(int usedCount) {
    for (int index = usedCount; index < std::ssize(mNodes); ++index) mNodes[index]->SetActive(false);
}

}  // namespace threefold
