// The bundle routine of the resource manager.
#include "shell/resources/res_mgr.hpp"

#include "engine/routine/routine.hpp"

namespace {
rr::Routine waitOneFrame() { co_await rr::nextFrame(); }
}  // namespace

void ResMgr::LoadAssetBundleAsync(const std::string&, const std::function<void()>&) {
  startRoutine(waitOneFrame());
}
