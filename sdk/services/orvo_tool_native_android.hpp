// The Android platform tool: hands its services to the SDK's Java side.
#pragma once
#include "sdk/services/orvo_tool.hpp"

namespace OrvoAdComponent {

class OrvoToolNativeAndroid : public OrvoTool {
 public:
  // Opens the server-init gate at once: on Android the configuration came from the Java side.
  void init(const rr::Json& config) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  // The Java side has no device information to add: the callback is never called.
  void getDeviceInfo(rr::Json& jsonData, ResultCallback callBack) override;
  void showOrvoRealNameAuthPanel() override;
  void vibrateToTime(std::int32_t msTime) override;
  void showGoodReview() override;
  void platLogin(std::function<void()> suc, std::function<void()> fail) override;
  bool canShortcut() override;
  void createShortcut(BoolCallback callback) override;
  void claimShortcut(BoolCallback callback) override;
  void checkCanSidebar(BoolCallback callback) override;
  void claimSidebar(BoolCallback callback) override;
};

}  // namespace OrvoAdComponent
