#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <glm/vec3.hpp>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/OrderedMap.h"
#include "engine/scene/Node.h"

namespace threefold {

class Animator;

using TimePoint = std::chrono::system_clock::time_point;

// What the rules and the screens share: chance, the game speed, conversions and chores on the node tree.
class CommonUtils {
public:
    // True with a chance of that many percent. Draws no number at 0 or less, nor at 100 or more.
    static bool Bet(int chance);
    // A key with a chance in proportion to its weight; the default key when no weight is above 0.
    template <class Key>
    static Key RandomPick(const OrderedMap<Key, float>& dataDic) {
        std::vector<float> weights;
        for (const auto& entry : dataDic) weights.push_back(entry.second);
        const int index = RandomIndex(weights);
        return index < 0 ? Key{} : (dataDic.begin() + index)->first;
    }
    // The index of the weight whose stretch of the total holds the draw, or -1.
    static int IndexOfDraw(std::span<const float> weights, float draw);
    // An index below the count that is not in the list, which it joins; -1 when none is left.
    static int GetRandomIndex(int totalCount, std::vector<int>& maskList);

    static float PercentToFloat(int percent) { return static_cast<float>(percent) * 0.01f; }
    static float TenThousandthsToFloat(int tenThousandths) { return static_cast<float>(tenThousandths) * 0.0001f; }
    static void SetGameSpeed(float speed);
    // "1.2.3" with 2 digits a part is 10203. Anything but dotted numbers that fit is an error and gives 0.
    static int VersionToInt(std::string_view version, int segment = 2);
    // In Chinese units from 100,000 up.
    static std::string NumForShort(int number);
    // The same angle, between `offset` and a full turn above it.
    static float Clamp360(float original, float offset = 0);

    static std::int64_t DateToTimestamp(TimePoint date);
    static TimePoint TimestampToDate(std::int64_t timestamp);
    static std::int64_t DateToTimestampMillisecond(TimePoint date);
    static TimePoint TimestampToDateMillisecond(std::int64_t timestamp);

    static void PrintListInt(std::span<const int> list, std::string prefix);
    template <class List>
    static std::string ListToString(const List& list) {
        std::string text;
        for (const auto& item : list) text += Format(",{0}", item);
        return text.erase(0, 1);
    }

    template <class T>
    static Ref<T> CheckComponent(const Ref<Node>& node) {
        return node->GetOrAddComponent<T>();
    }
    // On the node and on everything below it, active or not.
    template <class T>
    static std::vector<Ref<T>> GetChildList(const Ref<Node>& parent) {
        return parent->GetComponentsInChildren<T>(true);
    }
    // One entry for each direct child, empty for a child without the component.
    template <class T>
    static std::vector<Ref<T>> GetChildListFirstLayer(const Ref<Node>& parent) {
        std::vector<Ref<T>> components;
        for (const auto& child : parent->Children()) components.push_back(child->GetComponent<T>());
        return components;
    }
    static std::vector<Ref<Node>> GetChildGobList(const Ref<Node>& parent) { return parent->Children(); }
    // Passes over descendants that are switched off.
    static void SetAllLayer(const Ref<Node>& node, int layer);
    static void NormalizeSizeAndRotation(const Ref<Node>& node);
    static void NormalizeGob(const Ref<Node>& node);
    // These two use timers, so a scene load calls them off.
    static void DelayShowGob(const Ref<Node>& node, float delay);
    static void DelayHideGob(const Ref<Node>& node, float delay);
    // At the end of the frame for a delay below 0.
    static void DestoryAllChildren(const Ref<Node>& container, float delay = -1);
    // In seconds; 0 without an animator or such a clip.
    static float GetClipLength(const Animator* animator, std::string_view clipName);

    // Points `delta` apart on the line between the two, without either of them.
    static std::vector<glm::vec3> GenerateSmoothPoints(glm::vec3 start, glm::vec3 end, float delta);
    // Makes the folders that lead to the file `subPath`.
    static void CheckDirectory(const std::filesystem::path& rootPath, const std::filesystem::path& subPath);

private:
    static int RandomIndex(std::span<const float> weights);
};

}  // namespace threefold
