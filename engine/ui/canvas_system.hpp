// The engine's UI bookkeeping: live canvases, graphics and layouts; screen fitting, hit tests, draw order.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/math/rect.hpp"

namespace rr {

class Canvas;
class Graphic;
class LayoutController;

class CanvasSystem : public EngineSystem {
 public:
  explicit CanvasSystem(Engine& engine) : engine_(engine) {}
  // The system of the engine that owns `object`'s scene (created on first use).
  static CanvasSystem& of(const GameObject& object);

  int order() const override { return -100; }  // before the event system reads hits
  void onFrameBegin() override;                // root canvases follow the screen size
  void onLateUpdate() override;                // layouts whose children changed are rebuilt

  void add(Canvas* c);
  void remove(Canvas* c);
  void add(Graphic* g);
  void remove(Graphic* g);
  void add(LayoutController* l);
  void remove(LayoutController* l);
  const std::vector<Canvas*>& canvases() const { return canvases_; }
  const std::vector<Graphic*>& graphics() const { return graphics_; }

  // Root canvases in draw order: ascending sorting order, ties in hierarchy order.
  std::vector<Canvas*> canvasesInDrawOrder() const;

  // One graphic to draw, in order, with what the renderer needs besides the graphic's own fields.
  struct DrawItem {
    Canvas* canvas;                  // the root canvas
    Graphic* graphic;                // an Image, RawImage or Text
    std::array<Vector3, 4> corners;  // world corners (screen pixels for screen-space canvases)
    std::optional<Rect> clip;        // intersection of the masks above, in the same space
  };
  std::vector<DrawItem> drawList() const;

  // The topmost raycast target under a screen point: canvases top first, then hierarchy order (later
  // siblings and children above). Skips inactive and disabled graphics, canvases without an enabled
  // GraphicRaycaster, world-space canvases and points masked away.
  // A point asked again, with nothing changed that a hit depends on, gets the last answer without
  // the graphics being tested again (the event system asks every frame, mostly for a still pointer).
  Graphic* raycast(Vector2 screenPoint) const;
  // Every target under the point, topmost first.
  std::vector<Graphic*> raycastAll(Vector2 screenPoint) const;

  // Called by the UI classes at every change that can alter a hit besides poses and rect sizes (which
  // the transforms and the scene count): graphics, canvases, raycasters and masks coming and going,
  // raycast targets, canvas orders and modes, canvas fits.
  void noteRayChange() { ++rayChanges_; }
  // A graphic became or stopped being a raycast target.
  void noteTargetChange() {
    targetsDirty_ = true;
    noteRayChange();
  }
  // How many raycast() calls tested the graphics (the others reused the last answer).
  std::uint64_t raysTested() const { return raysTested_; }

 private:
  bool hittable(const Graphic& g, Vector2 point) const;
  Graphic* testGraphics(Vector2 screenPoint) const;
  // The graphics that are raycast targets, in the order of graphics_ (the others are never hit).
  const std::vector<Graphic*>& targets() const;
  // What a hit depends on besides the point: equal stamps, equal answers.
  struct RayStamp {
    std::uint64_t rayChanges = 0, shapeChanges = 0, poses = 0;
    bool operator==(const RayStamp&) const = default;
  };
  RayStamp rayStampNow() const;
  void collect(Canvas* root, Transform* t, std::optional<Rect> clip, std::vector<DrawItem>& out) const;

  Engine& engine_;
  std::vector<Canvas*> canvases_;
  unsigned long long canvasSet_ = 0;  // counts the canvases' comings and goings
  std::vector<Graphic*> graphics_;
  std::vector<LayoutController*> layouts_;
  mutable std::vector<Graphic*> targets_;
  mutable bool targetsDirty_ = false;
  std::uint64_t rayChanges_ = 0;
  mutable std::uint64_t raysTested_ = 0;
  struct LastRay {
    Vector2 point;
    RayStamp stamp;
    Graphic* hit;
  };
  mutable std::optional<LastRay> lastRay_;
};

}  // namespace rr
