#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace threefold {

class MapGrids;

// A* over the free cells, in four directions. How ties break decides how armies walk, so the order is fixed.
class PathFinder {
public:
    explicit PathFinder(const MapGrids& map) : mMap(map) {}

    // From source to target, both included; empty when there is no way.
    std::vector<Vec2i> FindPath(Vec2i source, Vec2i target);

private:
    struct PathNode {
        enum class State { Unseen, Open, Closed };

        State Status = State::Unseen;
        const PathNode* ParentNode = nullptr;
        Vec2i Coord{};
        int RealToSrc = 0;
        int EstimateToDst = 0;

        int FinalVal() const { return RealToSrc + EstimateToDst; }
    };
    static constexpr int STRAIGHT_DIS = 1;

    PathNode& NodeAt(Vec2i coord);
    int CalculateEstimateToDst(Vec2i coord) const;
    void SortOpen();
    void ExpandFirst();

    const MapGrids& mMap;
    Vec2i mDstCoord{};
    // One node for each cell, reused by every search.
    std::vector<PathNode> mNodes;
    std::vector<PathNode*> mOpenDic;
    const PathNode* mDstNode = nullptr;
};

}  // namespace threefold
