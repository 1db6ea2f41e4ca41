// Icon downloads over the engine's HTTP client.
#include "sdk/panels/icon_download.hpp"

#include <memory>
#include <utility>

#include "engine/assets/sprite.hpp"
#include "engine/platform/http_client.hpp"
#include "engine/ui/ui_image.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"
#include "sdk/services/orvo_http_request.hpp"

namespace OrvoAdComponent {

rr::Routine downloadIcon(std::string url, rr::Ref<rr::UiImage> target, OrvoLogType failureLevel) {
  // The engine's client as the SDK configures it (its CA file), not the SDK's encrypted form requests.
  std::shared_ptr<rr::HttpRequest> request = OrvoHttpRequest::client().getImage(url);
  auto answered = rr::WaitUntil([request] { return request->done(); });
  co_await answered;
  const rr::HttpResponse& response = request->response();
  if (!response.ok() || !response.image) {
    const std::string error = response.error.empty() ? "the answer is not a picture" : response.error;
    OrvoUtilsPanels::showLog("加载图标失败: " + error, failureLevel);
    co_return;
  }
  if (target) target->setSprite(rr::Sprite::fromImage(*response.image, url));
}

}  // namespace OrvoAdComponent
