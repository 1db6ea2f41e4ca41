// The caller's pair of rewarded-video outcomes; exactly one runs, later, on the main thread.
#pragma once
#include <functional>
#include <string>
#include <utility>

namespace OrvoAdComponent {

struct RewardVideoCallBack {
  std::function<void()> onSuccess;
  std::function<void(const std::string& message)> onFail;

  RewardVideoCallBack() = default;
  RewardVideoCallBack(std::function<void()> success, std::function<void(const std::string&)> fail)
      : onSuccess(std::move(success)), onFail(std::move(fail)) {}
};

}  // namespace OrvoAdComponent
