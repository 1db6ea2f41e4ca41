// Invariant number and boolean texts.
#include "engine/text/number_text.hpp"

#include <charconv>
#include <system_error>

namespace rr::text {
namespace {

// Reads numbers and booleans from text without regard to locale. The four number readers share
// parse, which has numberPart trim the text and check its start, then lets from_chars convert it
// and requires that every character was used. Failures go through fail, which returns nothing and
// stores the reason if the caller gave a pointer; success leaves that reason untouched. parseBool
// shares only the trimming.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

template <class T>
std::optional<T> fail(NumberError error, NumberError* why) {
  if (why) *why = error;
  return std::nullopt;
}

// The number part of a text: trimmed, and without a plus sign (from_chars takes a minus only). A sign
// must be followed by a digit (or, for floats, a point), never by another sign or white space.
std::optional<std::string_view> numberPart(std::string_view text, bool point, NumberError* why) {
  text = trimSpace(text);
  if (text.empty()) return fail<std::string_view>(NumberError::Empty, why);
  std::size_t sign = text.front() == '+' || text.front() == '-' ? 1 : 0;
  // Catches a lone sign, and also "inf" and "nan", which from_chars would accept for
  // floating-point types.
  if (sign == text.size() || !(isDigit(text[sign]) || (point && text[sign] == '.')))
    return fail<std::string_view>(NumberError::NotANumber, why);
  if (text.front() == '+') text.remove_prefix(1);
  return text;
}

template <class T>
std::optional<T> parse(std::string_view text, bool point, NumberError* why) {
  std::optional<std::string_view> part = numberPart(text, point, why);
  if (!part) return std::nullopt;
  T value{};
  auto [end, error] = std::from_chars(part->data(), part->data() + part->size(), value);
  // Tested before the leftover check, so for a 32-bit integer "99999999999x" counts as out of
  // range, while "12x" is not a number.
  if (error == std::errc::result_out_of_range) return fail<T>(NumberError::OutOfRange, why);
  if (error != std::errc() || end != part->data() + part->size())
    return fail<T>(NumberError::NotANumber, why);
  return value;
}

}  // namespace

std::string_view trimSpace(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n\v\f";
  std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  // The last search cannot fail, since a character other than white space was found above. For "
  // 42 " first is 2 and last is 3, giving length 2.
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<std::int32_t> parseInt32(std::string_view text, NumberError* why) {
  return parse<std::int32_t>(text, false, why);
}

std::optional<std::int64_t> parseInt64(std::string_view text, NumberError* why) {
  return parse<std::int64_t>(text, false, why);
}

std::optional<float> parseFloat(std::string_view text, NumberError* why) {
  return parse<float>(text, true, why);
}

std::optional<double> parseDouble(std::string_view text, NumberError* why) {
  return parse<double>(text, true, why);
}

std::string numberErrorText(std::string_view text, NumberError why, std::string_view kind) {
  std::string quoted = "'" + std::string(text) + "'";
  if (why == NumberError::OutOfRange) return quoted + " is out of the range of " + std::string(kind);
  // Empty text shares this wording, with nothing between the quotes.
  return quoted + " is not " + std::string(kind);
}

std::optional<bool> parseBool(std::string_view text) {
  text = trimSpace(text);
  if (equalsIgnoringCase(text, "true")) return true;
  if (equalsIgnoringCase(text, "false")) return false;
  return std::nullopt;
}

}  // namespace rr::text
