// UI tween shortcuts over the tween library's value tweens.
#include "engine/ui/ui_tweens.hpp"

#include <string>

#include "engine/log/log.hpp"

namespace rr::tween {
namespace {

// Shared front of the shortcuts: make runs only for a real node, and before this returns, so the
// callers' lambdas may capture their arguments by reference.
template <class Node, class Make>
Tween onNode(Node* node, const char* what, Make&& make) {
  if (!node) {
    log::error(std::string("tween::") + what + ": no UI node given");
    return {};
  }
  // The getters and setters inside the tween hold a bare reference to the node. Setting it as the
  // target is what ends the tween with the node, before that reference could be used after
  // destruction.
  return make(*node).setTarget(node);
}

Tween anchorAxis(RectTransform* rect, const char* what, int axis, float end, float duration) {
  return onNode(rect, what, [&](RectTransform& r) {
    // These lambdas outlive the call, so axis is copied, while r refers to the node itself and not
    // to a local.
    return to<float>([&r, axis] { return r.anchoredPosition()[axis]; },
                     [&r, axis](const float& v) {
                       // The position is read again on each step and only one component replaced,
                       // so an X tween and a Y tween can run on the same node together without
                       // undoing each other.
                       Vector2 p = r.anchoredPosition();
                       p[axis] = v;
                       r.setAnchoredPosition(p);
                     },
                     end, duration);
  });
}

}  // namespace

// Writes both components on each step, so a single-axis tween running on the same node at the same
// time would compete with it for that axis.
Tween anchorPos(RectTransform* rect, Vector2 end, float duration) {
  return onNode(rect, "anchorPos", [&](RectTransform& r) {
    return to<Vector2>([&r] { return r.anchoredPosition(); },
                       [&r](const Vector2& p) { r.setAnchoredPosition(p); }, end, duration);
  });
}

Tween anchorPosX(RectTransform* rect, float end, float duration) {
  return anchorAxis(rect, "anchorPosX", 0, end, duration);
}
Tween anchorPosY(RectTransform* rect, float end, float duration) {
  return anchorAxis(rect, "anchorPosY", 1, end, duration);
}

Tween sizeDelta(RectTransform* rect, Vector2 end, float duration) {
  return onNode(rect, "sizeDelta", [&](RectTransform& r) {
    return to<Vector2>([&r] { return r.sizeDelta(); }, [&r](const Vector2& s) { r.setSizeDelta(s); }, end,
                       duration);
  });
}

Tween color(Graphic* graphic, const Color& end, float duration) {
  return onNode(graphic, "color", [&](Graphic& g) {
    return to<Color>([&g] { return g.color(); }, [&g](const Color& c) { g.setColor(c); }, end, duration);
  });
}

Tween fade(Graphic* graphic, float endAlpha, float duration) {
  return onNode(graphic, "fade", [&](Graphic& g) {
    return to<float>([&g] { return g.color().a; },
                     [&g](const float& a) {
                       // Starting from the present colour lets other code change red, green or
                       // blue during the fade. A color tween on the same graphic writes alpha too,
                       // so the two would overwrite each other's alpha.
                       Color c = g.color();
                       c.a = a;
                       g.setColor(c);
                     },
                     endAlpha, duration);
  });
}

Tween fillAmount(UiImage* image, float end, float duration) {
  return onNode(image, "fillAmount", [&](UiImage& i) {
    // The setter clamps, so a tween from 0 towards 1.5 shows a full image before its duration is
    // over.
    return to<float>([&i] { return i.fillAmount(); }, [&i](const float& v) { i.setFillAmount(v); }, end,
                     duration);
  });
}

Tween value(Slider* slider, float end, float duration) {
  return onNode(slider, "value", [&](Slider& s) {
    return to<float>([&s] { return s.value(); }, [&s](const float& v) { s.setValue(v); }, end, duration);
  });
}

}  // namespace rr::tween
