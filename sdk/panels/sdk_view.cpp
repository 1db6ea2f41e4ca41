/*
 * Instantiates a template under a parent and turns a std::exception into an SDK error log and a
 * null result; other exception types pass through.
 */
#include "sdk/panels/sdk_view.hpp"

#include <exception>
#include <string>

#include "engine/assets/template.hpp"
#include "sdk/panels/orvo_utils_panels.hpp"

namespace OrvoAdComponent {

rr::GameObject* makeSdkView(const std::shared_ptr<rr::Template>& prefab, rr::Transform* parent) {
  try {
    return rr::instantiate(prefab, parent);
  } catch (const std::exception& e) {
    OrvoUtilsPanels::showLog(std::string("erro , ") + e.what(), OrvoLogType::Error);
    return nullptr;
  }
}

}  // namespace OrvoAdComponent
