// The more-games pop-up: a list of other games with a watch-video button that rewards once per page and a
// close button. Only the editor has it; elsewhere the page closes itself as it is made.
#pragma once
#include <functional>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class GameObject;
}  // namespace rr

namespace OrvoAdComponent {

// On the root of the more-games page template; one page at a time (OrvoUtils::_moreGamePage).
class MoreGamePage : public rr::Component {
 public:
  std::function<void()> closeCallFunc;
  std::function<void()> rewardCallFunc;
  rr::Ref<rr::GameObject> BtnVideo;
  rr::Ref<rr::GameObject> BtnClose;
  bool canReward = true;

  // The page is made before its actions are set, so its creation steps run at start, once they are.
  void start() override;
  void onDestroy() override;
  static void describeFields(rr::FieldList<MoreGamePage>& f);

  void OnBtnVideo();
  void OnBtnClose();
};

// The more-games button the main menu places: it opens the platform's list of more games.
class MoreGameWidget : public rr::Component {
 public:
  void awake() override;
  void onDestroy() override;
  void OnBtnClickListener();
  static void describeFields(rr::FieldList<MoreGameWidget>&) {}
};

}  // namespace OrvoAdComponent
