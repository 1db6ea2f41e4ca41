// Base of every screen controller: a path-keyed index of the screen's objects and listener helpers.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/game_object.hpp"

namespace rr {
class Sprite;
}

class UI_ctrl : public rr::Component {
 public:
  // Every descendant of the screen's root by relative path ("Bg/Btn_close"); the first of equal
  // paths wins, and nothing below a skipped duplicate is indexed.
  std::map<std::string, rr::Ref<rr::GameObject>> view;

  // Fills the texts in the current language; screens override it.
  virtual void ResetText() {}
  // Adds a click listener to the button at `view_name` (warns when the object has no button);
  // throws std::out_of_range for a path that is not in the view.
  virtual void add_button_listener(const std::string& view_name, std::function<void()> onclick);
  virtual void add_slider_listener(const std::string& view_name, std::function<void(float)> on_value_changle);

  // The sprite at a resource path; and the localised text image below "UGUI/UI_Images/".
  std::shared_ptr<rr::Sprite> updateSprite(const std::string& path);
  static std::shared_ptr<rr::Sprite> updateLanguage(const std::string& path);

  // The object at a view path; throws std::out_of_range naming the path and the screen.
  rr::GameObject* viewObject(const std::string& path) const;

  // The creation hook: builds the view, then ResetText. Controllers that override it call this first.
  void awake() override;

 protected:
  void load_all_object(rr::GameObject* root, const std::string& path);
};
