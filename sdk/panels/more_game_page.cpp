#include "sdk/panels/more_game_page.hpp"

#include <cmath>
#include <memory>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/ads/reward_video_call_back.hpp"
#include "sdk/core/plat_utils.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"
#include "sdk/panels/page_support.hpp"
#include "sdk/services/orvo_tool.hpp"

namespace OrvoAdComponent {

void MoreGamePage::describeFields(rr::FieldList<MoreGamePage>& f) {
  f.add("BtnVideo", &MoreGamePage::BtnVideo).add("BtnClose", &MoreGamePage::BtnClose);
}

namespace {
// Units of the page's design between a button and its card's edge.
constexpr float kButtonMargin = 30;
}  // namespace

void MoreGamePage::start() {
  rr::Transform* card = transform()->find("panel");
  // How far above the card's centre the template puts the video button, in the gap of the list.
  const float videoOverCard =
      card && BtnVideo ? BtnVideo->transform()->localPosition().y - card->localPosition().y : 0;
  pageSupport::fitPageToScreen(transform());
  const int width = rr::Screen::width(), height = rr::Screen::height();
  const int halfWidth = width / 2;  // whole pixels: 1920 wide puts the video button at 760
  if (BtnVideo) {
    if (width < height)
      BtnVideo->transform()->setLocalPosition({0, 250 * OrvoUtilsPanels::screenHeightRate, 0});
    else
      BtnVideo->transform()->setLocalPosition(
          {static_cast<float>(halfWidth) - 200 * OrvoUtilsPanels::screenWidthRate, 50, 0});
  }
  if (BtnClose) {
    rr::Transform* close = BtnClose->transform();
    close->setLocalPosition({close->localPosition().x, -300 * OrvoUtilsPanels::screenHeightRate, 0});
  }
  if (card && BtnVideo && width < height) {
    // A taller screen puts the video button higher than the list's scale does: the card follows it, so
    // the button stays in the list's gap.
    const rr::Vector3 at = card->localPosition();
    card->setLocalPosition(
        {at.x, BtnVideo->transform()->localPosition().y - videoOverCard * card->localScale().y, at.z});
  }
  // In a landscape window the video button stands right of the list and the close button low: the card
  // grows to hold both, so that no button hangs off it.
  if (card)
    pageSupport::encloseInCard(
        card, {BtnVideo ? BtnVideo->transform() : nullptr, BtnClose ? BtnClose->transform() : nullptr},
        kButtonMargin * std::abs(card->localScale().x));
  if (!PlatUtils::isDebug()) {
    OrvoUtilsPanels::showLog("当前平台不支持更多游戏弹窗广告");
    std::function<void()> closed = std::move(closeCallFunc);
    rr::destroy(gameObject());
    pageSupport::runIfSet(closed);
    return;
  }
  pageSupport::bindButton(BtnVideo.get(), "BtnVideo", [this] { OnBtnVideo(); });
  pageSupport::bindButton(BtnClose.get(), "BtnClose", [this] { OnBtnClose(); });
}

void MoreGamePage::onDestroy() {
  if (OrvoUtilsPanels::_moreGamePage.get() == this) OrvoUtilsPanels::_moreGamePage.reset();
}

void MoreGamePage::OnBtnVideo() {
  if (gameObject()->destroyRequested()) return;
  OrvoAdManager* ads = OrvoUtilsPanels::adManager.get();
  if (!ads) {
    OrvoUtilsPanels::showLog("the more-games page has no ad manager to show its video", OrvoLogType::Warn);
    return;
  }
  // The result may come after the page was closed: a page that is gone rewards nothing.
  rr::Ref<MoreGamePage> self = this;
  ads->showReardVideoAd(std::make_shared<RewardVideoCallBack>(
      [self] {
        if (pageSupport::isGone(self) || !self->canReward) return;
        self->canReward = false;
        pageSupport::runIfSet(self->rewardCallFunc);
      },
      [](const std::string&) {}));
}

void MoreGamePage::OnBtnClose() {
  // A second tap in the frame the page closes must not run the close action twice.
  if (gameObject()->destroyRequested()) return;
  OrvoUtilsPanels::showLog("关闭更多游戏弹窗");
  if (OrvoUtilsPanels::_moreGamePage.get() == this) OrvoUtilsPanels::_moreGamePage.reset();
  std::function<void()> closed = std::move(closeCallFunc);
  rr::destroy(gameObject());
  pageSupport::runIfSet(closed);
}

void MoreGameWidget::awake() {
  if (auto* button = gameObject()->getComponentInChildren<rr::Button>(true))
    button->onClick.addListener([this] { OnBtnClickListener(); });
}

void MoreGameWidget::onDestroy() {
  if (OrvoUtilsPanels::_moreGamesWidget.get() == this) OrvoUtilsPanels::_moreGamesWidget.reset();
}

void MoreGameWidget::OnBtnClickListener() {
  if (OrvoUtilsPanels::orvoTool) OrvoUtilsPanels::orvoTool->jumpMoreGame();
}

}  // namespace OrvoAdComponent
