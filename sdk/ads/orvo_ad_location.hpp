// Named ad location ids (callers also pass plain integers).
#pragma once

namespace OrvoAdComponent {

struct OrvoAdLocation {
  static constexpr int None = 0;
  static constexpr int Home = 1;
  static constexpr int Level = 2;
  static constexpr int Skin = 3;
  static constexpr int Game = 4;
  static constexpr int Pause = 5;
  static constexpr int Over = 6;
};

}  // namespace OrvoAdComponent
