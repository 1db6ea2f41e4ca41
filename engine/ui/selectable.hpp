// Base of interactive controls: interactable flag, press/hover/selection state and colour tint.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/pointer_event.hpp"

namespace rr {

// Describes what an interactive control looks like and which inputs decide it. A ColorBlock gives
// one colour for each SelectionState, and Selectable works out the state on demand from its
// interactable, pressed, hovered and selected flags. State changes go through applyTint, which
// uses the transition to decide whether to colour the graphic and the fade duration to decide how.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color::rgba8(245, 245, 245);
  Color pressedColor = Color::rgba8(200, 200, 200);
  Color selectedColor = Color::rgba8(245, 245, 245);
  Color disabledColor = Color::rgba8(200, 200, 200, 128);
  float colorMultiplier = 1;
  float fadeDuration = 0.1f;  // unscaled seconds
};

enum class SelectionState { Normal = 0, Highlighted, Pressed, Selected, Disabled };
enum class Transition { None = 0, ColorTint = 1 };

// A derived control that overrides handles or onUiEvent must pass the shared events on to this
// class, as Slider does, or the flags and the tint stop following the pointer.
class Selectable : public Component, public UiEventHandler {
 public:
  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  // Active, enabled and interactable.
  bool isInteractable() const;
  Transition transition() const { return transition_; }
  void setTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  // Just stores the block; the graphic takes on the new colours the next time applyTint runs.
  void setColors(const ColorBlock& c) { colors_ = c; }
  // The graphic the colour tint applies to (by default the one on this node).
  Graphic* targetGraphic() const;
  void setTargetGraphic(Graphic* g) { targetGraphic_ = g; }

  SelectionState currentState() const;
  bool isPressed() const { return pressed_; }

  bool handles(UiEventType type) const override;
  void onUiEvent(UiEventType type, PointerEventData& data) override;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  static void describeFields(FieldList<Selectable>& f);

 private:
  void applyTint(bool instant);
  Routine fade(Color from, Color to, float duration);
  bool interactable_ = true;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
  Ref<Graphic> targetGraphic_;
  // Kept apart because they overlap: a held control is usually hovered and selected as well, and
  // falls back to one of those states on release.
  bool pressed_ = false, hovered_ = false, selected_ = false;
  // The colour last aimed for; during a fade the graphic itself still shows something in between.
  Color tintTo_ = Color::white();
  // The latest fade, kept so that applyTint can stop it before it writes or fades to another
  // colour.
  RoutineHandle fading_;
};

}  // namespace rr

RR_ENUM_FIELD(rr::Transition, "None", "ColorTint");

template <>
struct rr::FieldCodec<rr::ColorBlock> {
  static void read(const rr::Json& j, rr::ColorBlock& v, rr::FieldReader& r);
};
