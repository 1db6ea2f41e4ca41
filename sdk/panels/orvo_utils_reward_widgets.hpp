// The daily-reward part of the SDK's facade: the desktop shortcut (widget and panel) and the host's
// sidebar (widget and panel), each rewarding the player once a calendar day. OrvoUtils inherits these.
#pragma once
#include <functional>
#include <string>

#include "engine/core/ref.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {

class DesktopPanel;
class ShortCutWidget;
class SidebarPanel;
class SidebarWidget;

// Every mutable process-wide field of OrvoUtilsRewardWidgets, with its initial value.
struct OrvoUtilsRewardWidgetsState {
  rr::Ref<DesktopPanel> _desktopPanel;
  rr::Ref<ShortCutWidget> _shortcutWidget;
  rr::Ref<SidebarPanel> _sideBarPanel;
  rr::Ref<SidebarWidget> _sideBarWidget;
  // The sidebar reward action, armed by showSidebarWidget (the shortcut's is callback_desktop).
  std::function<void()> callback_sidebar;
};

class OrvoUtilsRewardWidgets : public OrvoUtilsPanels {
 public:
  using BoolAction = std::function<void(bool)>;

  static inline OrvoUtilsRewardWidgetsState rewardWidgetsState;
  static inline rr::Ref<DesktopPanel>& _desktopPanel = rewardWidgetsState._desktopPanel;
  static inline rr::Ref<ShortCutWidget>& _shortcutWidget = rewardWidgetsState._shortcutWidget;
  static inline rr::Ref<SidebarPanel>& _sideBarPanel = rewardWidgetsState._sideBarPanel;
  static inline rr::Ref<SidebarWidget>& _sideBarWidget = rewardWidgetsState._sideBarWidget;
  static inline std::function<void()>& callback_sidebar = rewardWidgetsState.callback_sidebar;

  // ---- Desktop shortcut ----
  // The server configuration is in and the platform tool can make shortcuts.
  static bool canShortcut();
  static bool checkShortcutClaimed();
  // Whether the reward may be claimed; false without a platform tool.
  static void claimShortcut(BoolAction callback);
  // The platform makes the shortcut; its result reaches callback_desktop, then `callback`.
  static void createShortcut(BoolAction callback);
  static bool isShowShortcutWidget();
  // The widget on adParame.parent by its margins, with `callback` as the reward's action (true once a
  // day after a shortcut was made, false when the platform failed). Built from the SDK object's template,
  // so the facade defines it (sdk/orvo_utils_reward_widgets.cpp), as showDesktopPanel.
  static void ShowShortcutWidget(OrvoAdParame& adParame, BoolAction callback);
  static void HideShortcutWidget();
  static void showDesktopPanel();

  // ---- Sidebar ----
  static bool isShowSidebarWidget();
  // The widget on adParame.parent; `callback` runs at the first claim of a day (defined with the facade).
  static void showSidebarWidget(OrvoAdParame& adParame, std::function<void()> callback);
  static void hideSidebarWidget();
  static void showSidebarPanel();
  // Whether the game was entered from the host's sidebar; nothing happens without a platform tool.
  static void checkCanSidebar(BoolAction callback);
  static bool checkSidebarClaimed();
  static void claimSidebar(BoolAction callback);
  // Opens the host's sidebar; no host of this system has one.
  static void showKyxSidebar() {}
};

}  // namespace OrvoAdComponent
