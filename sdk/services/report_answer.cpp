// Judging the server's answers.
#include "sdk/services/report_answer.hpp"

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/core/orvo_text.hpp"

namespace OrvoAdComponent {

std::optional<std::string> reportAnswerProblem(bool transportOk, const std::string& answerText) {
  // The problem is logged: the answer in it is bounded and inert.
  const std::string result = rr::outsideText(answerText);
  if (!transportOk) return rr::format("the request failed: {}", result);
  if (answerText.size() > kMaxAnswerBytes)
    return rr::format("the answer of {} bytes is longer than the {} an answer may have: {}",
                      answerText.size(), kMaxAnswerBytes, result);
  std::string error;
  std::optional<rr::Json> answer = rr::tryParseJson(answerText, &error);
  if (!answer) return rr::format("the answer is not JSON ({}): {}", rr::outsideText(error), result);
  if (!answer->is_object()) return rr::format("the answer is not a JSON object: {}", result);
  auto code = answer->find("code");
  if (code == answer->end()) return rr::format("the answer has no \"code\": {}", result);
  // The code's text, as the SDK reads every value: 0 and "0" are both the integer 0.
  std::optional<std::int64_t> value;
  if (code->is_number_integer() || code->is_string()) value = parseInt64(rr::jsonValueText(*code));
  if (!value) return rr::format("the answer's \"code\" is not an integer: {}", result);
  if (*value != 0) return rr::format("the server answered with code {}: {}", *value, result);
  return std::nullopt;
}

}  // namespace OrvoAdComponent
