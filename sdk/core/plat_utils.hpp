// Where the SDK runs: the editor, the Android player, or a mini-game host (never in this build).
#pragma once
#include <string>

namespace OrvoAdComponent {

// The flags are read from the engine's platform kind each time.
class PlatUtils {
 public:
  // The editor ("editor" platform kind; the desktop build).
  static bool isDebug();
  static bool isAndroid();
  static bool isIOS();
  // Mini-game hosts: never selected in this build.
  static bool isWebglIphone();
  static bool isWechat();
  static bool isOppoKyx();
  static bool isVivoKyx();
  static bool isDouyinKyx();
  static bool isKwaiKyx();
  static bool isHuaweiKyx();
  static bool isHonorKyx();
  static bool isTiktokKyx();

  // The "channel" of the Android configuration; screens compare it with "oppo".
  static inline std::string native_channel;
};

}  // namespace OrvoAdComponent
