// Forward declaration of the engine's JSON type, for headers that only pass it around.
#pragma once
#include <nlohmann/json_fwd.hpp>

namespace rr {
// The one JSON type of the program: objects keep their members in insertion order.
using Json = nlohmann::ordered_json;
}  // namespace rr
