// Messages from the host side (Java side or a mini-game host) to the SDK object.
#include <exception>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "engine/platform/host_messages.hpp"
#include "sdk/ads/orvo_ad_manager.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/orvo_utils.hpp"

namespace OrvoAdComponent {
namespace {

// The message as JSON, or nothing after an error line naming the message and the parser's reason.
std::optional<rr::Json> parseMessage(std::string_view method, const std::string& text) {
  std::string error;
  std::optional<rr::Json> parsed = rr::tryParseJson(text, &error);
  if (!parsed)
    OrvoUtils::showLog(rr::format("{}: the message is not JSON ({}): {}", method, rr::outsideText(error),
                                  rr::outsideText(text)),
                       OrvoLogType::Error);
  return parsed;
}

}  // namespace

void OrvoUtils::listenForHostMessages() {
  rr::HostMessages& messages = rr::HostMessages::current();
  messages.listen(*this, "onManagerConfigCallBack", &OrvoUtils::onManagerConfigCallBack);
  messages.listen(*this, "onShowCallBack", &OrvoUtils::onShowCallBack);
  messages.listen(*this, "rewardVideoAdCallBack", &OrvoUtils::rewardVideoAdCallBack);
  messages.listen(*this, "showLogCall", &OrvoUtils::showLogCall);
  messages.listen(*this, "KyxEventAd", &OrvoUtils::KyxEventAd);
  messages.listen(*this, "KyxEventAdWithObj", &OrvoUtils::KyxEventAdWithObj);
  messages.listen(*this, "OnJsWebRequestCallback", &OrvoUtils::OnJsWebRequestCallback);
}

void OrvoUtils::onManagerConfigCallBack(const std::string& result) {
  showLog("快游戏平台Pelo配置回调:" + rr::outsideText(result));
  std::optional<rr::Json> parsed = parseMessage("onManagerConfigCallBack", result);
  if (!parsed || !parsed->is_object()) return;
  auto pelo = parsed->find("PeloConfig");
  if (pelo == parsed->end()) return;
  if (!config) config = std::make_shared<OrvoCommonConfig>();
  config->peloConfig = std::make_shared<rr::Json>(*pelo);
  try {
    config->otherConfig.init_pelo_cofig(config->peloConfig.get());
  } catch (const std::exception& e) {
    // A bad image leaves the texts read so far; the platform configuration still counts as arrived.
    showLog(rr::format("onManagerConfigCallBack: the publisher record could not be read: {}",
                       rr::outsideText(e.what())),
            OrvoLogType::Error);
  }
  emitKyxConfigInit();
}

void OrvoUtils::onShowCallBack(const std::string& result) {
  showLog("onShowCallBack result：" + rr::outsideText(result));
  if (std::optional<rr::Json> parsed = parseMessage("onShowCallBack", result))
    onShowDate = std::make_shared<rr::Json>(std::move(*parsed));
}

void OrvoUtils::rewardVideoAdCallBack(const std::string& result) {
  showLog("rewardVideoAdCallBack result：" + rr::outsideText(result));
  if (adManager) adManager->rewardVideoAdCallBack(result);
}

void OrvoUtils::showLogCall(const std::string& message) {
  if (std::optional<rr::Json> parsed = parseMessage("showLogCall", message))
    showLog(rr::outsideText(rr::jsonValueText(*parsed)));
}

// Mini-game host ad events: accepted and ignored in this build.
void OrvoUtils::KyxEventAd(const std::string&) {}
void OrvoUtils::KyxEventAdWithObj(const std::string&) {}

}  // namespace OrvoAdComponent
