// The UI's registrations: components by name, the rect transform kind, picture and font loaders.
#include "engine/ui/register_ui_types.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_trigger.hpp"
#include "engine/ui/layout_group.hpp"
#include "engine/ui/mask.hpp"
#include "engine/ui/scroll_rect.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"

namespace rr {

// Puts the UI component classes into the shared component registry under their names, then
// registers the rect transform kind and the picture and font loaders, with a flag that lets the
// work run just once.
void registerRectTransformKind();  // rect_template.cpp

void registerUiTypes() {
  // The flag is set before the work starts, so a later call, even one made from inside a
  // registration, returns at once and registers nothing twice.
  static bool done = false;
  if (done) return;
  done = true;
  auto& r = ComponentRegistry::instance();
  r.add<Canvas>("Canvas");
  r.add<CanvasScaler>("CanvasScaler");
  r.add<GraphicRaycaster>("GraphicRaycaster");
  // Here the lookup name differs from the class name: UiImage is found as "Image".
  r.add<UiImage>("Image");
  r.add<RawImage>("RawImage");
  r.add<Text>("Text");
  r.add<Mask>("Mask");
  r.add<Button>("Button");
  r.add<Slider>("Slider");
  r.add<ScrollRect>("ScrollRect");
  r.add<EventTrigger>("EventTrigger");
  r.add<VerticalLayoutGroup>("VerticalLayoutGroup");
  r.add<ContentSizeFitter>("ContentSizeFitter");
  registerRectTransformKind();
  registerPictureAndFontLoaders();
}

}  // namespace rr
