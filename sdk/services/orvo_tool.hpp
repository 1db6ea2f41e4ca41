// The platform tool: the SDK's per-platform services (log-in start, jumps, exit, vibration, shortcuts).
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/json/json_fwd.hpp"

namespace OrvoAdComponent {

// Callers reach the platform through this interface alone. OrvoGameAnalytics reports failed device
// information when no tool is set.
class OrvoTool {
 public:
  using ResultCallback = std::function<void(bool success, const std::string& text)>;
  using BoolCallback = std::function<void(bool)>;

  // Virtual so that deleting a tool through this base also runs the platform class's destructor.
  virtual ~OrvoTool() = default;
  // `config` is the active configuration.
  virtual void init(const rr::Json& config) = 0;
  virtual void jumpMoreGame() = 0;
  virtual void jumpPravicy() = 0;
  virtual void exitGame() = 0;
  // Log-in goes on only inside callBack, so an implementation must call it on failure too, or the
  // closing steps never run. The caller keeps jsonData alive through the callback it passes.
  virtual void getDeviceInfo(rr::Json& jsonData, ResultCallback callBack) = 0;
  virtual void showOrvoRealNameAuthPanel() = 0;
  virtual void vibrateToTime(std::int32_t msTime) = 0;
  virtual void showGoodReview() = 0;
  virtual void platLogin(std::function<void()> suc, std::function<void()> fail) = 0;
  virtual bool canShortcut() = 0;
  virtual void createShortcut(BoolCallback callback) = 0;
  virtual void claimShortcut(BoolCallback callback) = 0;
  virtual void checkCanSidebar(BoolCallback callback) = 0;
  virtual void claimSidebar(BoolCallback callback) = 0;
};

}  // namespace OrvoAdComponent
