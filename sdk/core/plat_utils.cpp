// Platform flags from the engine's platform kind.
#include "sdk/core/plat_utils.hpp"

#include "engine/platform/device.hpp"

namespace OrvoAdComponent {

// Answers where the SDK runs by asking the engine for its platform kind at each call, so nothing
// is cached. Only the editor and Android checks can give true, and not for the same kind; the
// others are constant false, which keeps code behind them switched off.
bool PlatUtils::isDebug() { return rr::Device::platform() == rr::PlatformKind::Editor; }
bool PlatUtils::isAndroid() { return !isDebug() && rr::Device::platform() == rr::PlatformKind::Android; }
// The engine has no iPhone player.
bool PlatUtils::isIOS() { return false; }
bool PlatUtils::isWebglIphone() { return false; }
bool PlatUtils::isWechat() { return false; }
bool PlatUtils::isOppoKyx() { return false; }
bool PlatUtils::isVivoKyx() { return false; }
bool PlatUtils::isDouyinKyx() { return false; }
bool PlatUtils::isKwaiKyx() { return false; }
bool PlatUtils::isHuaweiKyx() { return false; }
bool PlatUtils::isHonorKyx() { return false; }
bool PlatUtils::isTiktokKyx() { return false; }

}  // namespace OrvoAdComponent
