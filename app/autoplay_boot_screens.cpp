#include "app/autoplay_boot_screens.hpp"

// Built with the gameplay layer only (subset builds may leave it out).

#include <optional>
#include <string>

#include "app/qa_ui_nodes.hpp"
#include "app/sdk_covers.hpp"
#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/ui/event_system.hpp"
#include "gameplay/autoplay/autoplay_screens.hpp"
#include "shell/ui/ui_mgr.hpp"

namespace rr::app {
namespace {

// Taps where asked, at the start of the frame before the UI event system reads the pointer: the
// mouse arrives (one frame), its button goes down there (one frame) and comes up (one frame), so
// the move, the press and the release edges are each seen on their own.
class TapInjector : public EngineSystem {
 public:
  int order() const override { return -200; }
  void onFrameBegin() override {
    InputState& in = Engine::current().input();
    if (releaseNow_) {
      in.injectMouseButton(0, false);
      releaseNow_ = false;
    } else if (press_ && arrived_) {
      in.injectMouseMove(*press_);
      in.injectMouseButton(0, true);
      press_.reset();
      arrived_ = false;
      releaseNow_ = true;
    } else if (press_) {
      in.injectMouseMove(*press_);
      arrived_ = true;
    }
  }
  void tapAt(Vector2 at) {
    press_ = at;
    arrived_ = false;
  }
  // Drops a tap whose button has not gone down yet; a button already down still comes up.
  void cancel() {
    press_.reset();
    arrived_ = false;
  }
  bool busy() const { return press_ || releaseNow_; }

 private:
  std::optional<Vector2> press_;
  bool arrived_ = false;  // the pointer is at press_: the button goes down next frame
  bool releaseNow_ = false;
};

class TapAutoplayScreens : public AutoplayScreens {
 public:
  // The skin-trial offer over the menu covers the start area: a player closes it first.
  // Asked to start a level from the chest or the win screen, a player goes through them first.
  bool startLevel() override {
    if (closeOffer() || openChests() || leaveWinScreen()) return false;
    return tapOr("UI_Main", "UI_Main/btn_startGame", &StandInAutoplayScreens::startLevel);
  }
  // A level won with three keys meets the chest screen first: a player opens a set of chests there
  // and leaves it by its close button, which brings the win screen.
  bool takeWinReward() override {
    if (openChests()) return false;
    return tapOr("UI_GameWin", "UI_GameWin/.../Btn_Close", &StandInAutoplayScreens::takeWinReward);
  }
  bool closeLoseScreen() override {
    return tapOr("UI_GameLose", "UI_GameLose/.../Btn_Close", &StandInAutoplayScreens::closeLoseScreen);
  }
  bool dismissAds() override {
    const std::string path = sdkCoverClosePath();
    if (path.empty()) return false;
    Engine& engine = Engine::current();
    TapInjector& taps = engine.system<TapInjector>();
    if (taps.busy()) return true;
    qa::NodeLookup close = qa::findUiNode(engine.scene(), path);
    float x = 0, y = 0;
    if (close.node && qa::checkTappable(*close.node, path, x, y).empty()) taps.tapAt({x, y});
    return true;
  }
  void forget() override {
    if (Engine::exists()) Engine::current().system<TapInjector>().cancel();
    tapped_ = nullptr;
    waited_ = 0;
    chestsTapped_ = 0;
  }

 private:
  static constexpr int kPatienceFrames =
      600;  // ten seconds for the screen to show its button (the coin flight)

  // The SDK's consent panel covers the screens on a first run: the bot agrees, as a player does.
  static constexpr const char* kConsentOk = "AdCanvas/.../MainPanel/BtnOK";

  bool acceptConsent(TapInjector& taps) {
    Engine& engine = Engine::current();
    qa::NodeLookup found = qa::findUiNode(engine.scene(), kConsentOk);
    float x = 0, y = 0;
    if (!found.node || !qa::checkTappable(*found.node, kConsentOk, x, y).empty()) return false;
    taps.tapAt({x, y});
    waited_ = 0;
    return true;
  }

  // Taps `path` once it can be tapped; true when the tap went through. Without the screen, or when
  // its button does not show up in time, does what the button does instead.
  bool tapOr(const char* screen, const char* path, bool (StandInAutoplayScreens::*instead)()) {
    Engine& engine = Engine::current();
    TapInjector& taps = engine.system<TapInjector>();
    if (taps.busy() || acceptConsent(taps)) return false;
    if (tapped_ == path) {
      tapped_ = nullptr;
      // A tap that did not reach the button is tapped again: between aiming and pressing, a view may
      // have come over it (the game-over interstitial over the screen that reported the loss).
      const EventSystem::Delivered& delivered = EventSystem::current().delivered();
      if (delivered.pressedId == tappedId_ || delivered.clickedId == tappedId_) {
        waited_ = 0;
        return true;
      }
    }
    if (!shipped(screen)) return (standIn_.*instead)();
    qa::NodeLookup found = qa::findUiNode(engine.scene(), path);
    float x = 0, y = 0;
    std::string problem = found.node ? qa::checkTappable(*found.node, path, x, y) : found.problem;
    if (!problem.empty()) {
      if (found.node && found.node->activeInHierarchy() && closeBannerAt(x, y)) return false;
      if (++waited_ <= kPatienceFrames) return false;
      log::warn(format("autoplay: cannot tap {} ({}); doing what it does", path, problem));
      waited_ = 0;
      return (standIn_.*instead)();
    }
    taps.tapAt({x, y});
    tapped_ = path;
    tappedId_ = found.node->instanceId();
    return false;
  }

