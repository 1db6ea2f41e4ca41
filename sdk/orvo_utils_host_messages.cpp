// Messages from the host side (Java side or a mini-game host) to the SDK object.
#include <cstdint>
#include <exception>
#include <optional>

#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/outside_text.hpp"
#include "engine/platform/host_messages.hpp"
#include "engine/text/number_text.hpp"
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

// An integer member given as a JSON number or a decimal text; none when absent or not an integer.
std::optional<int> integerMember(const rr::Json& object, const char* key) {
  if (!object.is_object()) return std::nullopt;
  auto found = object.find(key);
  if (found == object.end()) return std::nullopt;
  if (found->is_number_integer()) {
    auto value = found->get<std::int64_t>();
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int>(value);
  }
  if (found->is_string()) return rr::text::parseInt32(found->get<std::string>());
  return std::nullopt;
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
  std::optional<rr::Json> parsed = parseMessage("onShowCallBack", result);
  if (!parsed) return;
  onShowDate = std::make_shared<rr::Json>(std::move(*parsed));
  // An ad's show report ({"adType", "status", "height"...}) is the ad manager's status input.
  std::optional<int> type = integerMember(*onShowDate, "adType");
  std::optional<int> status = integerMember(*onShowDate, "status");
  if (type && status && adManager) adManager->adShowListener(*type, *status, onShowDate.get());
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
