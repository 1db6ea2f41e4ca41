// What the SDK needs of its data folder to start: the local configurations and the SDK object's templates.
#include "sdk/sdk_data_checks.hpp"

#include <optional>

#include "engine/assets/data_checks.hpp"
#include "engine/assets/template.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "sdk/core/host_simulator.hpp"
#include "sdk/core/orvo_common_config.hpp"
#include "sdk/orvo_utils.hpp"
#include "sdk/panels/privacy_panel.hpp"

namespace OrvoAdComponent {
namespace {

// A JSON object from a text asset, or nothing with its problem reported.
std::optional<rr::Json> configObject(rr::DataCheckReport& r, const std::string& resource,
                                     const char* whenMissing) {
  const std::string where = resource + ".json";
  try {
    std::shared_ptr<rr::TextAsset> asset = rr::currentResources().load<rr::TextAsset>(resource);
    if (!asset) {
      r.problem(where, whenMissing);
      return std::nullopt;
    }
    std::string error;
    std::optional<rr::Json> parsed = rr::tryParseJson(asset->text, &error);
    if (parsed && parsed->is_object()) return parsed;
    r.problem(where, parsed ? "not a JSON object" : "not valid JSON: " + error);
  } catch (const std::exception& e) {
    r.problem(where, e.what());
  }
  return std::nullopt;
}

// What the simulated Java side answers for the local configuration on Android.
void checkAndroidConfig(rr::DataCheckReport& r) {
  configObject(r, HostSimulator::kDefaultLocalConfig,
               "not found: the SDK starts on Android without a configuration");
}

// The local configuration read in the editor.
void checkEditorConfig(rr::DataCheckReport& r) {
  const std::string where = std::string(OrvoUtils::localConfigPath) + ".json";
  std::optional<rr::Json> config = configObject(
      r, OrvoUtils::localConfigPath, "not found: the SDK starts in the editor without a configuration");
  if (!config) return;
  auto member = [&](const char* name) -> const rr::Json* {
    auto it = config->find(name);
    return it == config->end() ? nullptr : &*it;
  };
  if (const rr::Json* test = member(OrvoUtils::localConfigActive); !test || !test->is_object())
    r.problem(where, rr::format("\"{}\" must be an object: it is the active configuration in the editor",
                                OrvoUtils::localConfigActive));
  if (const rr::Json* other = member(OrvoUtils::localConfigOther)) {
    const char* name = OrvoUtils::localConfigOther;
    if (!other->is_object()) {
      r.problem(where, rr::format("\"{}\" must be an object of texts", name));
    } else {
      for (const char* key : OrvoOtherConfig::textKeys)
        if (auto it = other->find(key); it != other->end() && !it->is_string())
          r.problem(where, rr::format("\"{}\".\"{}\" must be a text", name, key));
      if (auto company = other->find(OrvoOtherConfig::companyKey);
          company != other->end() && !company->is_object())
        r.problem(where,
                  rr::format("\"{}\".\"{}\" must be an object of texts", name, OrvoOtherConfig::companyKey));
    }
  }
  r.checked("the SDK configuration");
}

// A template's JSON, or nothing (with a problem) when it cannot be read.
std::optional<rr::Json> templateJson(rr::DataCheckReport& r, const std::string& resource) {
  std::filesystem::path file = rr::currentResources().locate<rr::Template>(resource);
  if (file.empty()) {
    r.problem(resource + ".prefab", "not found");
    return std::nullopt;
  }
  std::string error;
  std::optional<rr::Json> json = rr::tryParseJson(rr::readFileText(file), &error);
  if (!json) r.problem(resource + ".prefab", "not JSON: " + error);
  return json;
}

// The first node (depth first) that carries a component of class `type`, or whose name is `name`.
const rr::Json* findNode(const rr::Json& node, const std::string& type, const std::string& name = "") {
  if (!name.empty() && node.value("name", "") == name) return &node;
  if (!type.empty() && node.contains("components"))
    for (const rr::Json& component : node["components"])
      if (component.value("type", "") == type) return &node;
  if (node.contains("children"))
    for (const rr::Json& child : node["children"])
      if (const rr::Json* found = findNode(child, type, name)) return found;
  return nullptr;
}

// The SDK object of the first scene must name every template the SDK builds its views from, each must
// exist, and the consent panel's template must hold the parts the panel looks up: without them the panel
// cannot show and the SDK's ready gate never opens.
void checkSdkTemplates(rr::DataCheckReport& r) {
  const std::string sdkObject = "OrvoConfig/Prefabs/OrvoUtilsPar";
  std::optional<rr::Json> par = templateJson(r, sdkObject);
  if (!par) return;
  const rr::Json* node = findNode(*par, "OrvoUtils");
  if (!node) {
    r.problem(sdkObject + ".prefab", "no object carries the OrvoUtils component");
    return;
  }
  const rr::Json* component = nullptr;
  for (const rr::Json& candidate : (*node)["components"])
    if (candidate.value("type", "") == "OrvoUtils") component = &candidate;
  for (const char* field : OrvoUtils::requiredTemplateFields) {
    if (!component->contains(field) || !(*component)[field].is_string()) {
      r.problem(sdkObject + ".prefab",
                rr::format("OrvoUtils.{} is not set: the SDK needs this template", field));
      continue;
    }
    std::string resource = (*component)[field].get<std::string>();
    if (rr::currentResources().locate<rr::Template>(resource).empty())
      r.problem(sdkObject + ".prefab",
                rr::format("OrvoUtils.{}: template \"{}\" not found", field, resource));
    else if (std::string(field) == "privacyPanelPrefab")
      if (std::optional<rr::Json> panel = templateJson(r, resource))
        for (const char* part : PrivacyPanel::templateParts)
          if (!findNode(*panel, "", part))
            r.problem(resource + ".prefab",
                      rr::format("no node \"{}\": the privacy panel looks it up", part));
  }
  r.checked("the SDK templates");
}

}  // namespace

void registerSdkDataChecks() {
  auto& checks = rr::DataCheckRegistry::instance();
  checks.add("sdk.configuration", [](rr::DataCheckReport& r) {
    checkAndroidConfig(r);
    checkEditorConfig(r);
  });
  checks.add("sdk.templates", checkSdkTemplates);
}

}  // namespace OrvoAdComponent
