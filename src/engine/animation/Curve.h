#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/tween/Ease.h"

namespace threefold {

struct FieldContext;

// A number keyed over the fraction of a clip or of a particle's life, from 0 to 1.
class Curve {
public:
    explicit Curve(float constant = 0) : mKeys{{0, constant, Ease::Linear}} {}

    // Keys are "value" (evenly spread), "time:value" or "time:value:ease". Throws for anything else.
    static Curve Parse(std::string_view text);

    // Holds the first and the last value outside the keys.
    float At(float time) const;

private:
    struct Key {
        float Time, Value;
        // How the value gets here from the key before; without an ease it jumps.
        std::optional<Ease> Approach;
    };

    std::vector<Key> mKeys;
};

void ParseField(std::string_view text, Curve& curve, const FieldContext&);

}  // namespace threefold