  // A simulated banner over the button at (x, y) is closed first, as a player closes it: true when its
  // close button was tapped.
  static bool closeBannerAt(float x, float y) {
    const std::string path = sdkBannerClosePathAt(x, y);
    if (path.empty()) return false;
    Engine& engine = Engine::current();
    qa::NodeLookup close = qa::findUiNode(engine.scene(), path);
    float cx = 0, cy = 0;
    if (!close.node || !qa::checkTappable(*close.node, path, cx, cy).empty()) return false;
    engine.system<TapInjector>().tapAt({cx, cy});
    return true;
  }

  // True while the offer is up (its close button tapped, or not tappable yet).
  static bool closeOffer() {
    Engine& engine = Engine::current();
    qa::NodeLookup offer = qa::findUiNode(engine.scene(), kOffer);
    if (!offer.node || !offer.node->activeInHierarchy()) return false;
    TapInjector& taps = engine.system<TapInjector>();
    if (taps.busy()) return true;
    qa::NodeLookup close = qa::findUiNode(engine.scene(), kOfferClose);
    float x = 0, y = 0;
    if (close.node && qa::checkTappable(*close.node, kOfferClose, x, y).empty()) taps.tapAt({x, y});
    return true;
  }
  // True while the chest screen is up: its close button once shown, else the next of the first three
  // chests once tappable. When nothing can be tapped for ten seconds, does what closing does.
  bool openChests() {
    Engine& engine = Engine::current();
    qa::NodeLookup chests = qa::findUiNode(engine.scene(), kChests);
    if (!chests.node || !chests.node->activeInHierarchy()) {
      chestsTapped_ = 0;
      return false;
    }
    TapInjector& taps = engine.system<TapInjector>();
    if (taps.busy()) return true;
    float x = 0, y = 0;
    qa::NodeLookup close = qa::findUiNode(engine.scene(), kChestsClose);
    if (close.node && qa::checkTappable(*close.node, kChestsClose, x, y).empty()) {
      taps.tapAt({x, y});
      waited_ = 0;
      return true;
    }
    if (close.node && close.node->activeInHierarchy() && closeBannerAt(x, y)) return true;
    if (chestsTapped_ < kChestSet) {
      std::string path = std::string(kChests) + "/BoxBg/Root_box/#" + std::to_string(chestsTapped_);
      qa::NodeLookup box = qa::findUiNode(engine.scene(), path);
      if (box.node && qa::checkTappable(*box.node, path, x, y).empty()) {
        taps.tapAt({x, y});
        ++chestsTapped_;
        waited_ = 0;
        return true;
      }
    }
    if (++waited_ <= kPatienceFrames) return true;
    log::warn(format("autoplay: cannot open a chest or close {} in time; doing what closing does", kChests));
    waited_ = 0;
    chestsTapped_ = 0;
    UIMgr::Instance()->RemoveUIView(kChests);
    UIMgr::Instance()->ShowUIView("UI_GameWin");
    return true;
  }
  // True while the win screen is up: its base reward tapped once it shows, then the menu awaited.
  static bool leaveWinScreen() {
    Engine& engine = Engine::current();
    qa::NodeLookup win = qa::findUiNode(engine.scene(), kWin);
    if (!win.node || !win.node->activeInHierarchy()) return false;
    TapInjector& taps = engine.system<TapInjector>();
    if (taps.busy()) return true;
    float x = 0, y = 0;
    qa::NodeLookup reward = qa::findUiNode(engine.scene(), kWinReward);
    if (reward.node && qa::checkTappable(*reward.node, kWinReward, x, y).empty()) taps.tapAt({x, y});
    return true;
  }
  static constexpr const char* kWin = "UI_GameWin";
  static constexpr const char* kWinReward = "UI_GameWin/.../Btn_Close";

  static constexpr const char* kChests = "UI_OpenBox";
  static constexpr const char* kChestsClose = "UI_OpenBox/Btn_close";
  static constexpr int kChestSet = 3;
  int chestsTapped_ = 0;

  static constexpr const char* kOffer = "UI_SkinTrial";
  static constexpr const char* kOfferClose = "UI_SkinTrial/Btn_close";

  static bool shipped(const char* screen) { return UIMgr::HasView(screen); }

  StandInAutoplayScreens standIn_;
  const char* tapped_ = nullptr;  // the button pressed and not yet reported
  int waited_ = 0;
  int tappedId_ = 0;  // the instance id of the node tapped
};

}  // namespace

std::unique_ptr<AutoplayScreens> makeAutoplayScreens() { return std::make_unique<TapAutoplayScreens>(); }

}  // namespace rr::app
