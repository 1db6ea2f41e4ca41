#include "sdk/panels/page_support.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <vector>

#include "engine/input/input.hpp"
#include "engine/log/format.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent::pageSupport {
namespace {

bool stretched(const rr::Transform* node) {
  auto* rect = dynamic_cast<const rr::RectTransform*>(node);
  return rect && rect->anchorMin() != rect->anchorMax();
}

template <class T, class Read>
T configValue(std::string_view key, T defaultValue, Read read) {
  try {
    return read(key, defaultValue);
  } catch (const std::exception& e) {
    OrvoUtilsPanels::showLog(
        rr::format("the setting \"{}\" cannot be read, the page keeps its default: {}", key, e.what()),
        OrvoLogType::Error);
    return defaultValue;
  }
}

}  // namespace

void fitPageToScreen(rr::Transform* pageRoot) {
  if (!pageRoot) return;
  const float rate = OrvoUtilsPanels::screenResolutionRate > 0 ? OrvoUtilsPanels::screenResolutionRate : 1.0f;
  std::vector<rr::Transform*> parts;
  for (int i = 0; i < pageRoot->childCount(); ++i)
    if (!stretched(pageRoot->child(i))) parts.push_back(pageRoot->child(i));
  // How far the scaled parts reach from the page's centre, against the screen's half size (the ad canvas
  // is in screen pixels): a page drawn for a portrait screen is made smaller still on a landscape one.
  float reachX = 0, reachY = 0;
  for (rr::Transform* part : parts) {
    auto* rect = dynamic_cast<rr::RectTransform*>(part);
    const rr::Vector2 half = rect ? rect->sizeDelta() * 0.5f : rr::Vector2{0, 0};
    const rr::Vector3 scale = part->localScale() * rate;
    const rr::Vector3 at = part->localPosition() * rate;
    reachX = std::max(reachX, std::abs(at.x) + half.x * std::abs(scale.x));
    reachY = std::max(reachY, std::abs(at.y) + half.y * std::abs(scale.y));
  }
  // The page is centred: it keeps the margin, and the larger safe-area inset of each axis, on both sides.
  const rr::InputState::Insets insets = rr::Screen::safeAreaInsets();
  const float margin = kScreenMargin * rate;
  const float halfWidth =
      static_cast<float>(rr::Screen::width()) / 2 - std::max(insets.left, insets.right) - margin;
  const float halfHeight =
      static_cast<float>(rr::Screen::height()) / 2 - std::max(insets.top, insets.bottom) - margin;
  float fit = 1;
  if (reachX > halfWidth && halfWidth > 0) fit = std::min(fit, halfWidth / reachX);
  if (reachY > halfHeight && halfHeight > 0) fit = std::min(fit, halfHeight / reachY);
  for (rr::Transform* part : parts) {
    part->setLocalPosition(part->localPosition() * rate * fit);
    part->setLocalScale(part->localScale() * rate * fit);
  }
}

void encloseInCard(rr::Transform* card, std::initializer_list<rr::Transform*> parts, float margin) {
  auto* cardRect = dynamic_cast<rr::RectTransform*>(card);
  if (!cardRect) return;
  // Rects in the root's units: a centre-anchored child spans its position plus or minus half its scaled size.
  auto inRoot = [](const rr::RectTransform& r) {
    const rr::Vector2 size{r.sizeDelta().x * std::abs(r.localScale().x),
                           r.sizeDelta().y * std::abs(r.localScale().y)};
    const rr::Vector3 at = r.localPosition();
    return rr::Rect{at.x - size.x * r.pivot().x, at.y - size.y * r.pivot().y, size.x, size.y};
  };
  const rr::Rect before = inRoot(*cardRect);
  rr::Vector2 lo = before.min(), hi = before.max();
  for (rr::Transform* part : parts) {
    auto* rect = dynamic_cast<rr::RectTransform*>(part);
    if (!rect || !part->gameObject()->activeSelf()) continue;
    const rr::Rect r = inRoot(*rect);
    lo = {std::min(lo.x, r.xMin() - margin), std::min(lo.y, r.yMin() - margin)};
    hi = {std::max(hi.x, r.xMax() + margin), std::max(hi.y, r.yMax() + margin)};
  }
  if (lo == before.min() && hi == before.max()) return;
  const rr::Vector2 scale{card->localScale().x, card->localScale().y};
  if (scale.x == 0 || scale.y == 0) return;
  const rr::Vector2 move = (lo + hi) * 0.5f - before.center();
  cardRect->setSizeDelta({(hi.x - lo.x) / std::abs(scale.x), (hi.y - lo.y) / std::abs(scale.y)});
  cardRect->setAnchoredPosition(cardRect->anchoredPosition() + move);
  // The card's contents are placed from its centre: moved back by as much as it moved.
  for (rr::Transform* child : card->children())
    if (auto* inner = dynamic_cast<rr::RectTransform*>(child))
      inner->setAnchoredPosition(inner->anchoredPosition() - rr::Vector2{move.x / scale.x, move.y / scale.y});
}

int configInt(std::string_view key, int defaultValue) {
  return configValue(key, defaultValue, &OrvoUtilsPanels::getConfigIntValue);
}

float configFloat(std::string_view key, float defaultValue) {
  return configValue(key, defaultValue, &OrvoUtilsPanels::getConfigFloatValue);
}

void bindButton(rr::GameObject* node, std::string_view what, std::function<void()> onClick) {
  rr::Button* button = node ? node->getComponent<rr::Button>() : nullptr;
  if (!button) {
    OrvoUtilsPanels::showLog(rr::format("the page has no button \"{}\"", what), OrvoLogType::Error);
    return;
  }
  button->onClick.addListener(std::move(onClick));
}

}  // namespace OrvoAdComponent::pageSupport
