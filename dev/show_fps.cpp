// The FPS label: its own overlay canvas on top of every screen, white text of size 15.
#include "dev/show_fps.hpp"

#include <limits>

#include "engine/core/game_object.hpp"
#include "engine/log/format.hpp"
#include "engine/time/time.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"

void show_fps::start() {
  prev_time = rr::Time::realtimeSinceStartup();
  rr::GameObject* root = rr::GameObject::createWith<rr::RectTransform>("FpsCanvas", transform());
  auto* canvas = root->addComponent<rr::Canvas>();
  canvas->setSortingOrder(std::numeric_limits<short>::max());
  canvas->refresh();
  // 200 x 200 from 20 px above the bottom edge down, as a label placed at y = screen height - 20.
  rr::GameObject* node = rr::GameObject::createWith<rr::RectTransform>("Fps", root->transform());
  auto* rect = node->getComponent<rr::RectTransform>();
  rect->setAnchors({0, 0}, {0, 0});
  rect->setPivot({0, 1});
  rect->setSizeDelta({200, 200});
  rect->setAnchoredPosition({0, 20});
  rr::Text* text = node->addComponent<rr::Text>();
  text->setFontSize(15);
  text->setColor(rr::Color{1, 1, 1, 1});
  text->setAlignment(rr::TextAnchor::UpperLeft);
  text->setRaycastTarget(false);
  text->setText(label());
  text_ = text;
}

void show_fps::update() {
  ++i_frames;
  float now = rr::Time::realtimeSinceStartup();
  if (now >= prev_time + time_delta) {
    fps = static_cast<float>(i_frames) / (now - prev_time);
    prev_time = now;
    i_frames = 0;
  }
  if (rr::Text* text = text_.get()) text->setText(label());
}

std::string show_fps::label() const { return rr::format("FPS:{:.2f}", fps); }
