// Building an SDK view from one of the SDK object's templates.
#pragma once
#include <memory>

namespace rr {
class GameObject;
class Template;
class Transform;
}  // namespace rr

namespace OrvoAdComponent {

// The view built from `prefab` below `parent`; null, with the reason in the SDK log, when the template
// cannot be instantiated.
rr::GameObject* makeSdkView(const std::shared_ptr<rr::Template>& prefab, rr::Transform* parent);

}  // namespace OrvoAdComponent
