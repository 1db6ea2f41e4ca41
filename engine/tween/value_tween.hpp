// The tween of one value read through a getter and written through a setter (floats, ints, vectors,
// colours, Euler angles).
#pragma once
#include <cmath>
#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/math/math.hpp"
#include "engine/tween/tween_core.hpp"

namespace rr::detail {

// Arithmetic a tweened value type needs: start + change, end - start, start + change × progress, and
// rounding for snapping.
template <class T>
struct TweenTraits {
  static T add(const T& a, const T& b) { return a + b; }
  static T sub(const T& a, const T& b) { return a - b; }
  static T blend(const T& start, const T& change, float t) { return start + change * t; }
  static T snap(const T& v) {
    if constexpr (std::is_floating_point_v<T>)
      return std::round(v);
    else
      return glm::round(v);
  }
};

template <>
struct TweenTraits<int> {
  static int add(int a, int b) { return a + b; }
  static int sub(int a, int b) { return a - b; }
  static int blend(int start, int change, float t) {
    return static_cast<int>(std::lround(start + static_cast<double>(change) * t));
  }
  static int snap(int v) { return v; }
};

template <>
struct TweenTraits<Color> {
  static Color add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
  static Color sub(const Color& a, const Color& b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
  static Color blend(const Color& s, const Color& c, float t) {
    return {s.r + c.r * t, s.g + c.g * t, s.b + c.b * t, s.a + c.a * t};
  }
  static Color snap(const Color& v) { return v; }  // channels are fractions: nothing to round
};

template <class T>
concept Tweenable = std::same_as<T, float> || std::same_as<T, int> || std::same_as<T, Vector2> ||
    std::same_as<T, Vector3> || std::same_as<T, Vector4> || std::same_as<T, Color>;

template <Tweenable T>
class ValueTween final : public TweenCore {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  using Traits = TweenTraits<T>;

  ValueTween(Getter getter, Setter setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(std::move(end)) {}

  // Starts from `from` instead of reading the getter at start-up.
  void setFrom(T from) {
    start_ = std::move(from);
    fixedStart_ = true;
  }
  // For Euler angles (a Vector3 of degrees): each axis turns the shortest way to its end.
  void setShortestAngles(bool shortest) { shortestAngles_ = shortest; }

 protected:
  void startup() override {
    if (!fixedStart_ && getter_) start_ = getter_();
    if (relative) {
      change_ = end_;
    } else if constexpr (std::is_same_v<T, Vector3>) {
      change_ = shortestAngles_
                    ? Vector3{math::deltaAngle(start_.x, end_.x), math::deltaAngle(start_.y, end_.y),
                              math::deltaAngle(start_.z, end_.z)}
                    : Traits::sub(end_, start_);
    } else {
      change_ = Traits::sub(end_, start_);
    }
  }
  void playSpan(double, double to, bool, bool backward) override { showAt(backward ? duration - to : to); }
  void showAt(double time) override {
    T value = Traits::blend(start_, change_, easedAt(time));
    if (snapping) value = Traits::snap(value);
    if (setter_) setter_(value);
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{}, end_{}, change_{};
  bool fixedStart_ = false;
  bool shortestAngles_ = false;
};

}  // namespace rr::detail
