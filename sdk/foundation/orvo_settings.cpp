// The process's SDK settings.
#include "sdk/foundation/orvo_settings.hpp"

namespace OrvoAdComponent {

OrvoSettings& OrvoSettings::current() {
  static OrvoSettings settings;
  return settings;
}

}  // namespace OrvoAdComponent
