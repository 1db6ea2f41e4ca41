// JSON member lookup with null as absent.
#include "sdk/core/orvo_json.hpp"

#include "engine/json/json.hpp"

namespace OrvoAdComponent {

const rr::Json* presentMember(const rr::Json& data, std::string_view key) {
  if (!data.is_object()) return nullptr;
  auto it = data.find(key);
  return it == data.end() || it->is_null() ? nullptr : &*it;
}

}  // namespace OrvoAdComponent
