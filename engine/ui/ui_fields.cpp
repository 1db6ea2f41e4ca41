// Reading enumerations by name or number.
#include "engine/ui/ui_fields.hpp"

#include <string>

#include "engine/json/json.hpp"

namespace rr {

int readEnumField(const Json& j, std::string_view enumName, std::initializer_list<std::string_view> names) {
  // Callers pass the stringised type from RR_ENUM_FIELD, so rr::TextAnchor is reported in errors
  // as plain TextAnchor.
  if (enumName.starts_with("rr::")) enumName.remove_prefix(4);
  std::string list;
  for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
  int count = static_cast<int>(names.size());
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    int i = 0;
    for (std::string_view n : names) {
      // The match is exact, including case, and the position found becomes the enumerator's value,
      // so the names must follow the declaration order without gaps.
      if (n == s) return i;
      ++i;
    }
    throw FieldError("unknown " + std::string(enumName) + " '" + s + "' (" + list + ")");
  }
  int v = FieldReader::readInt(j);
  // The codec casts the result unchecked, so this bound keeps out values with no enumerator: with
  // four names, 3 passes and 4 throws.
  if (v < 0 || v >= count)
    throw FieldError(std::string(enumName) + " " + std::to_string(v) + " is out of range 0.." +
                     std::to_string(count - 1) + " (" + list + ")");
  return v;
}

}  // namespace rr
