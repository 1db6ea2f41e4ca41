// The SDK's log-in with the publisher (and, with the reporting layer, its level, custom and ad reports).
#pragma once
#include <functional>
#include <string>

namespace OrvoAdComponent {

class OrvoGameAnalytics {
 public:
  using LoginCallback = std::function<void(bool success, const std::string& result)>;

  // Started once by the platform tool's init. In the editor no request is sent: the callback gets
  // (true, "") at once and the closing steps open the server-init gate.
  static void login(LoginCallback callBackFunc);

 private:
  // After log-in: the privacy panel's close gate decides when the server-init gate opens.
  static void runClosingSteps();
};

}  // namespace OrvoAdComponent
