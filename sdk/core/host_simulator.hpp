// Desktop stand-in for the Android host's Java class "aa.b.c.a": answers its static methods, records
// the calls, and sends the host messages the Java side would send.
#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/java_bridge.hpp"
#include "sdk/core/orvo_constant.hpp"

namespace OrvoAdComponent {

using rr::JavaArgs;

// Installed by the SDK's launch on Android when no other host answers for the class.
class HostSimulator : public rr::JavaClassHost {
 public:
  static constexpr const char* kClassName = OrvoConstant::JniClassName;
  // The data file whose text "getLocalConfig" answers, as a resource path.
  static constexpr const char* kDefaultLocalConfig = "OrvoConfig/android_configs";

  // What "showVideo" answers with the host message "rewardVideoAdCallBack" {"code","msg"}.
  struct VideoOutcome {
    int code = 1;  // 1: rewarded
    std::string msg = "reward granted";
    double delaySeconds = 1.0;  // of the engine's real time, as a video plays while the game waits
  };

  struct Call {
    std::string method;
    JavaArgs args;
  };

  HostSimulator();
  // Its methods capture `this`.
  HostSimulator(const HostSimulator&) = delete;
  HostSimulator& operator=(const HostSimulator&) = delete;

  // The calls it keeps, newest last.
  static constexpr std::size_t kMaxCalls = 10000;

  // Registers a fresh simulator as the class "aa.b.c.a" and returns it; its rewarded videos end as the
  // deployment settings say.
  static std::shared_ptr<HostSimulator> install();

  const std::vector<Call>& calls() const { return calls_; }
  std::vector<Call> callsTo(std::string_view method) const;
  void clearCalls() { calls_.clear(); }

  void setLocalConfigPath(std::string resourcePath) { localConfigPath_ = std::move(resourcePath); }
  void setVideoOutcome(VideoOutcome outcome) { video_ = std::move(outcome); }
  const VideoOutcome& videoOutcome() const { return video_; }
  // The height each shown banner reports in its host message "onShowCallBack"; none: no "height" key.
  void setBannerHeight(std::optional<float> height) { bannerHeight_ = height; }
  // The scene object host messages go to.
  void setMessageTarget(std::string objectName) { messageTarget_ = std::move(objectName); }
  const std::string& messageTarget() const { return messageTarget_; }

 private:
  void record(std::string_view method, const JavaArgs& args);
  std::optional<std::string> localConfig() const;
  void playVideo();
  void reportBannerShown();

  std::vector<Call> calls_;
  std::string localConfigPath_ = kDefaultLocalConfig;
  VideoOutcome video_;
  std::optional<float> bannerHeight_;
  std::string messageTarget_ = "OrvoUtils";
};

}  // namespace OrvoAdComponent
