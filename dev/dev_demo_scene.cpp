// The demo's layout: a portrait 1080 x 1920 reference canvas, built in code from the game's UI pictures.
#include "dev/dev_demo_scene.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "dev/image_flow.hpp"
#include "dev/joystick.hpp"
#include "dev/scratch_test.hpp"
#include "dev/show_fps.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "shell/events/event_mgr.hpp"
#include "shell/events/event_name.hpp"

namespace {

using rr::GameObject;
using rr::RectTransform;
using rr::Vector2;

// Puts the demo screen together. Small helpers create a rect object under a parent and give it a
// centred text or a sliced picture, two painters compute textures pixel by pixel, and a listener
// turns bus events into text. buildDevDemoScene makes the camera, then the canvas, then the
// widgets from top to bottom, so the anchored y falls from 780 for the title to -730 for the
// readout. The stick and its readout hold no reference to each other: they meet only through the
// JoyStick event.
GameObject* node(const std::string& name, rr::Transform* parent, Vector2 at, Vector2 size) {
  GameObject* go = GameObject::createWith<RectTransform>(name, parent);
  auto* rect = go->getComponent<RectTransform>();
  rect->setSizeDelta(size);
  rect->setAnchoredPosition(at);
  return go;
}

rr::Text* label(const std::string& name, rr::Transform* parent, Vector2 at, Vector2 size,
                const std::string& text, int fontSize, rr::Color color = {1, 1, 1, 1}) {
  auto* t = node(name, parent, at, size)->addComponent<rr::Text>();
  t->setText(text);
  t->setFontSize(fontSize);
  t->setColor(color);
  t->setAlignment(rr::TextAnchor::MiddleCenter);
  // Text lies over the button and the card, so it must not catch the pointer meant for the graphic
  // beneath it.
  t->setRaycastTarget(false);
  return t;
}

rr::UiImage* picture(const std::string& name, rr::Transform* parent, Vector2 at, Vector2 size,
                     const char* spritePath) {
  auto* image = node(name, parent, at, size)->addComponent<rr::UiImage>();
  image->setSprite(rr::loadResource<rr::Sprite>(spritePath));
  // Sliced suits frames stretched to any size; a caller with a plain picture sets the type back,
  // as the knob does.
  image->setType(rr::ImageType::Sliced);
  return image;
}

// Gold foil with a diagonal sheen and a fine grain, the cover of the scratch card.
std::shared_ptr<rr::Texture> foil(int w, int h) {
  rr::Image image;
  image.width = w;
  image.height = h;
  // Four bytes per pixel; the cast comes first so that the product is computed in size_t rather
  // than int.
  image.rgba.resize(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Maps the sine from -1..1 to 0..1. Adding 0.6 y to x tilts the bands, and one period is 2
      // pi / 0.035, about 180 pixels along x, so a foil 360 wide shows two bands.
      const float sheen =
          0.5f + 0.5f * std::sin((static_cast<float>(x) + 0.6f * static_cast<float>(y)) * 0.035f);
      // A repeatable speckle instead of a random one: the remainder runs from 0 to 22, which adds
      // at most about 0.077. Pixel (1, 0) gives 7919 % 23 = 7, so about 0.024.
      const float grain = static_cast<float>((x * 7919 + y * 104729) % 23) / 23.0f * 0.08f;
      const float k = 0.78f + 0.18f * sheen + grain;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // The brightness k stays between 0.78 and about 1.04, so red peaks near 244. The cap matters
      // once the constants grow, because converting a float above 255 to a byte is undefined.
      p[0] = static_cast<std::uint8_t>(std::min(255.0f, 236 * k));
      p[1] = static_cast<std::uint8_t>(std::min(255.0f, 190 * k));
      p[2] = static_cast<std::uint8_t>(std::min(255.0f, 70 * k));
      // Opaque everywhere, so each foil pixel can still be erased and counted once by ScratchTest.
      p[3] = 255;
    }
  return rr::Texture::create(std::move(image), "DevDemo/Foil");
}

// The stick's base: a dark see-through disc inside a light ring, smooth at the edges.
std::shared_ptr<rr::Texture> stickBase(int size) {
  rr::Image image;
  image.width = image.height = size;
  image.rgba.resize(static_cast<std::size_t>(size) * size * 4);
  const float r = static_cast<float>(size) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Distance of the pixel's centre from the disc's centre, as a share of the radius: 0 in the
      // middle, 1 on the rim.
      const float d = std::hypot(static_cast<float>(x) + 0.5f - r, static_cast<float>(y) + 0.5f - r) / r;
      // (1 - d) * r is the distance to the rim in pixels. With size 256, pixel (0, 128) lies about
      // half a pixel inside and gets half coverage; the corners come out negative and clamp to
      // fully clear.
      const float edge = std::clamp((1 - d) * r, 0.0f, 1.0f);  // one pixel of smoothing
      const bool ring = d > 0.9f;
      std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      p[0] = p[1] = p[2] = ring ? 235 : 20;
      // Away from the smoothed rim the ring gets alpha 229 and the disc 89.
      p[3] = static_cast<std::uint8_t>(255 * edge * (ring ? 0.9f : 0.35f));
    }
  return rr::Texture::create(std::move(image), "DevDemo/StickBase");
}

