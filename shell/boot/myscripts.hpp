// A tip shown once per run when the game was opened straight from a recommendation feed; the first
// press or touch hides it.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/game_object.hpp"

class Myscripts : public rr::Component {
 public:
  static inline bool firstenter = false;
  rr::Ref<rr::GameObject> tips;
  bool hasTouched = false;

  void start() override;
  void update() override;

  static void describeFields(rr::FieldList<Myscripts>& f);
};
