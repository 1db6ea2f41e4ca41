// MyTool's numbers: random values, line fits, clamps, interval indices, colour and text helpers.
#pragma once
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.hpp"

class MyToolNumbers {
 public:
  // The generator behind the random members, seeded from the clock when the class is first used.
  static std::mt19937& random();

  // A whole number from `minVal` to `maxVal`, both included. Throws std::invalid_argument when
  // `minVal` is above `maxVal`.
  static int GetRandomIntNum(int minVal, int maxVal);
  // A float from `minVal` to `maxVal`, both included (the bounds in either order).
  static float GetRandomFloatNum(float minVal, float maxVal);
  // `length` floats rising from `minValue`: element i is minValue + i × step plus a random part of one
  // step, step = (maxValue − minValue) ÷ (length − 1), so element i lies in [min + i·step,
  // min + (i+1)·step] and the last one from maxValue to one step above. One element takes the whole
  // range as its step; none for 0. Throws std::invalid_argument for a negative length.
  static std::vector<float> GenerateRandomFloatArray(float minValue, float maxValue, int length);

  // Slope k and intercept b of the line y = k·x + b through two points.
  struct LineFun {
    float k = 0;
    float b = 0;
  };
  // Every step (the differences, the slope, the intercept) rounded to 3 decimals. Throws
  // std::invalid_argument for two points of one x (a vertical line has no slope).
  static LineFun GetFun_kxb(float x1, float y1, float x2, float y2);
  // The same to 6 decimals.
  static LineFun GetFun_kxb_sixBit(float x1, float y1, float x2, float y2);

  // `val` brought into minVal..maxVal.
  static int LimitVal_intNum(int val, int minVal, int maxVal);
  static float LimitVal_floatNum(float val, float minVal, float maxVal);

  // The index of the group of `interval` numbers that `targetNum` (counted from 1) falls in:
  // (targetNum − 1) ÷ interval in whole numbers, 0 for interval 0.
  static int GetNumArrayIndex(int targetNum, int interval);

  // Whether two colours are the same as 8-bit colours (each channel rounded to 0..255).
  static bool AreColorsEqual(const rr::Color& colorA, const rr::Color& colorB);

  // `input` without what follows its last `delimiter` (the delimiter kept when asked); empty when the
  // delimiter does not occur (or is empty).
  static std::string SplitAndRemoveLastElement(std::string_view input, std::string_view delimiter,
                                               bool isRemainDelimiter);

  // The local time now as "yyyy-MM-dd HH:mm:ss", also written to the debug log.
  static std::string GetCurrTime();
  // The same text for a given moment (seconds since the Unix epoch), in local time.
  static std::string FormatLocalTime(std::int64_t unixSeconds);

  // Rounds to the nearest whole number, halves to the even neighbour (2.5 → 2, 3.5 → 4).
  static float RoundHalfToEven(float value);
};
