#include "sdk/panels/more_game_page.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/game_object.hpp"
#include "engine/input/input.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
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
// Units of the page's design between the list's rows and the hint between them, and below the last row,
// when the video button stands beside the list instead of in its gap.
constexpr float kRowGap = 24;
constexpr float kCardFoot = 40;
constexpr int kGamesPerRow = 3;

rr::RectTransform* rectIn(rr::Transform* parent, const std::string& name) {
  rr::Transform* found = parent->find(name);
  return found ? dynamic_cast<rr::RectTransform*>(found) : nullptr;
}

// In a landscape window the video button stands right of the list, so the gap the list keeps for it in
// the middle would stay empty: the second row comes up under the hint, as far from it as the hint is from
// the first row, and the card ends a little below it. Design units, before the page is fitted.
void closeTheListsGap(rr::RectTransform* card) {
  rr::RectTransform* first = rectIn(card, "Game0");
  rr::RectTransform* second = rectIn(card, "Game" + std::to_string(kGamesPerRow));
  rr::RectTransform* hint = rectIn(card, "Hint");
  if (!first || !second || !hint) return;
  const float hintY =
      first->anchoredPosition().y - first->sizeDelta().y / 2 - kRowGap - hint->sizeDelta().y / 2;
  const float rowY = hintY - hint->sizeDelta().y / 2 - kRowGap - second->sizeDelta().y / 2;
  const float lift = rowY - second->anchoredPosition().y;
  if (lift <= 0) return;
  hint->setAnchoredPosition({hint->anchoredPosition().x, hintY});
  for (int i = kGamesPerRow; i < 2 * kGamesPerRow; ++i)
    if (rr::RectTransform* game = rectIn(card, "Game" + std::to_string(i)))
      game->setAnchoredPosition(game->anchoredPosition() + rr::Vector2{0, lift});
  // The card keeps its top and ends below the second row; its contents, placed from its centre, keep
  // their places on it.
  const float top = card->sizeDelta().y * (1 - card->pivot().y);
  const float foot = rowY - second->sizeDelta().y / 2 - kCardFoot;
  const float before = card->sizeDelta().y;
  const float after = top - foot;
  if (after >= before) return;
  const float centreUp = (before - after) / 2;
  card->setSizeDelta({card->sizeDelta().x, after});
  card->setAnchoredPosition(card->anchoredPosition() + rr::Vector2{0, centreUp * card->localScale().y});
  for (rr::Transform* child : card->children())
    if (auto* inner = dynamic_cast<rr::RectTransform*>(child))
      inner->setAnchoredPosition(inner->anchoredPosition() - rr::Vector2{0, centreUp});
}

// In a landscape window, once the buttons stand where the screen's shape puts them: the card stands on
// the close button, and the card and both buttons take one scale, as large as keeps the card under the
// top edge (and its safe area), left of the video button and above a bottom banner, and the video button
// on the screen.
void standTheCardOnTheCloseButton(rr::RectTransform* card, rr::RectTransform* video,
                                  rr::RectTransform* close) {
  const float rate = OrvoUtilsPanels::screenResolutionRate > 0 ? OrvoUtilsPanels::screenResolutionRate : 1.0f;
  const rr::InputState::Insets insets = rr::Screen::safeAreaInsets();
  const float margin = pageSupport::kScreenMargin * rate;
  const float halfWidth = static_cast<float>(rr::Screen::width()) / 2;
  const float halfHeight = static_cast<float>(rr::Screen::height()) / 2;
  const float top = halfHeight - insets.top - margin;
  const float videoX = video->localPosition().x, closeY = close->localPosition().y;
  const float videoHalf = video->sizeDelta().x / 2, closeHalf = close->sizeDelta().y / 2;
  const float cardHalf = card->sizeDelta().x / 2, cardTall = card->sizeDelta().y;
  float scale = rate;
  scale = std::min(scale, (top - closeY) / (closeHalf + kButtonMargin + cardTall));
  scale = std::min(scale, videoX / (cardHalf + kButtonMargin + videoHalf));
  // The video button stands 200 design units from the right edge whatever the scale: half the margin there
  // keeps the list from shrinking below the size a fitted page has.
  scale = std::min(scale, (halfWidth - insets.right - margin / 2 - videoX) / (videoHalf + kButtonMargin));
  // A bottom banner showing under the page: the card's foot, under the close button, stays above it.
  const float band = OrvoUtilsPanels::nativeBannerScreenHeight();
  if (band > 0)
    scale =
        std::min(scale, (closeY + halfHeight - std::max(band, insets.bottom)) / (closeHalf + kButtonMargin));
  if (scale <= 0) return;
  for (rr::RectTransform* part : {card, video, close}) part->setLocalScale({scale, scale, 1});
  const float foot = closeY + (closeHalf + kButtonMargin) * scale;
  const rr::Vector3 at = card->localPosition();
  card->setLocalPosition({at.x, foot + cardTall * card->pivot().y * scale, at.z});
}
}  // namespace

void MoreGamePage::start() {
  rr::Transform* card = transform()->find("panel");
  // How far above the card's centre the template puts the video button, in the gap of the list.
  const float videoOverCard =
      card && BtnVideo ? BtnVideo->transform()->localPosition().y - card->localPosition().y : 0;
  const int width = rr::Screen::width(), height = rr::Screen::height();
  auto* cardRect = dynamic_cast<rr::RectTransform*>(card);
  if (cardRect && width >= height) closeTheListsGap(cardRect);
  pageSupport::fitPageToScreen(transform());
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
  auto* videoRect = BtnVideo ? dynamic_cast<rr::RectTransform*>(BtnVideo->transform()) : nullptr;
  auto* closeRect = BtnClose ? dynamic_cast<rr::RectTransform*>(BtnClose->transform()) : nullptr;
  if (cardRect && videoRect && closeRect && width >= height)
    standTheCardOnTheCloseButton(cardRect, videoRect, closeRect);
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
