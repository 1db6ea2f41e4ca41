// How the SDK judges an answer of the publisher's server: a success is a completed request whose body is a
// JSON object with the integer "code" 0.
#pragma once
#include <cstddef>
#include <optional>
#include <string>

namespace OrvoAdComponent {

// The longest answer judged: the server's answers are a few hundred bytes, and parsing megabytes of JSON
// would stall the frame that receives them.
inline constexpr std::size_t kMaxAnswerBytes = 1u << 20;

// Nothing for a success; otherwise why the answer is not one (the transport's error, a body that is not
// JSON or longer than kMaxAnswerBytes, a missing or non-integer "code", or the code itself).
std::optional<std::string> reportAnswerProblem(bool transportOk, const std::string& result);

}  // namespace OrvoAdComponent
