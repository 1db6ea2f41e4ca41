// QA scripts are written by hand: any text splits into lines, and every expect line either reads
// or is refused with the script's own error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/qa_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rr::qa::Script script;
  try {
    script = rr::qa::splitScript(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.qa");
  } catch (const rr::qa::ScriptError&) {
    return 0;
  }
  for (const rr::qa::Line& line : script.lines) {
    try {
      rr::qa::Expectation e = rr::qa::parseExpectation(line);
      (void)rr::qa::compare(e.value, e.op, e.value);
      (void)rr::qa::compare(line.rest, e.op, e.value);
    } catch (const rr::qa::ScriptError&) {
    }
  }
  return 0;
}
