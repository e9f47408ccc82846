/*
 * Turns the text of a curve into keys sorted by time and evaluates them. Parse lets no empty or
 * disordered list through, and At relies on both for its binary search and its first key.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

#include "engine/scene/Fields.h"

namespace threefold {
namespace {

float ReadNumber(std::string_view text) {
    const auto number = ParseNumber<float>(text);
    if (!number) RejectField("a number", text);
    return *number;
}

std::optional<Ease> ReadApproach(std::string_view name) {
    if (name == "step") return std::nullopt;
    if (name == "linear") return Ease::Linear;
    if (name == "in") return Ease::InQuad;
    if (name == "out") return Ease::OutQuad;
    const auto ease = EnumFromName<Ease>(name);
    if (!ease) RejectField("the name of an ease", name);
    return ease;
}

}  // namespace

Curve Curve::Parse(std::string_view text) {
    const auto words = Words(text);
    if (words.empty()) RejectField("at least one key", text);

    Curve curve;
    // The constructor put in a constant key, which would otherwise count as the first.
    curve.mKeys.clear();
    // Three words lie at 0, 0.5 and 1; a single one lies at 0. An untimed word goes by its index,
    // also among timed ones.
    const float spacing = 1 / std::max(1.0f, static_cast<float>(words.size() - 1));
    for (const auto word : words) {
        const auto parts = Split(word, ':');
        if (parts.size() > 3) RejectField("time:value:ease", word);
        const bool isTimed = parts.size() > 1;
        const float time = isTimed ? ReadNumber(parts[0]) : spacing * static_cast<float>(curve.mKeys.size());
        if (!curve.mKeys.empty() && time < curve.mKeys.back().Time) RejectField("keys in the order of time", text);
        curve.mKeys.push_back(
            {time, ReadNumber(parts[isTimed ? 1 : 0]), parts.size() == 3 ? ReadApproach(parts[2]) : Ease::InOutSine});
    }
    return curve;
}

// The search finds the first key later than time, so the divisor is above zero even where two keys
// share a time; there the later one wins, as a jump. With keys 0:0 and .5:10:linear, time .25 is
// halfway and gives 5.
float Curve::At(float time) const {
    const auto next = std::ranges::upper_bound(mKeys, time, {}, &Key::Time);
    if (next == mKeys.begin()) return next->Value;
    const Key& last = *std::prev(next);
    if (next == mKeys.end() || !next->Approach) return last.Value;
    return std::lerp(last.Value, next->Value, Eased(*next->Approach, (time - last.Time) / (next->Time - last.Time)));
}

void ParseField(std::string_view text, Curve& curve, const FieldContext&) {
    curve = Curve::Parse(text);
}

}  // namespace threefold
