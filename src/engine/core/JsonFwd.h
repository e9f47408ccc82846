#pragma once

#include <nlohmann/json_fwd.hpp>

namespace threefold {

// A JSON value whose objects keep their keys in insertion order.
using Json = nlohmann::ordered_json;

}  // namespace threefold
