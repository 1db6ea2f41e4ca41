// Shows the publisher's registration number, author and logo once the quick-game configuration is in.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace rr {
class GameObject;
class Text;
class UiImage;
}  // namespace rr

class configsstart : public rr::Component {
 public:
  // Any of them may be left empty in the scene.
  rr::Ref<rr::Text> gameCode;
  rr::Ref<rr::Text> gameAuthor;
  rr::Ref<rr::UiImage> logoImage;

  void start() override;
  // The gate action: fills the set labels and image from the configuration's texts and logo.
  void ApplyConfig();
  // The same without the gate's log lines (`log` false).
  void ShowConfig(bool log);
  // A configsstart on `holder` bound to its children "GameCode", "GameAuthor" (labels) and "Logo"
  // (an image), those that exist.
  static configsstart* AddTo(rr::GameObject* holder);

  static void describeFields(rr::FieldList<configsstart>& f);
};
