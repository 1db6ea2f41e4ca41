// A text image of the current language on a node no screen controller sets (the loading screen, the
// start scene's feed tip). Each time the node is enabled it shows the picture of `key`; without one it
// draws nothing (an image without a picture would be a white box).
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

class LocalizedPicture : public rr::Component {
 public:
  std::string key;

  void onEnable() override;

  static void describeFields(rr::FieldList<LocalizedPicture>& f);
};
