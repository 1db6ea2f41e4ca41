// The editor's platform tool: canned answers where a host would answer.
#pragma once
#include "sdk/services/orvo_tool.hpp"

namespace OrvoAdComponent {

class OrvoToolDebug : public OrvoTool {
 public:
  // Starts the log-in flow, which fetches the configuration and opens the server-init gate.
  void init(const rr::Json& config) override;
  void jumpMoreGame() override;
  void jumpPravicy() override;
  void exitGame() override;
  // Answers at once: the editor adds no device information.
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
