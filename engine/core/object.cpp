// Object identity and liveness.
#include "engine/core/object.hpp"

#include <atomic>

namespace rr {
namespace {
std::atomic<int> gNextId{1};
}

Object::Object() : alive_(std::make_shared<char>(0)), id_(gNextId++) {}
Object::~Object() = default;

}  // namespace rr
