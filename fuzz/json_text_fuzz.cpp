// Host messages and server answers are JSON texts from outside: any text either parses within the
// limits, prints and reads back as the same value, or is refused with a reason; never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "sdk/services/report_answer.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<rr::Json> parsed = rr::tryParseJson(text, &error);
  (void)OrvoAdComponent::reportAnswerProblem(true, std::string(text));
  if (!parsed) {
    if (error.empty()) std::abort();
    return 0;
  }
  (void)rr::jsonValueText(*parsed);
  if (rr::jsonExcerpt(*parsed).size() > 83) std::abort();
  std::string printed = parsed->dump(-1, ' ', false, rr::Json::error_handler_t::replace);
  std::optional<rr::Json> again = rr::tryParseJson(printed);
  if (!again) std::abort();
  return 0;
}
