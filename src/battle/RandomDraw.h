#pragma once

#include <vector>

#include "engine/core/Random.h"

namespace threefold {

// The list must not be empty.
template <class T>
T RandomItem(const std::vector<T>& items) {
    return items.at(Random::Range(0, static_cast<int>(items.size())));
}

// Up to `count` of the items, in the order in which they were drawn.
template <class T>
std::vector<T> RandomDraw(std::vector<T> items, int count) {
    std::vector<T> drawn;
    while (!items.empty() && std::ssize(drawn) < count) {
        const auto item = items.begin() + Random::Range(0, static_cast<int>(items.size()));
        drawn.push_back(*item);
        items.erase(item);
    }
    return drawn;
}

}  // namespace threefold
