/*
 * Runs the chest page from creation to its delayed close. Awake reads the settings, draws the ad
 * threshold and records the fill's template width as the full bar. From then on the width of
 * Progress is the only store of progress: update shrinks it each frame and OnBtnClick widens it. A
 * tap that reaches the threshold starts the ad, and one that fills the bar opens the chest, which
 * freezes the bar, runs the reward action and starts the closing routine.
 */
#include "sdk/panels/box_page.hpp"

#include <algorithm>
#include <random>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"
#include "sdk/panels/page_support.hpp"

namespace OrvoAdComponent {
namespace {

using pageSupport::configFloat;
using pageSupport::configInt;

constexpr int kBannerLocation = 0;
constexpr float kFirstBannerSeconds = 2;
// Ten taps of a tenth each fill the bar; float sums of tenths can end a hair below the full width.
constexpr float kFullTolerance = 1e-4f;

// The generator is seeded once and shared by later calls; results start at 0 and stay below
// `most`, rounding aside.
float uniformUpTo(float most) {
  static std::mt19937 random{std::random_device{}()};
  return std::uniform_real_distribution<float>(0, most)(random);
}

void show(const rr::Ref<rr::GameObject>& node, bool shown) {
  if (node) node->setActive(shown);
}

}  // namespace

void BoxPage::describeFields(rr::FieldList<BoxPage>& f) {
  f.add("panel", &BoxPage::panel)
      .add("tip", &BoxPage::tip)
      .add("Bar", &BoxPage::Bar)
      .add("Btn", &BoxPage::Btn)
      .add("BoxClose", &BoxPage::BoxClose)
      .add("BoxOpen", &BoxPage::BoxOpen)
      .add("Progress", &BoxPage::Progress)
      .add("_clickRate", &BoxPage::_clickRate)
      .add("_minAutoRate", &BoxPage::_minAutoRate)
      .add("_maxAutoRate", &BoxPage::_maxAutoRate)
      .add("_autoRateAddSpeed", &BoxPage::_autoRateAddSpeed);
}

void BoxPage::awake() {
  pageSupport::fitPageToScreen(transform());
  _box_type = configInt("box_type", 1);
  _max_count = configInt("box_count", 10);
  _time_show = configFloat("box_time_show", 1);
  _time_hide = configFloat("box_time_hide", 2);
  // Type 2 draws a threshold between 0.5 and 0.8, type 1 between 0.2 and 0.5. Another type keeps
  // the default 0.4, and AdAction then shows nothing.
  if (_box_type == 2) {
    _adChance = 0.5f + uniformUpTo(0.3f);
    if (Btn) Btn->transform()->setLocalPosition({0, 250 * OrvoUtilsPanels::screenHeightRate, 0});
  } else if (_box_type == 1) {
    _adChance = 0.2f + uniformUpTo(0.3f);
    if (OrvoAdManager* ads = OrvoUtilsPanels::adManager.get()) ads->showBannerAd(kBannerLocation);
    // The callback captures nothing of the page; the handle is kept so that onDestroy can cancel
    // it.
    hideBannerTimer_ = OrvoTimer::SetTimeout(kFirstBannerSeconds, [] {
      if (OrvoAdManager* ads = OrvoUtilsPanels::adManager.get()) ads->HideCurBannerAd();
    });
  }
  // The template's width must be read before the bar is emptied: read afterwards, the full width
  // would be 0 and no tap could move the bar.
  _progressWidth = progressWidth();
  setProgressWidth(0);
  _alreadyAd = _alreadyOpen = false;
  show(tip, true);
  show(Bar, true);
  show(Btn, true);
  show(BoxClose, true);
  show(BoxOpen, false);
  pageSupport::bindButton(Btn.get(), "Btn", [this] { OnBtnClick(); });
}

void BoxPage::onDestroy() {
  if (hideBannerTimer_) OrvoTimer::ClearTimer(hideBannerTimer_);
  hideBannerTimer_ = 0;
  // Compared with this page first, so that a newer page registered in the meantime keeps its
  // entry.
  if (OrvoUtilsPanels::_boxPage.get() == this) OrvoUtilsPanels::_boxPage.reset();
}

float BoxPage::progressWidth() const { return Progress ? Progress->sizeDelta().x : 0.0f; }

void BoxPage::setProgressWidth(float width) {
  if (Progress) Progress->setSizeDelta({width, Progress->sizeDelta().y});
}

float BoxPage::progress() const { return _progressWidth > 0 ? progressWidth() / _progressWidth : 0.0f; }

void BoxPage::update() {
  if (_alreadyOpen) return;
  // Unscaled: the page must drain and close over a game whose time is frozen too.
  const float dt = rr::Time::unscaledDeltaTime();
  // The drain speeds up between taps: with the default fields it climbs from 0 by 0.5 per second
  // and reaches its cap of 0.2 after 0.4 s. Rates are fractions of the full bar, so at the cap a
  // full bar would empty in 5 s.
  _autoRate = std::min(_autoRate + _autoRateAddSpeed * dt, _maxAutoRate);
  setProgressWidth(std::max(0.0f, progressWidth() - _autoRate * _progressWidth * dt));
}

void BoxPage::OnBtnClick() {
  if (_alreadyOpen || gameObject()->destroyRequested()) return;
  float width = std::min(_progressWidth, progressWidth() + _clickRate * _progressWidth);
  // Snapping to the exact full width makes the fraction below exactly 1, which the opening test
  // relies on.
  if (_progressWidth > 0 && width >= _progressWidth * (1 - kFullTolerance)) width = _progressWidth;
  setProgressWidth(width);
  const float fraction = _progressWidth > 0 ? width / _progressWidth : 0.0f;
  if (!_alreadyAd && _adChance <= fraction) AdAction();
  if (fraction >= 1) openBox();
  // Each accepted tap resets the drain, so quick tapping loses little: at one tap every 0.2 s
  // about 0.01 of the bar drains against the 0.1 gained.
  _autoRate = _minAutoRate;
}

void BoxPage::AdAction() {
  _alreadyAd = true;
  if (_box_type == 2) {
    OrvoUtilsPanels::showLog("宝箱页面广告:视频");
    if (OrvoAdManager* ads = OrvoUtilsPanels::adManager.get()) ads->showReardVideoAd(nullptr);
  } else if (_box_type == 1) {
    OrvoUtilsPanels::showLog("宝箱页面广告:banner");
    showBlinkBannerAd();
  }
}

// One blink cycle: it shows the banner, then starts two routines together, one to hide it and one
// to call this method again. Showing for 1 s and hiding for 2 s starts cycles about 3 s apart;
// with a maximum of 10, the eleventh call ends the chain.
void BoxPage::showBlinkBannerAd() {
  ++_cur_count;
  if (_cur_count > _max_count || gameObject()->destroyRequested()) return;
  OrvoUtilsPanels::showLog(rr::format("宝箱页面广告banner闪烁: {}/{}", _cur_count, _max_count));
  if (OrvoAdManager* ads = OrvoUtilsPanels::adManager.get()) ads->ShowCurBannerAd();
  startRoutine(DelayHideBannerAd(_time_show));
  startRoutine(DelayBlinkBanner(_time_show + _time_hide));
}

// The page's routines run on unscaled time for the same reason as its draining.
rr::Routine BoxPage::DelayHideBannerAd(float delay) {
  co_await rr::WaitForSecondsRealtime(delay);
  if (gameObject()->destroyRequested()) co_return;
  if (OrvoAdManager* ads = OrvoUtilsPanels::adManager.get()) ads->HideCurBannerAd();
}

rr::Routine BoxPage::DelayBlinkBanner(float delay) {
  co_await rr::WaitForSecondsRealtime(delay);
  showBlinkBannerAd();
}

void BoxPage::openBox() {
  // Set before the reward action runs, so a tap arriving during or after it cannot open the chest
  // twice.
  _alreadyOpen = true;
  OrvoUtilsPanels::showLog("宝箱页面打开");
  show(tip, false);
  show(Bar, false);
  show(Btn, false);
  show(BoxClose, false);
  show(BoxOpen, true);
  pageSupport::runIfSet(rewardCallFunc);
  // The reward action may have replaced this page; a page on its way out starts nothing new.
  if (!gameObject()->destroyRequested()) startRoutine(delayedDestroy());
}

rr::Routine BoxPage::delayedDestroy() {
  co_await rr::WaitForSecondsRealtime(kCloseDelay);
  // The page is unregistered before the close action runs, so that action no longer finds it as
  // the current page.
  if (OrvoUtilsPanels::_boxPage.get() == this) OrvoUtilsPanels::_boxPage.reset();
  // Moved into the routine's own frame, because the action runs after the page's destruction was
  // requested and must not depend on the page's members.
  std::function<void()> closed = std::move(closeCallFunc);
  rr::destroy(gameObject());
  pageSupport::runIfSet(closed);
}

}  // namespace OrvoAdComponent
