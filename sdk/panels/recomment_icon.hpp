// The cross-promotion icon: it swings in bursts of six swings, rests upright for 5 s between them, and opens
// another mini-game when tapped.
#pragma once
#include <string>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"
#include "engine/math/math.hpp"

namespace rr {
class GameObject;
class Text;
}  // namespace rr

namespace OrvoAdComponent {

class RecommentIcon : public rr::Component {
 public:
  std::string gameId;
  std::string gameTitle;
  rr::Ref<rr::GameObject> backGround;
  rr::Ref<rr::Text> txtTitle;
  rr::Vector3 dir{0, 0, 0};
  float ra_speed = 2;
  int dirZ = 0;
  int maxRotate = 3;
  int count = 0;
  bool isRotate = true;
  static constexpr int kSwingsPerBurst = 6;
  static constexpr float kRestSeconds = 5;

  // Buttons "BtnClose", "BtnDownLoad" and "BtnHideDownLoad", told apart by the selected element's name.
  void OnBtnClickListener();
  void onButtonNamed(const std::string& btnName);
  // The OrvoTimer of the rest between bursts (0 when none is pending).
  int restTimer() const { return restTimer_; }

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<RecommentIcon>& f);

 private:
  void applyRotation();
  int restTimer_ = 0;
};

}  // namespace OrvoAdComponent
