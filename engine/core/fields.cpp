// Typed reads of template JSON values.
#include "engine/core/fields.hpp"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/json/json.hpp"
#include "engine/text/color_text.hpp"

namespace rr {
namespace {
// Converts JSON values to the types of component members and refuses those that do not fit. A
// reader checks the kind first; a mismatch goes to wrong, which uses kindOf to say what was found
// and throws FieldError. Values of the right kind but out of range get their own message. The
// vector, rotation and colour readers share floats, and readInt narrows the result of readInt64.
const char* kindOf(const Json& j) {
  if (j.is_null()) return "null";
  if (j.is_boolean()) return "a boolean";
  // Tested before is_number, which also accepts integers.
  if (j.is_number_integer() || j.is_number_unsigned()) return "an integer";
  if (j.is_number()) return "a number";
  if (j.is_string()) return "a string";
  if (j.is_array()) return "an array";
  return "an object";
}

[[noreturn]] void wrong(const Json& j, const char* expected) {
  throw FieldError(std::string("expected ") + expected + ", got " + kindOf(j));
}

std::vector<float> floats(const Json& j, std::size_t minCount, std::size_t maxCount, const char* expected) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount) wrong(j, expected);
  std::vector<float> out;
  for (const Json& item : j) {
    if (!item.is_number()) wrong(j, expected);
    out.push_back(item.get<float>());
  }
  return out;
}
}  // namespace

bool FieldReader::readBool(const Json& j) {
  if (!j.is_boolean()) wrong(j, "a boolean");
  return j.get<bool>();
}

long long FieldReader::readInt64(const Json& j) {
  // Checked before the signed read, where 9223372036854775808 would turn negative.
  if (j.is_number_unsigned() &&
      j.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
    throw FieldError("integer " + std::to_string(j.get<unsigned long long>()) +
                     " is out of the 64-bit range");
  if (j.is_number_integer() || j.is_number_unsigned()) return j.get<long long>();
  if (j.is_number_float()) {
    double d = j.get<double>();
    // Whole-valued floats pass, so 3.0 reads as 3 while 3.5 is refused. The bound lies just below
    // the 64-bit limit of about 9.22e18, which keeps the cast defined and also rejects infinity.
    if (std::floor(d) == d && std::fabs(d) < 9.2e18) return static_cast<long long>(d);
  }
  wrong(j, "an integer");
}

int FieldReader::readInt(const Json& j) {
  // Reading in 64 bits first lets 3000000000 be reported as out of range instead of wrapping.
  long long v = readInt64(j);
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
    throw FieldError("integer " + std::to_string(v) + " is out of the 32-bit range");
  return static_cast<int>(v);
}

float FieldReader::readFloat(const Json& j) {
  if (!j.is_number()) wrong(j, "a number");
  float v = j.get<float>();
  // A value such as 1e39 is finite as a double but becomes infinity as a float.
  if (!std::isfinite(v)) throw FieldError("number " + j.dump() + " is out of the 32-bit float range");
  return v;
}

double FieldReader::readDouble(const Json& j) {
  if (!j.is_number()) wrong(j, "a number");
  return j.get<double>();
}

std::string FieldReader::readString(const Json& j) {
  if (!j.is_string()) wrong(j, "a string");
  return j.get<std::string>();
}

Vector2 FieldReader::readVector2(const Json& j) {
  // Equal minimum and maximum counts refuse both missing and extra items.
  auto f = floats(j, 2, 2, "[x, y]");
  return {f[0], f[1]};
}

Vector3 FieldReader::readVector3(const Json& j) {
  auto f = floats(j, 3, 3, "[x, y, z]");
  return {f[0], f[1], f[2]};
}

Vector4 FieldReader::readVector4(const Json& j) {
  auto f = floats(j, 4, 4, "[x, y, z, w]");
  return {f[0], f[1], f[2], f[3]};
}

Quaternion FieldReader::readRotation(const Json& j) {
  auto f = floats(j, 3, 3, "Euler angles [x, y, z] in degrees");
  return math::euler(f[0], f[1], f[2]);
}

Color FieldReader::readColor(const Json& j) {
  // A string is settled here: it parses as hex or throws, and is not tried as an array.
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (std::optional<Color> c = rr::text::parseHexColor(s)) return *c;
    throw FieldError("colour '" + s + "' is not #RRGGBB or #RRGGBBAA");
  }
  auto f = floats(j, 3, 4, "a colour [r, g, b, a] or \"#RRGGBBAA\"");
  // Three items mean opaque: [1, 0.5, 0] gets alpha 1.
  return {f[0], f[1], f[2], f.size() == 4 ? f[3] : 1.0f};
}

std::size_t FieldReader::arraySize(const Json& j) {
  if (!j.is_array()) wrong(j, "an array");
  return j.size();
}

// An index past the end throws the JSON library's own exception, not FieldError, so callers stay
// below arraySize.
const Json& FieldReader::arrayAt(const Json& j, std::size_t index) { return j.at(index); }

bool FieldReader::isNull(const Json& j) { return j.is_null(); }

}  // namespace rr
