// An inactive SDK object whose component holds the named templates of the shipped data, as the instance.
#pragma once
#include <initializer_list>
#include <memory>
#include <utility>

#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"
#include "sdk/orvo_utils.hpp"

namespace OrvoAdComponent::test {

using TemplateField = std::pair<std::shared_ptr<rr::Template> OrvoUtils::*, const char*>;

inline OrvoUtils* giveSdkObject(std::initializer_list<TemplateField> templates) {
  rr::GameObject* object = rr::GameObject::create("OrvoUtils");
  object->setActive(false);
  auto* sdk = object->addComponent<OrvoUtils>();
  for (const auto& [field, path] : templates) sdk->*field = rr::loadResource<rr::Template>(path);
  OrvoUtils::instance = sdk;
  return sdk;
}

}  // namespace OrvoAdComponent::test
