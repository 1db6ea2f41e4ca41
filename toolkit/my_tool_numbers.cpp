// MyTool's numbers.
#include "toolkit/my_tool_numbers.hpp"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/core/random_seed.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/time/wall_clock.hpp"
#include "toolkit/my_tool.hpp"

// Draws random values, fits lines, clamps and groups numbers, compares colours and cuts or formats
// text. The random members share one generator, seeded on the first call to random(), so each draw
// moves on the sequence the others take from. The array builder draws through the float helper,
// and the two line fits differ only in the decimals and the name they pass to one routine.
std::mt19937& MyToolNumbers::random() {
  static std::mt19937 generator{rr::randomSeed()};
  return generator;
}

int MyToolNumbers::GetRandomIntNum(int minVal, int maxVal) {
  if (minVal > maxVal)
    throw std::invalid_argument(
        rr::format("GetRandomIntNum: the lower bound {} is above the upper bound {}", minVal, maxVal));
  return std::uniform_int_distribution<int>(minVal, maxVal)(random());
}

float MyToolNumbers::GetRandomFloatNum(float minVal, float maxVal) {
  // A whole number of 2^24 steps reaches both ends, which a half-open real distribution never does.
  constexpr std::uint32_t kSteps = 1u << 24;
  const std::uint32_t k = std::uniform_int_distribution<std::uint32_t>(0, kSteps)(random());
  // Returning the bound itself keeps it exact, where the sum below could round to a neighbouring
  // value.
  if (k == kSteps) return maxVal;
  return minVal + (maxVal - minVal) * (static_cast<float>(k) / static_cast<float>(kSteps));
}

std::vector<float> MyToolNumbers::GenerateRandomFloatArray(float minValue, float maxValue, int length) {
  if (length < 0)
    throw std::invalid_argument(rr::format("GenerateRandomFloatArray: negative length {}", length));
  std::vector<float> out;
  out.reserve(static_cast<std::size_t>(length));
  // From 0 to 10 with length 5 the step is 2.5, so the last element starts at 10 and may reach
  // 12.5. A single element has no gaps to divide by.
  const float step =
      length > 1 ? (maxValue - minValue) / static_cast<float>(length - 1) : maxValue - minValue;
  for (int i = 0; i < length; ++i)
    out.push_back(minValue + static_cast<float>(i) * step + GetRandomFloatNum(0, step));
  return out;
}

namespace {

MyToolNumbers::LineFun lineThrough(float x1, float y1, float x2, float y2, int decimals, const char* who) {
  auto r = [decimals](float v) { return MyTool::GetFloatSubXiaoShu(v, decimals); };
  const float dx = r(x2 - x1);
  // The rounded difference is tested, so x values that differ too little to survive rounding also
  // throw, and the division below cannot be by zero.
  if (dx == 0)
    throw std::invalid_argument(
        rr::format("{}: the points ({}, {}) and ({}, {}) lie on a vertical line", who, x1, y1, x2, y2));
  const float k = r(r(y2 - y1) / dx);
  // For (1, 3) and (3, 7), k is 4 / 2 = 2 and b is 3 - 2 = 1.
  const float b = r(r(y1) - r(k * x1));
  return {k, b};
}

}  // namespace

MyToolNumbers::LineFun MyToolNumbers::GetFun_kxb(float x1, float y1, float x2, float y2) {
  return lineThrough(x1, y1, x2, y2, 3, "GetFun_kxb");
}

MyToolNumbers::LineFun MyToolNumbers::GetFun_kxb_sixBit(float x1, float y1, float x2, float y2) {
  return lineThrough(x1, y1, x2, y2, 6, "GetFun_kxb_sixBit");
}

int MyToolNumbers::LimitVal_intNum(int val, int minVal, int maxVal) {
  if (val < minVal) return minVal;
  return val > maxVal ? maxVal : val;
}

float MyToolNumbers::LimitVal_floatNum(float val, float minVal, float maxVal) {
  // A NaN fails both comparisons and comes back unchanged.
  if (val < minVal) return minVal;
  return val > maxVal ? maxVal : val;
}

int MyToolNumbers::GetNumArrayIndex(int targetNum, int interval) {
  if (interval == 0) return 0;
  // Taking one off keeps a group's last number in its group: with interval 5, 5 gives index 0 and
  // 6 gives 1.
  return (targetNum - 1) / interval;
}

bool MyToolNumbers::AreColorsEqual(const rr::Color& colorA, const rr::Color& colorB) {
  // Clamping comes first, so a channel of 1.2 equals one of 1.0: both become 255.
  auto byte = [](float channel) { return std::lround(rr::math::clamp01(channel) * 255.0f); };
  return byte(colorA.r) == byte(colorB.r) && byte(colorA.g) == byte(colorB.g) &&
         byte(colorA.b) == byte(colorB.b) && byte(colorA.a) == byte(colorB.a);
}

std::string MyToolNumbers::SplitAndRemoveLastElement(std::string_view input, std::string_view delimiter,
                                                     bool isRemainDelimiter) {
  // rfind matches an empty delimiter at the end of the input, so without this check the whole
  // input would come back.
  if (delimiter.empty()) return {};
  // For "a/b/c" and "/" the last match is at 3, giving "a/b", or "a/b/" with the delimiter kept.
  const std::size_t at = input.rfind(delimiter);
  if (at == std::string_view::npos) return {};
  return std::string(input.substr(0, isRemainDelimiter ? at + delimiter.size() : at));
}

std::string MyToolNumbers::FormatLocalTime(std::int64_t unixSeconds) {
  const auto t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

std::string MyToolNumbers::GetCurrTime() {
  std::string text = FormatLocalTime(rr::wallClockMilliseconds() / 1000);
  rr::log::info(text);
  return text;
}

float MyToolNumbers::RoundHalfToEven(float value) {
  if (!std::isfinite(value)) return value;
  const float down = std::floor(value);
  const float fraction = value - down;
  if (fraction < 0.5f) return down;
  if (fraction > 0.5f) return down + 1;
  // Only exact halves get here. For -2.5 the floor is -3, which is odd, so the result is -2.
  return std::fmod(down, 2.0f) == 0 ? down : down + 1;
}
