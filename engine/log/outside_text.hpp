// Text that came from outside the program (a server's answer, a host's message, a configuration value) as a
// log line may hold it: inert (no control character, escape code or malformed byte reaches the console raw)
// and bounded (a long text is cut, and the cut says how long the text was).
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace rr {

// The usual bound of one outside text inside a log line, in bytes.
inline constexpr std::size_t kOutsideTextLimit = 1024;

// Control characters become escapes ("\n", "\r", "\t", "\x1b"), as do bytes that are not UTF-8 ("\xff"),
// C1 controls, line and paragraph separators and bidirectional overrides ("\u202e"). When the escaped
// text is longer than `limit` bytes it is cut at a character boundary and "…[N bytes, cut to M]" follows,
// N being the size of the original text. Work is bounded by `limit`, not by the text's size.
std::string outsideText(std::string_view text, std::size_t limit = kOutsideTextLimit);

}  // namespace rr
