// Puts the SDK object of the shipped template into the scene, as the game's first scene holds it.
#pragma once
#include "engine/assets/resources.hpp"
#include "engine/assets/template.hpp"
#include "engine/core/game_object.hpp"

namespace OrvoAdComponent::test {

inline rr::GameObject* placeSdkObject() {
  return rr::instantiate(rr::loadResource<rr::Template>("OrvoConfig/Prefabs/OrvoUtilsPar"));
}

}  // namespace OrvoAdComponent::test
