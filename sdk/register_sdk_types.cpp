// The SDK's component classes by name.
#include "sdk/register_sdk_types.hpp"

#include "engine/core/component_registry.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/ad_location_components.hpp"
#include "sdk/panels/box_page.hpp"
#include "sdk/panels/button_scale.hpp"
#include "sdk/panels/desktop_panel.hpp"
#include "sdk/panels/log_view.hpp"
#include "sdk/panels/more_game_page.hpp"
#include "sdk/panels/native_ad_views.hpp"
#include "sdk/panels/privacy_panel.hpp"
#include "sdk/panels/privacy_widget.hpp"
#include "sdk/panels/recomment_icon.hpp"
#include "sdk/panels/scroll_v.hpp"
#include "sdk/panels/shortcut_widget.hpp"
#include "sdk/panels/sidebar_panel.hpp"
#include "sdk/panels/sidebar_widget.hpp"
#include "sdk/sdk_data_checks.hpp"
#include "sdk/services/language_utils.hpp"
#include "sdk/services/tool_utils.hpp"

namespace OrvoAdComponent {

// Fills the shared component registry, pairing each class with a string key. Every key here equals
// its class name, but the two are written separately: renaming a class leaves its key unchanged,
// and data that uses the old key still finds it. A new component needs its own line here to be
// found by name.
void registerSdkTypes() {
  registerSdkDataChecks();
  // Held by reference, so that the entries land in the shared registry and not in a local copy.
  auto& r = rr::ComponentRegistry::instance();
  r.add<OrvoUtils>("OrvoUtils");
  r.add<LogView>("LogView");
  r.add<NativeBannerAd>("NativeBannerAd");
  r.add<NativeIntersititialAd>("NativeIntersititialAd");
  r.add<NativeIconAd>("NativeIconAd");
  // Keys keep the exact spelling and case of the class, as with this lower-case one.
  r.add<bannerad>("bannerad");
  r.add<ButtonScale>("ButtonScale");
  r.add<Scroll_V>("Scroll_V");
  r.add<insterad>("insterad");
  r.add<OrvoTimer>("OrvoTimer");
  r.add<LanguageUtils>("LanguageUtils");
  r.add<ToolUtils>("ToolUtils");
  r.add<PrivacyPanel>("PrivacyPanel");
  r.add<PrivacyWidget>("PrivacyWidget");
  r.add<ShortCutWidget>("ShortCutWidget");
  r.add<DesktopPanel>("DesktopPanel");
  r.add<SidebarWidget>("SidebarWidget");
  r.add<SidebarPanel>("SidebarPanel");
  r.add<BoxPage>("BoxPage");
  r.add<MoreGamePage>("MoreGamePage");
  r.add<MoreGameWidget>("MoreGameWidget");
  r.add<RecommentIcon>("RecommentIcon");
}

}  // namespace OrvoAdComponent
