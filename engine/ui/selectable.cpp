// Selectable: state from pointer and selection events, colour tint faded in unscaled time.
#include "engine/ui/selectable.hpp"

#include "engine/core/game_object.hpp"
#include "engine/json/json.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/event_system.hpp"

namespace rr {

// Turns pointer and selection events into pressed, hovered and selected flags, derives one visible
// state from them and tints the target graphic to match. Events and setInteractable change a flag
// and then call applyTint, which picks the state's colour and either sets it at once or starts a
// fade routine. The last target colour is remembered, so an event that leaves the colour unchanged
// does not restart a running fade. Disabling clears the flags, and enabling applies the tint
// without a fade.
void Selectable::setInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on && gameObject()) {
    // A control switched off while selected gives up the selection.
    auto* es = gameObject()->scene().engine().findSystem<EventSystem>();
    if (es && es->currentSelectedGameObject() == gameObject()) es->setSelectedGameObject(nullptr);
  }
  applyTint(false);
}

bool Selectable::isInteractable() const { return interactable_ && isActiveAndEnabled(); }

// An explicitly set graphic wins. Otherwise the node is searched on each call, so a graphic added
// later is still found.
Graphic* Selectable::targetGraphic() const {
  if (Graphic* g = targetGraphic_.get()) return g;
  return gameObject() ? gameObject()->getComponent<Graphic>() : nullptr;
}

// Several flags can be true together and the order of the tests decides: a selected control under
// the pointer shows Selected, not Highlighted, and a control that is not interactable shows
// Disabled whatever else is set.
SelectionState Selectable::currentState() const {
  if (!interactable_) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (selected_) return SelectionState::Selected;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

bool Selectable::handles(UiEventType type) const {
  switch (type) {
    case UiEventType::PointerDown:
    case UiEventType::PointerUp:
    case UiEventType::PointerEnter:
    case UiEventType::PointerExit:
    case UiEventType::Select:
    case UiEventType::Deselect:
      return true;
    default:
      return false;
  }
}

void Selectable::onUiEvent(UiEventType type, PointerEventData& data) {
  switch (type) {
    case UiEventType::PointerDown:
      // Other buttons leave before the tint is touched.
      if (data.button != 0) return;
      if (isInteractable()) {
        gameObject()->scene().engine().system<EventSystem>().setSelectedGameObject(gameObject(), &data);
        pressed_ = true;
      }
      break;
    case UiEventType::PointerUp:
      // Interactability is not asked here, so a control switched off while held down does not stay
      // pressed after the release.
      if (data.button == 0) pressed_ = false;
      break;
    case UiEventType::PointerEnter:
      hovered_ = true;
      break;
    case UiEventType::PointerExit:
      hovered_ = false;
      break;
    case UiEventType::Select:
      selected_ = true;
      break;
    case UiEventType::Deselect:
      selected_ = false;
      break;
    default:
      return;
  }
  applyTint(false);
}

void Selectable::awake() { applyTint(true); }
// Applied at once because onDisable left the graphic white; a fade would start from that white.
void Selectable::onEnable() { applyTint(true); }

void Selectable::onDisable() {
  // With the flags cleared, an interactable control comes back as Normal instead of in the state
  // it had when it was disabled.
  pressed_ = hovered_ = selected_ = false;
  if (Graphic* g = targetGraphic(); g && transition_ == Transition::ColorTint) g->setTint(Color::white());
}

// Runs on unscaled time and ends once t reaches the duration: 0.1 s with frames of 0.03 s takes
// four steps. The graphic is looked up again in each step because it may be gone or replaced after
// the wait.
Routine Selectable::fade(Color from, Color to, float duration) {
  for (float t = 0; t < duration;) {
    co_await nextFrame();
    t += Time::unscaledDeltaTime();
    if (Graphic* g = targetGraphic()) g->setTint(math::lerp(from, to, t / duration));
  }
}

void Selectable::applyTint(bool instant) {
  if (transition_ != Transition::ColorTint) return;
  Graphic* g = targetGraphic();
  if (!g) return;
  Color c;
  switch (currentState()) {
    case SelectionState::Normal:
      c = colors_.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors_.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors_.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors_.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors_.disabledColor;
      break;
  }
  float m = colors_.colorMultiplier;
  // Each channel, alpha included, is multiplied and capped at 1: 0.6 with a multiplier of 2 gives
  // 1.2 and is stored as 1.
  c = {std::min(c.r * m, 1.0f), std::min(c.g * m, 1.0f), std::min(c.b * m, 1.0f), std::min(c.a * m, 1.0f)};
  // Compares with the colour being faded to, not the one on the graphic now. An instant call skips
  // the test, since onDisable whitens the graphic without changing tintTo_.
  if (c == tintTo_ && !instant) return;
  tintTo_ = c;
  // Two fades running together would overwrite each other's tint, so the old one is stopped first.
  if (fading_) stopRoutine(fading_);
  fading_ = {};
  // A fade with no duration would never enter its loop and so never set the tint; the colour is
  // written directly instead.
  if (instant || colors_.fadeDuration <= 0 || !isActiveAndEnabled()) {
    g->setTint(c);
    return;
  }
  // Starting from the present tint lets an interrupted fade turn to its new colour without a jump.
  fading_ = startRoutine(fade(g->tint(), c, colors_.fadeDuration));
}

void Selectable::describeFields(FieldList<Selectable>& f) {
  f.add("interactable", &Selectable::interactable_)
      .add("transition", &Selectable::transition_)
      .add("colors", &Selectable::colors_)
      .add("targetGraphic", &Selectable::targetGraphic_);
}

}  // namespace rr

// Keys that are absent leave their colour or number as it was, so a partial object overrides just
// what it names. An unknown key is an error that lists the accepted ones, which makes a misspelt
// name show up.
void rr::FieldCodec<rr::ColorBlock>::read(const Json& j, ColorBlock& v, FieldReader&) {
  if (!j.is_object()) throw FieldError("colors must be an object");
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& k = it.key();
    if (k == "normalColor")
      v.normalColor = FieldReader::readColor(*it);
    else if (k == "highlightedColor")
      v.highlightedColor = FieldReader::readColor(*it);
    else if (k == "pressedColor")
      v.pressedColor = FieldReader::readColor(*it);
    else if (k == "selectedColor")
      v.selectedColor = FieldReader::readColor(*it);
    else if (k == "disabledColor")
      v.disabledColor = FieldReader::readColor(*it);
    else if (k == "colorMultiplier")
      v.colorMultiplier = FieldReader::readFloat(*it);
    else if (k == "fadeDuration")
      v.fadeDuration = FieldReader::readFloat(*it);
    else
      throw FieldError("unknown colors field '" + k +
                       "' (normalColor, highlightedColor, pressedColor, selectedColor, disabledColor, "
                       "colorMultiplier, fadeDuration)");
  }
}
