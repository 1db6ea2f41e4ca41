// Reading members of the SDK's JSON records, where a member holding null counts as absent.
#pragma once
#include <string_view>

#include "engine/json/json_fwd.hpp"

namespace OrvoAdComponent {

// The member `key` of an object, or null when `data` is no object or the member is absent or null.
const rr::Json* presentMember(const rr::Json& data, std::string_view key);

}  // namespace OrvoAdComponent
