// Start-screen texts from the publisher's configuration.
#include "shell/boot/configsstart.hpp"

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/orvo_utils.hpp"
#include "shell/common/debugger.hpp"

using OrvoAdComponent::OrvoUtils;

void configsstart::start() {
  // The quick-game platform's record never comes on Android or in the editor: what the local
  // configuration already gives shows at once, and the record, when it comes, replaces it.
  ShowConfig(false);
  rr::Ref<configsstart> self = this;
  OrvoUtils::registerKyxManagerConfigEvent([self] {
    if (configsstart* c = self.get()) c->ApplyConfig();
  });
}

void configsstart::ApplyConfig() {
  Debugger::Log("配置获取成功，开始更新 UI...");
  ShowConfig(true);
}

void configsstart::ShowConfig(bool log) {
  if (!OrvoUtils::config) return;
  const auto& other = OrvoUtils::config->otherConfig;
  if (rr::Text* t = gameCode.get(); t && !other.game_code.empty()) {
    t->setText(other.game_code);
    if (log) Debugger::Log("修改软著登记号");
  }
  if (rr::Text* t = gameAuthor.get(); t && !other.game_author.empty()) {
    t->setText(other.game_author);
    if (log) Debugger::Log("修改游戏著作人");
  }
  if (rr::UiImage* image = logoImage.get(); image && other.logo_spr) {
    image->setSprite(other.logo_spr);
    image->gameObject()->setActive(true);  // a logo node waits hidden until it has a picture
    if (log) Debugger::Log("修改 Logo");
  }
}

configsstart* configsstart::AddTo(rr::GameObject* holder) {
  auto* c = holder->addComponent<configsstart>();
  rr::Transform* t = holder->transform();
  if (rr::Transform* n = t->find("GameCode")) c->gameCode = n->gameObject()->getComponent<rr::Text>();
  if (rr::Transform* n = t->find("GameAuthor")) c->gameAuthor = n->gameObject()->getComponent<rr::Text>();
  if (rr::Transform* n = t->find("Logo")) c->logoImage = n->gameObject()->getComponent<rr::UiImage>();
  return c;
}

void configsstart::describeFields(rr::FieldList<configsstart>& f) {
  f.add("gameCode", &configsstart::gameCode)
      .add("gameAuthor", &configsstart::gameAuthor)
      .add("logoImage", &configsstart::logoImage);
}
