// Shows the publisher's registration number, author and logo once the quick-game configuration is in.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/ref.hpp"

namespace rr {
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

  static void describeFields(rr::FieldList<configsstart>& f);
};
