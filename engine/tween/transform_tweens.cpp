// Tween shortcuts on transforms: position, rotation, scale and shakes.
#include "engine/log/log.hpp"
#include "engine/tween/tweens.hpp"

namespace rr::tween {
namespace {

// Transform shortcuts tie the tween to the transform, so a destroyed object just stops the tween.
Tween onTransform(Transform* transform, const char* what, const std::function<Tween(Transform&)>& make) {
  // Without a transform the caller gets an empty handle, on which chained settings and control
  // calls do nothing.
  if (!transform) {
    log::error(std::string("tween::") + what + ": no transform given");
    return {};
  }
  // `make` runs before this returns, so the callers' lambdas may capture their arguments by
  // reference. The getters and setters they create live on with the tween and refer to the
  // transform itself; setting the target is what stops the tween from calling them after the
  // transform is destroyed.
  return make(*transform).setTarget(transform);
}

// Each write rereads the whole local position and replaces one component, so tweens on different
// axes of one transform can run together without undoing each other.
Tween moveAxis(Transform* transform, const char* what, int axis, float end, float duration) {
  return onTransform(transform, what, [&](Transform& t) {
    return to<float>([&t, axis] { return t.localPosition()[axis]; },
                     [&t, axis](const float& v) {
                       Vector3 p = t.localPosition();
                       p[axis] = v;
                       t.setLocalPosition(p);
                     },
                     end, duration);
  });
}

Tween rotation(Transform* transform, const char* what, bool local, const Vector3& end, float duration,
               RotateMode mode) {
  return onTransform(transform, what, [&](Transform& t) {
    // The getter and setter must use the same space: a start read in world angles but written as
    // local ones would make a child of a rotated parent jump.
    auto core = std::make_shared<rr::detail::ValueTween<Vector3>>(
        [&t, local] { return local ? t.localEulerAngles() : t.eulerAngles(); },
        [&t, local](const Vector3& degrees) {
          if (local)
            t.setLocalRotation(math::euler(degrees));
          else
            t.setRotation(math::euler(degrees));
        },
        end);
    // The option has to be set here because the next line gives the core away. Modes other than
    // Fast leave shortest angles off.
    core->setShortestAngles(mode == RotateMode::Fast);
    return rr::detail::startTween(std::move(core), duration);
  });
}

}  // namespace

// `end` is in world space, as are the values read and written; moveLocal is the counterpart
// relative to the parent.
Tween move(Transform* transform, const Vector3& end, float duration) {
  return onTransform(transform, "move", [&](Transform& t) {
    return to<Vector3>([&t] { return t.position(); }, [&t](const Vector3& p) { t.setPosition(p); }, end,
                       duration);
  });
}

Tween moveLocal(Transform* transform, const Vector3& end, float duration) {
  return onTransform(transform, "moveLocal", [&](Transform& t) {
    return to<Vector3>([&t] { return t.localPosition(); }, [&t](const Vector3& p) { t.setLocalPosition(p); },
                       end, duration);
  });
}

// The axis number indexes the vector: 0, 1 and 2 stand for x, y and z.
Tween moveLocalX(Transform* transform, float end, float duration) {
  return moveAxis(transform, "moveLocalX", 0, end, duration);
}

Tween moveLocalY(Transform* transform, float end, float duration) {
  return moveAxis(transform, "moveLocalY", 1, end, duration);
}

Tween moveLocalZ(Transform* transform, float end, float duration) {
  return moveAxis(transform, "moveLocalZ", 2, end, duration);
}

Tween rotate(Transform* transform, const Vector3& endDegrees, float duration, RotateMode mode) {
  return rotation(transform, "rotate", false, endDegrees, duration, mode);
}

Tween rotateLocal(Transform* transform, const Vector3& endDegrees, float duration, RotateMode mode) {
  return rotation(transform, "rotateLocal", true, endDegrees, duration, mode);
}

Tween scaleLocal(Transform* transform, const Vector3& end, float duration) {
  return onTransform(transform, "scaleLocal", [&](Transform& t) {
    return to<Vector3>([&t] { return t.localScale(); }, [&t](const Vector3& s) { t.setLocalScale(s); }, end,
                       duration);
  });
}

// All three axes end at the same value, so a scale of (1, 2, 3) tweened to 2 ends at (2, 2, 2) and
// loses its proportions.
Tween scaleLocal(Transform* transform, float end, float duration) {
  return scaleLocal(transform, Vector3{end, end, end}, duration);
}

Tween shakePosition(Transform* transform, float duration, const ShakeOptions& options) {
  return onTransform(transform, "shakePosition", [&](Transform& t) {
    return shake([&t] { return t.localPosition(); }, [&t](const Vector3& p) { t.setLocalPosition(p); },
                 duration, options);
  });
}

// The strength is in degrees here, since the offsets are added to Euler angles: (0, 0, 10) rocks
// the z angle by at most 10 degrees to either side of where it started.
Tween shakeRotation(Transform* transform, float duration, const ShakeOptions& options) {
  return onTransform(transform, "shakeRotation", [&](Transform& t) {
    return shake([&t] { return t.localEulerAngles(); },
                 [&t](const Vector3& degrees) { t.setLocalRotation(math::euler(degrees)); }, duration,
                 options);
  });
}

}  // namespace rr::tween
