// The game's logging facade: on a device the lines go to the on-screen debug list, else to the log.
#pragma once
#include <string_view>

class Debugger {
 public:
  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  // Whether the game runs as on a device (Android): set by the boot from the platform kind.
  static void SetOnDevice(bool onDevice);
  static bool OnDevice();
};
