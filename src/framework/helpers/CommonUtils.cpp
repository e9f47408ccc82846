/*
 * Stateless helpers for random draws, short texts for numbers, angles, dates, node trees and
 * folders. Most stand alone; RandomIndex makes a draw and leaves the choice to IndexOfDraw,
 * NumForShort picks the unit for InUnits, and the delayed show and hide go through TimerManager. A
 * draw with nothing to pick from answers -1.
 */
#include "framework/helpers/CommonUtils.h"

#include <algorithm>
#include <numeric>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "framework/kernel/TimerManager.h"

namespace threefold {
namespace {

// With decimals only where at least `smallest` is left over.
std::string InUnits(int number, float unit, float smallest, std::string_view fractional, std::string_view whole) {
    const float scaled = static_cast<float>(number) / unit;
    const float truncated = std::trunc(scaled);
    // In units of 10,000 with a smallest of 0.01, 125,000 gives 12.5 and is written with decimals,
    // while 120,050 leaves only 0.005 over and becomes a plain 12.
    return scaled - truncated >= smallest ? Format(fractional, scaled) : Format(whole, static_cast<int>(truncated));
}

}  // namespace

// The chance is in percent: 25 wins on the draws 0 to 2499 out of 10,000. From 100 up it wins
// without a draw, which also keeps the multiplication small.
bool CommonUtils::Bet(int chance) {
    if (chance <= 0) return false;
    return chance >= 100 || Random::Range(0, 10000) < chance * 100;
}

int CommonUtils::RandomIndex(std::span<const float> weights) {
    if (weights.empty()) return -1;
    // The weights need not add up to 1. The float start value makes this sum run as the one in
    // IndexOfDraw does, so that a draw at the upper end still finds an index. If all weights are
    // 0, the answer is -1.
    return IndexOfDraw(weights, Random::Range(0.0f, std::accumulate(weights.begin(), weights.end(), 0.0f)));
}

// Lays the weights end to end and returns the stretch that the draw falls in: with 2, 0 and 3, a
// draw of 2 gives index 0 and one of 2.5 gives index 2. A draw beyond the total gives -1.
int CommonUtils::IndexOfDraw(std::span<const float> weights, float draw) {
    float sum = 0;
    for (int i = 0; i < std::ssize(weights); ++i) {
        sum += weights[i];
        // The first stretch includes its lower end, or a draw of exactly 0 would pick nothing.
        if (weights[i] > 0 && draw <= sum) return i;
    }
    return -1;
}

// The pick is added to `maskList`, so repeated calls with the same list never repeat an index and
// end with -1. With a count of 4 and 1 and 3 masked, it draws from 0 and 2.
int CommonUtils::GetRandomIndex(int totalCount, std::vector<int>& maskList) {
    std::vector<int> free;
    for (int index = 0; index < totalCount; ++index)
        if (std::ranges::count(maskList, index) == 0) free.push_back(index);
    if (free.empty()) return -1;
    return maskList.emplace_back(free[Random::Range(0, static_cast<int>(free.size()))]);
}

void CommonUtils::SetGameSpeed(float speed) {
    Time::SetScale(speed);
}

// Pads each part to `segment` digits and joins them: 1.2.3 with 2 gives 010203, read as 10203.
// Results compare in version order only if the versions have equally many parts and no part is
// longer than `segment`.
int CommonUtils::VersionToInt(std::string_view version, int segment) {
    const std::string style = "D" + std::to_string(segment);
    std::string digits;
    for (const std::string_view part : Split(version, '.')) {
        const auto number = ParseNumber<unsigned>(part);
        // The question mark makes the parse of the whole fail, so one bad part turns the result
        // into 0.
        digits += number ? FormatArg(*number).ToString(style) : "?";
    }
    const auto number = ParseNumber<int>(digits);
    if (!number) Log::Error("\"{0}\" is not a version such as 1.2.3", version);
    return number.value_or(0);
}

// Below 100,000, and for negative numbers, the digits stay as they are.
std::string CommonUtils::NumForShort(int number) {
    if (number >= 100'000'000) return InUnits(number, 1e8f, 0.001f, "{0:F3}亿", "{0}亿");
    if (number >= 100'000) return InUnits(number, 1e4f, 0.01f, "{0:F2}万", "{0}万");
    return std::to_string(number);
}

// Shifts by whole turns into the range from `offset` to `offset` + 360, both ends included: with
// an offset of 0, -90 becomes 270, 800 becomes 80 and 360 stays.
float CommonUtils::Clamp360(float original, float offset) {
    constexpr float TURN = 360;
    if (original < offset) return original + TURN * std::ceil((offset - original) / TURN);
    if (original > offset + TURN) return original - TURN * std::ceil((original - offset - TURN) / TURN);
    return original;
}

std::int64_t CommonUtils::DateToTimestamp(TimePoint date) {
    return std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count();
}

TimePoint CommonUtils::TimestampToDate(std::int64_t timestamp) {
    // The server's word may lie beyond what the clock can hold.
    constexpr auto LIMIT = std::chrono::duration_cast<std::chrono::seconds>(TimePoint::duration::max()).count() / 2;
    // At half the clock's range, even the difference between the two extreme dates still fits.
    return TimePoint(std::chrono::seconds(std::clamp<std::int64_t>(timestamp, -LIMIT, LIMIT)));
}

std::int64_t CommonUtils::DateToTimestampMillisecond(TimePoint date) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
}

TimePoint CommonUtils::TimestampToDateMillisecond(std::int64_t timestamp) {
    return TimePoint(std::chrono::milliseconds(timestamp));
}

void CommonUtils::PrintListInt(std::span<const int> list, std::string prefix) {
    for (const int item : list) prefix += "\r\n" + std::to_string(item);
    Log::Info(prefix);
}

// An inactive child is skipped with all that is below it; the node passed in is set even if
// inactive.
void CommonUtils::SetAllLayer(const Ref<Node>& node, int layer) {
    node->SetLayer(layer);
    for (const auto& child : node->Children())
        if (child->ActiveSelf()) SetAllLayer(child, layer);
}

void CommonUtils::NormalizeSizeAndRotation(const Ref<Node>& node) {
    node->SetRotation(0);
    node->SetLocalScale(1);
}

void CommonUtils::NormalizeGob(const Ref<Node>& node) {
    NormalizeSizeAndRotation(node);
    node->SetLocalPosition({});
}

void CommonUtils::DelayShowGob(const Ref<Node>& node, float delay) {
    node->SetActive(false);
    // The node is also the callback's owner, so nothing is shown if it has gone by then.
    TimerManager::Instance().Schedule({node, [node] { node->SetActive(true); }}, delay);
}

void CommonUtils::DelayHideGob(const Ref<Node>& node, float delay) {
    TimerManager::Instance().Schedule({node, [node] { node->SetActive(false); }}, delay);
}

void CommonUtils::DestoryAllChildren(const Ref<Node>& container, float delay) {
    for (const auto& child : container->Children()) child->Destroy(std::max(delay, 0.0f));
}

float CommonUtils::GetClipLength(const Animator* animator, std::string_view clipName) {
    return animator ? animator->ClipLength(clipName) : 0;
}

// Points at every `delta` from the start, without the two ends: a length of 10 and a delta of 3
// give points at 3, 6 and 9.
std::vector<glm::vec3> CommonUtils::GenerateSmoothPoints(glm::vec3 start, glm::vec3 end, float delta) {
    const float length = glm::distance(start, end);
    std::vector<glm::vec3> points;
    // The condition also covers a delta of 0 or less and equal ends, so the division by the length
    // never meets 0.
    for (float step = 1; delta > 0 && delta * step < length; ++step)
        points.push_back(start + (end - start) / length * (delta * step));
    return points;
}

void CommonUtils::CheckDirectory(const std::filesystem::path& rootPath, const std::filesystem::path& subPath) {
    std::error_code error;
    // Joining an absolute path would discard `rootPath`, hence relative_path.
    const auto folder = (rootPath / subPath.relative_path()).parent_path();
    std::filesystem::create_directories(folder, error);
    if (error) Log::Error("{0}: {1}", folder.string(), error.message());
}

}  // namespace threefold
