// What the SDK's pop-up pages share: fitting a page drawn for a 1080 x 1920 screen to the real one, the
// server settings they read, and telling whether a page is still there for a late callback.
#pragma once
#include <functional>
#include <initializer_list>
#include <string_view>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class Button;
class Transform;
}  // namespace rr

namespace OrvoAdComponent::pageSupport {

// Units of a page's design kept free between a page and the screen's edges, beyond the safe area.
inline constexpr float kScreenMargin = 32;

// The page's root fills the ad canvas (screen pixels); each direct child that is not stretched over it is
// drawn in units of a 1080 x 1920 screen, so its position and scale are multiplied by the screen's
// resolution rate, and by less when the parts would then reach closer to the screen's edges than the
// margin and the safe area allow.
void fitPageToScreen(rr::Transform* pageRoot);

// Grows a page's card (a centre-anchored child of the page's root) until it holds `parts` (other
// centre-anchored children of the root, placed over it) with `margin` root units around each, the card's
// own contents staying where they are on the screen: buttons placed by the screen's shape stay on their
// card.
void encloseInCard(rr::Transform* card, std::initializer_list<rr::Transform*> parts, float margin);

// The server settings of a page; a value of the wrong kind is logged with its key and the default is kept,
// so a bad setting never leaves a page half made over the game.
int configInt(std::string_view key, int defaultValue);
float configFloat(std::string_view key, float defaultValue);

// Binds `onClick` to the node's button; logs when the node or its button is missing.
void bindButton(rr::GameObject* node, std::string_view what, std::function<void()> onClick);

// Whether the component's object is gone or going (destroyed this frame): its callbacks must not act.
template <class T>
bool isGone(const rr::Ref<T>& ref) {
  T* target = ref.get();
  return !target || target->gameObject()->destroyRequested();
}

inline void runIfSet(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace OrvoAdComponent::pageSupport
