// Invariant number texts: any bytes either read as a number or not, never crash; a number read back
// from its own decimal text is the same number, 32- and 64-bit readings agree where both fit, and so do
// float and double readings; a colour text's channels stay within 0..1.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include "engine/log/format.hpp"
#include "engine/text/color_text.hpp"
#include "engine/text/number_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto wide = rr::text::parseInt64(text);
  auto narrow = rr::text::parseInt32(text);
  if (narrow && (!wide || *wide != *narrow)) std::abort();
  if (wide && *wide >= INT32_MIN && *wide <= INT32_MAX && !narrow) std::abort();
  if (wide && rr::text::parseInt64(std::to_string(*wide)) != wide) std::abort();
  auto single = rr::text::parseFloat(text);
  auto twice = rr::text::parseDouble(text);
  if (single && !std::isfinite(*single)) std::abort();  // never NaN or infinity
  if (twice && !std::isfinite(*twice)) std::abort();
  // A float reading is the double one rounded to a float, give or take the one step that rounding
  // twice may cost.
  if (single && (!twice || std::abs(static_cast<double>(*single) - *twice) > std::abs(*twice) * 1e-6 + 1e-44))
    std::abort();
  if (twice && !single && std::abs(*twice) >= std::numeric_limits<float>::min() &&
      std::abs(*twice) < std::numeric_limits<float>::max())
    std::abort();
  if (twice && rr::text::parseDouble(rr::format("{}", *twice)) != twice) std::abort();
  rr::text::parseBool(text);
  if (auto c = rr::text::parseHexColor(text))
    for (float channel : {c->r, c->g, c->b, c->a})
      if (!(channel >= 0 && channel <= 1)) std::abort();
  return 0;
}
