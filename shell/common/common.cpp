// Common helpers.
#include "shell/common/common.hpp"

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"

// Helpers for dates, positions, angles and text that work from their arguments alone and leave the
// session flags untouched. Positions are parsed strictly, with an exception for bad text, while
// the other helpers answer with a plain value. The day check compares local year, month and day,
// so 23:59 and 00:01 two minutes later are different days.
bool Common::IsOneDay(std::time_t t1, std::time_t t2) {
  std::tm a{}, b{};
  localtime_r(&t1, &a);
  localtime_r(&t2, &b);
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

rr::Vector3 Common::StChangeV3(std::string_view name) {
  std::string text;
  for (char c : name)
    if (c != '(' && c != ')') text += c;
  std::vector<float> parts;
  std::size_t start = 0;
  // Stops after three parts, so "1,2,3,4" gives (1, 2, 3) and the rest is never parsed. An empty
  // part, as in "1,,3", throws inside the loop; "1,2" leaves it at the missing comma and fails the
  // size check below.
  while (parts.size() < 3) {
    std::size_t comma = text.find(',', start);
    std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    std::size_t first = part.find_first_not_of(" \t");
    std::size_t last = part.find_last_not_of(" \t");
    if (first == std::string::npos)
      throw std::invalid_argument("StChangeV3: '" + std::string(name) + "' is not a position");
    part = part.substr(first, last - first + 1);
    rr::text::NumberError why{};
    std::optional<float> v = rr::text::parseFloat(part, &why);
    if (!v)
      throw std::invalid_argument(rr::format(
          "StChangeV3: part {} '{}' of '{}' {}", parts.size() + 1, part, name,
          why == rr::text::NumberError::OutOfRange ? "is out of the float range" : "is not a number"));
    parts.push_back(*v);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (parts.size() < 3)
    throw std::invalid_argument("StChangeV3: '" + std::string(name) + "' has fewer than three parts");
  return {parts[0], parts[1], parts[2]};
}

void Common::UILookAt(rr::Transform& transform, const rr::Vector3& dir, const rr::Vector3& lookAxis) {
  transform.setRotation(rr::math::fromToRotation(lookAxis, dir));
}

float Common::GetTargetAngle(const rr::Transform& target, const rr::Transform& transform) {
  rr::Vector3 to = target.position() - transform.position();
  // With both at the same position there is no direction to measure.
  if (rr::math::sqrMagnitude(to) == 0) return 0;
  float angle = rr::math::angle(rr::vec3::forward, to);
  // The sign comes from the world x offset alone; an offset of exactly 0 keeps the angle positive.
  return to.x < 0 ? -angle : angle;
}

bool Common::HasChinese(std::string_view str) {
  // Decode UTF-8 just enough to find three-byte characters in the range.
  for (std::size_t i = 0; i < str.size();) {
    auto c = static_cast<unsigned char>(str[i]);
    if (c < 0x80) {
      ++i;
    } else if ((c & 0xE0) == 0xC0) {
      i += 2;
    } else if ((c & 0xF0) == 0xE0 && i + 2 < str.size() + 0) {
      // Joins 4, 6 and 6 payload bits: E4 B8 AD gives 0x4000 + 0xE00 + 0x2D = 0x4E2D, which is in
      // the range.
      unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(str[i + 1]) & 0x3Fu) << 6) |
                    (static_cast<unsigned char>(str[i + 2]) & 0x3Fu);
      if (cp >= 0x4E00 && cp <= 0x9FA5) return true;
      i += 3;
    } else {
      i += 4;
    }
  }
  return false;
}
