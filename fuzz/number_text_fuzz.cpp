// Invariant number texts: any bytes either read as a number or not, never crash; a number read back
// from its own decimal text is the same number, and 32- and 64-bit readings agree where both fit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/text/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto wide = rr::text::parseInt64(text);
  auto narrow = rr::text::parseInt32(text);
  if (narrow && (!wide || *wide != *narrow)) std::abort();
  if (wide && *wide >= INT32_MIN && *wide <= INT32_MAX && !narrow) std::abort();
  if (wide && rr::text::parseInt64(std::to_string(*wide)) != wide) std::abort();
  if (auto value = rr::text::parseFloat(text); value && *value != *value) std::abort();  // never NaN
  rr::text::parseBool(text);
  return 0;
}
