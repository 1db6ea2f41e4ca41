// A test scene's root: shows the SDK's more-games widget under itself; its button handler starts the
// game's start scene again.
#pragma once
#include "engine/core/component.hpp"

class TestScene : public rr::Component {
 public:
  void awake() override;
  void onBtnClickListener();
};
