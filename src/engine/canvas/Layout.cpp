/*
 * Notes nodes whose layout is out of date and settles their sizes later in one go. Step climbs
 * from each noted node to the topmost of the layout groups directly above it and rebuilds from
 * there, while ForceRebuild takes the given node and everything active below it at once. A rebuild
 * handles widths, then heights, each in two passes: nodes fit themselves from the leaves up, then
 * arrange their children from the root down. Marks on nodes inside a running rebuild are ignored,
 * or it would keep triggering itself.
 */
#include "engine/canvas/Layout.h"

#include <ranges>
#include <unordered_set>

#include "engine/app/FrameService.h"
#include "engine/canvas/LayoutGroups.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/scene/ComponentClass.h"

namespace threefold {

REGISTER_COMPONENT(LayoutElement)
REGISTER_COMPONENT(ContentFitter)

namespace {

// A rebuild can resize nodes deep below it, whose own layout follows in a further round.
constexpr int MOST_ROUNDS = 8;

template <class F>
void ForEachPart(const Node& node, F&& visit) {
    for (const auto& component : node.OwnedComponents()) {
        if (!component->Enabled()) continue;
        if (auto* part = dynamic_cast<LayoutPart*>(component.get())) Guarded([&] { visit(*part); });
    }
}

bool HasGroup(const Node* node) {
    const auto group = node ? node->GetComponent<LayoutGroup>() : nullptr;
    return group && group->Enabled();
}

// The nodes whose layout is out of date.
class LayoutQueue : public FrameService {
public:
    LayoutQueue() : FrameService(FramePhase::Layout) {}

    void Add(Node* node) {
        // Only an immediate repeat is caught here, which is cheap; other duplicates fall out in
        // Step.
        if (!node || mSettled.contains(node) || (!mDirty.empty() && mDirty.back() == node)) return;
        mDirty.emplace_back(node);
    }

    void Step() override {
        // A Flush from within a rebuild does nothing, as sizes are still in motion.
        if (!mSettled.empty()) return;
        for (int round = 0; round < MOST_ROUNDS && !mDirty.empty(); ++round) {
            std::unordered_set<const Node*> rebuilt;
            // The list is emptied first, so marks made during this round go to the next. Those
            // left after the last round wait for the next Step.
            for (Ref<Node> node : std::exchange(mDirty, {})) {
                if (!node || !node->ActiveInHierarchy()) continue;
                while (HasGroup(node->Parent())) node = node->Parent();
                // Children of one group climb to the same node, which needs only one rebuild per
                // round.
                if (rebuilt.insert(node).second) Rebuild(*node, false);
            }
        }
    }

    void Rebuild(Node& root, bool wholeTree) {
        // The list grows while it is walked, hence the index. Without wholeTree it goes below a
        // node only if that node has an enabled group.
        std::vector<Ref<Node>> parentsFirst{&root};
        for (size_t i = 0; i < parentsFirst.size(); ++i) {
            if (!wholeTree && !HasGroup(parentsFirst[i])) continue;
            for (const auto& child : parentsFirst[i]->OwnedChildren()) {
                if (child->ActiveSelf()) parentsFirst.emplace_back(child.get());
            }
        }
        // A rebuild can start inside another one, so the outer set is put back at the end.
        const auto outer = std::exchange(mSettled, {parentsFirst.begin(), parentsFirst.end()});
        // Widths are finished first, so a height may depend on the final width.
        for (int axis : {0, 1}) {
            for (const auto& node : parentsFirst | std::views::reverse) {
                ForEachPart(*node, [axis](LayoutPart& part) { part.FitSelf(axis); });
            }
            for (const auto& node : parentsFirst) {
                ForEachPart(*node, [axis](LayoutPart& part) { part.ArrangeChildren(axis); });
            }
        }
        mSettled = outer;
    }

private:
    std::vector<Ref<Node>> mDirty;
    // Those being rebuilt, whose changes are the rebuild's own doing.
    std::unordered_set<const Node*> mSettled;
};

}  // namespace

void Layout::MarkDirty(Node* node) {
    if (node && node->ActiveInHierarchy()) Singleton<LayoutQueue>().Add(node);
}

void Layout::ForceRebuild(Node* node) {
    if (node) Singleton<LayoutQueue>().Rebuild(*node, true);
}

void Layout::Flush() {
    Singleton<LayoutQueue>().Step();
}

void Layout::SetLength(Node& node, int axis, float length) {
    Vec2 delta = node.SizeDelta();
    // An unchanged length must not touch the node, or layouts would go on marking each other.
    if (node.Size()[axis] == length) return;
    const bool isStretched = node.AnchorMin()[axis] != node.AnchorMax()[axis];
    // On a stretched axis the delta is added to the anchors' span. With a span of 300 and a delta
    // of -20 the size is 280; a length of 250 needs -20 + 250 - 280 = -50.
    delta[axis] = isStretched ? delta[axis] + length - node.Size()[axis] : length;
    node.SetSizeDelta(delta);
}

void ContentFitter::FitSelf(int axis) {
    if (!Fits(mFit, axis)) return;
    // Starting at the minimum also absorbs the negative "no opinion". The maximum is applied last
    // and wins: a minimum of 50, content of 180 and a maximum of 120 give 120.
    float length = mMinSize[axis];
    ForEachPart(*GetNode(), [&](LayoutPart& part) { length = std::max(length, part.PreferredLength(axis)); });
    Layout::SetLength(*GetNode(), axis, mMaxSize[axis] > 0 ? std::min(length, mMaxSize[axis]) : length);
}

}  // namespace threefold
