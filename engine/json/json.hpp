// The engine's JSON type with its full definition (include in .cpp files only: it is slow to compile).
#pragma once
#include <nlohmann/json.hpp>

#include "engine/json/json_fwd.hpp"
