/*
 * Searches outward from the source, closing one node a round, until the target is seen or no open
 * node is left. In each round SortOpen brings the best open node to the front and ExpandFirst
 * closes it and opens its free neighbours; FindPath then follows the parent links back from the
 * target. Those links, mOpenDic and mDstNode all point into mNodes, so it must not be resized
 * during a search.
 */
#include "battle/field/PathFinder.h"

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "battle/GameUtils.h"
#include "battle/SmallSort.h"
#include "battle/field/MapGrids.h"

namespace threefold {

std::vector<Vec2i> PathFinder::FindPath(Vec2i source, Vec2i target) {
    // The source need only be on the map, so a unit may stand there, but the target must be
    // available. Asking for the source itself gives an empty path, as only newly seen neighbours
    // are compared with the target.
    if (!mMap.CheckCoordInMap(source) || !mMap.CheckCoordAvailable(target)) return {};

    mDstCoord = target;
    mDstNode = nullptr;
    mNodes.assign(static_cast<std::size_t>(mMap.MapSize.x * mMap.MapSize.y), {});
    NodeAt(source) = {.Status = PathNode::State::Open, .Coord = source};
    mOpenDic.assign(1, &NodeAt(source));
    while (!mOpenDic.empty() && !mDstNode) {
        SortOpen();
        ExpandFirst();
    }

    std::vector<Vec2i> path;
    for (const PathNode* node = mDstNode; node; node = node->ParentNode) path.push_back(node->Coord);
    std::ranges::reverse(path);
    return path;
}

PathFinder::PathNode& PathFinder::NodeAt(Vec2i coord) {
    // On a map 6 wide, (2, 3) is node 3 * 6 + 2 = 20.
    return mNodes[coord.y * mMap.MapSize.x + coord.x];
}

int PathFinder::CalculateEstimateToDst(Vec2i coord) const {
    return GameUtils::GetManhattanDistance(coord, mDstCoord);
}

void PathFinder::SortOpen() {
    SmallSort(mOpenDic, [](const PathNode* node) {
        // Of two nodes with a final value of 5, the one with estimate 2 goes before the one with
        // 3; after that the smaller coordinate sum wins.
        return std::tuple(node->FinalVal(), node->EstimateToDst, node->Coord.x + node->Coord.y);
    });
}

void PathFinder::ExpandFirst() {
    static constexpr std::array STEPS{Vec2i{0, -1}, Vec2i{-1, 0}, Vec2i{1, 0}, Vec2i{0, 1}};

    PathNode& node = *std::exchange(mOpenDic.front(), nullptr);
    node.Status = PathNode::State::Closed;
    const int cost = node.RealToSrc + STRAIGHT_DIS;
    for (const Vec2i& step : STEPS) {
        const Vec2i coord = node.Coord + step;
        if (!mMap.CheckCoordAvailable(coord)) continue;
        PathNode& next = NodeAt(coord);
        if (next.Status == PathNode::State::Unseen) {
            next = {PathNode::State::Open, &node, coord, cost, CalculateEstimateToDst(coord)};
            // The first sight of the target is already a shortest way: its neighbour has estimate
            // 1, so the cost here equals that neighbour's final value, the least among the open
            // nodes.
            if (coord == mDstCoord) {
                mDstNode = &next;
            } else {
                // The first new neighbour takes the freed place, and so wins every full tie of the next sort.
                (mOpenDic.front() ? mOpenDic.emplace_back() : mOpenDic.front()) = &next;
            }
        } else if (next.Status == PathNode::State::Open && cost < next.RealToSrc) {
            // The estimate depends on the cell alone and stays; the next SortOpen puts the node in
            // its new place.
            next.RealToSrc = cost;
            next.ParentNode = &node;
        }
    }
    // With no new neighbour the emptied front place is removed, so SortOpen never meets a null.
    if (!mOpenDic.front()) mOpenDic.erase(mOpenDic.begin());
}

}  // namespace threefold
