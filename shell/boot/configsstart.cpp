// Start-screen texts from the publisher's configuration.
#include "shell/boot/configsstart.hpp"

#include "engine/ui/text.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/orvo_utils.hpp"
#include "shell/common/debugger.hpp"

using OrvoAdComponent::OrvoUtils;

void configsstart::start() {
  rr::Ref<configsstart> self = this;
  OrvoUtils::registerKyxManagerConfigEvent([self] {
    if (configsstart* c = self.get()) c->ApplyConfig();
  });
}

void configsstart::ApplyConfig() {
  Debugger::Log("配置获取成功，开始更新 UI...");
  if (!OrvoUtils::config) return;
  const auto& other = OrvoUtils::config->otherConfig;
  if (rr::Text* t = gameCode.get(); t && !other.game_code.empty()) {
    t->setText(other.game_code);
    Debugger::Log("修改软著登记号");
  }
  if (rr::Text* t = gameAuthor.get(); t && !other.game_author.empty()) {
    t->setText(other.game_author);
    Debugger::Log("修改游戏著作人");
  }
  if (rr::UiImage* image = logoImage.get(); image && other.logo_spr) {
    image->setSprite(other.logo_spr);
    Debugger::Log("修改 Logo");
  }
}

void configsstart::describeFields(rr::FieldList<configsstart>& f) {
  f.add("gameCode", &configsstart::gameCode)
      .add("gameAuthor", &configsstart::gameAuthor)
      .add("logoImage", &configsstart::logoImage);
}