// Shows the stick's direction as the bus carries it.
class StickReadout : public rr::Component {
 public:
  void start() override {
    EventMgr::Instance()->AddListener(EventName::JoyStick, event_handler(this, &StickReadout::onStick));
  }
  void onDestroy() override {
    // Unsubscribes with the same object and method as in start, so that the bus keeps no handler
    // to a destroyed component. The check skips this when the bus itself is already gone.
    if (EventMgr::HasInstance())
      EventMgr::Instance()->RemoveListener(EventName::JoyStick, event_handler(this, &StickReadout::onStick));
  }
  void onStick(const std::string&, const EventData& data) {
    // std::get throws if the event carries another type, so whatever emits JoyStick must send a
    // Vector2, as joystick::update does.
    const Vector2 dir = std::get<Vector2>(data);
    if (auto* text = gameObject()->getComponent<rr::Text>())
      text->setText(rr::format("JoyStick ({:.2f}, {:.2f})", dir.x, dir.y));
  }
};

}  // namespace

GameObject* buildDevDemoScene() {
  GameObject* cameraObject = GameObject::create("Main Camera");
  cameraObject->setTag("MainCamera");
  auto* camera = cameraObject->addComponent<rr::Camera>();
  camera->clearFlags = rr::Camera::ClearFlags::SolidColor;
  camera->backgroundColor = rr::Color{0.16f, 0.42f, 0.74f, 1};

  GameObject* root = GameObject::createWith<RectTransform>("Canvas");
  auto* canvas = root->addComponent<rr::Canvas>();
  auto* scaler = root->addComponent<rr::CanvasScaler>();
  scaler->setUiScaleMode(rr::ScaleMode::ScaleWithScreenSize);
  scaler->setReferenceResolution({1080, 1920});
  // 0.5 weighs the screen's width and height equally when scaling from the reference size.
  scaler->setMatchWidthOrHeight(0.5f);
  root->addComponent<rr::GraphicRaycaster>();
  canvas->refresh();
  rr::Transform* ui = root->transform();

  label("Title", ui, {0, 780}, {1000, 120}, "Dev components", 72);

  // The button (its light stripe comes from ImageFlow).
  rr::UiImage* button = picture("BtnPlay", ui, {0, 520}, {520, 170}, "UGUI/UI_Images/Public/BtnGreen");
  button->gameObject()->addComponent<rr::Button>();
  button->gameObject()->addComponent<ImageFlow>();
  label("Text", button->transform(), {0, 6}, {500, 150}, "PLAY", 70);

  // The scratch card: the prize under a foil cover.
  GameObject* card = node("ScratchCard", ui, {0, 100}, {760, 380});
  picture("Prize", card->transform(), {0, 0}, {760, 380}, "UGUI/UI_Images/Public/PanelBg");
  label("PrizeText", card->transform(), {0, 0}, {700, 200}, "+100 COINS", 84,
        rr::Color{0.95f, 0.55f, 0.1f, 1});
  // Created after the prize and its text, so it is the last of the card's children and covers
  // them; it leaves a 20 unit border of the panel on each side.
  GameObject* cover = node("Cover", card->transform(), {0, 0}, {720, 340});
  // The texture goes on before ScratchTest is added, because ScratchTest::awake needs a textured
  // RawImage on its object. At 360 x 170 for 720 x 340 units, one pixel spans two units, so the
  // brush radius of 24 pixels covers 48 units.
  cover->addComponent<rr::RawImage>()->setTexture(foil(360, 170));
  cover->addComponent<ScratchTest>()->brushSize = 24;
  label("Hint", ui, {0, -125}, {900, 60}, "Scratch the card", 40);

  // The stick and what the bus says of it.
  GameObject* area = node("JoyStickArea", ui, {0, -460}, {420, 420});
  area->addComponent<rr::RawImage>()->setTexture(stickBase(256));
  rr::UiImage* knob =
      picture("Knob", area->transform(), {0, 0}, {170, 170}, "UGUI/UI_Images/Screens/WheelHub");
  knob->setType(rr::ImageType::Simple);
  // The drag handler sits on the area, so the knob above it must let the pointer through.
  knob->setRaycastTarget(false);
  auto* stick = area->addComponent<joystick>();
  stick->stick = knob->gameObject()->getComponent<RectTransform>();
  // The knob's centre may travel 140 of the base's 210 unit radius; with its own half-width of 85
  // it then reaches 15 units past the rim.
  stick->max_R = 140;
  rr::Text* readout = label("StickReadout", ui, {0, -730}, {900, 60}, "JoyStick (0.00, 0.00)", 40);
  readout->gameObject()->addComponent<StickReadout>();

  GameObject::create("FPS")->addComponent<show_fps>();
  return root;
}
