/*
 * Hands a new pick-up tip a lane from one shared list of live tips, first dropping entries whose
 * object is gone, then scales and positions it.
 */
#include "screens/tip_stack.hpp"

#include <algorithm>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/rect_transform.hpp"

std::vector<TipStack::Live>& TipStack::live() {
  static std::vector<Live> tips;
  return tips;
}

void TipStack::place(rr::GameObject* tip) {
  std::vector<Live>& tips = live();
  std::erase_if(tips, [](const Live& t) { return !t.tip; });
  int lane = 0;
  // One past the lowest lane in use, not the first free one: with lanes 0 and 2 taken the next is
  // 3.
  for (const Live& t : tips) lane = std::max(lane, t.lane + 1);
  lane = std::min(lane, kLanes - 1);
  tips.push_back({rr::Ref<rr::GameObject>(tip), lane});
  rr::Transform* t = tip->transform();
  t->setLocalScale({kScale, kScale, 1});
  if (auto* rect = dynamic_cast<rr::RectTransform*>(t))
    rect->setAnchoredPosition(lanePosition(lane));
  else
    t->setLocalPosition({lanePosition(lane).x, lanePosition(lane).y, 0});
}

int TipStack::laneOf(const rr::GameObject* tip) {
  for (const Live& t : live())
    if (t.tip.get() == tip) return t.lane;
  return -1;
}
