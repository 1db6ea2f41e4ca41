// "The value's text" of JSON values and non-throwing parsing.
#include "engine/json/json_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/text/number_text.hpp"

namespace rr {

std::string shortestNumberText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";  // also for -0, which reads back as 0 everywhere we use it

  // The shortest round-trip digits come from to_chars; the notation is chosen from their exponent.
  char sci[64];
  auto [sciEnd, sciErr] = std::to_chars(sci, sci + sizeof sci, value, std::chars_format::scientific);
  if (sciErr != std::errc()) return std::to_string(value);
  std::string text(sci, sciEnd);
  std::size_t e = text.find('e');
  // to_chars writes a signed whole exponent ("e+20", "e-07").
  int exponent = rr::text::parseInt32(std::string_view(text).substr(e + 1)).value_or(0);
  if (exponent >= -4 && exponent < 15) {
    char fixed[400];
    auto [fixedEnd, fixedErr] = std::to_chars(fixed, fixed + sizeof fixed, value, std::chars_format::fixed);
    if (fixedErr == std::errc()) return std::string(fixed, fixedEnd);
  }
  // Scientific as "1.5E+20": upper-case marker, sign always, at least two exponent digits.
  std::string mantissa = text.substr(0, e);
  char exponentText[16];
  std::snprintf(exponentText, sizeof exponentText, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return mantissa + exponentText;
}

std::string jsonValueText(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string:
      return value.get_ref<const std::string&>();
    case Json::value_t::boolean:
      return boolText(value.get<bool>());
    case Json::value_t::number_integer:
      return std::to_string(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return std::to_string(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return shortestNumberText(value.get<double>());
    case Json::value_t::null:
    case Json::value_t::discarded:
      return "";
    // Invalid UTF-8 inside is replaced rather than thrown on: a log line must never fail.
    default:
      return value.dump(-1, ' ', false, Json::error_handler_t::replace);
  }
}

std::string jsonExcerpt(const Json& value, std::size_t maxBytes) {
  std::string text = jsonValueText(value);
  if (text.size() <= maxBytes) return text;
  // Cut on a UTF-8 character boundary so the excerpt stays printable.
  std::size_t cut = maxBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.resize(cut);
  return text + "...";
}

namespace {

// The deepest nesting of arrays and objects outside strings, stopping as soon as it passes `limit`;
// returns the offset where it did, or nothing. Runs before the parser so that no value deeper than
// the limit is ever built.
std::optional<std::size_t> nestingPastLimit(std::string_view text, std::size_t limit) {
  std::size_t depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return i;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return std::nullopt;
}

}  // namespace

std::optional<Json> tryParseJson(std::string_view text, std::string* error, JsonLimits limits) {
  if (text.size() > limits.maxBytes) {
    if (error)
      *error =
          format("the text is {} bytes long, more than the {} bytes allowed", text.size(), limits.maxBytes);
    return std::nullopt;
  }
  if (auto at = nestingPastLimit(text, limits.maxDepth)) {
    if (error) *error = format("arrays and objects nest more than {} deep at byte {}", limits.maxDepth, *at);
    return std::nullopt;
  }
  try {
    return Json::parse(text);
  } catch (const Json::exception& e) {
    if (error) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace rr
