// Ad events: queued as they happen, uploaded in one batch every 10 seconds, kept until the server takes them.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "sdk/core/orvo_timer.hpp"
#include "sdk/services/orvo_game_analytics.hpp"
#include "sdk/services/orvo_utils_services.hpp"
#include "sdk/services/report_answer.hpp"
#include "sdk/services/report_json.hpp"

namespace OrvoAdComponent {
namespace {

int uploadTimer = -1;
// How many events at the head of the queue belong to the batch in flight (the cap may drop some of them).
std::size_t inFlightCount = 0;
// The queue is full and its drops have been logged; ends when an upload makes room.
bool dropping = false;
// Counts the uploads started, so that a finished one never unlocks a later one.
std::uint64_t uploadNumber = 0;

}  // namespace

void OrvoGameAnalytics::EventAd(int adType, int adStatus) { EventAdWithObj(adType, adStatus, std::nullopt); }

void OrvoGameAnalytics::EventAd(PeloAdType adType, PeloAdStatus adStatus) {
  EventAd(static_cast<int>(adType), static_cast<int>(adStatus));
}

void OrvoGameAnalytics::EventAdWithObj(int adType, int adStatus,
                                       std::optional<AdEventParameter> adEventParameter) {
  if (!OrvoUtilsServices::openAd || !checkSwitch()) return;
  addAdEvent(EventAdInfo(adType, adStatus, std::move(adEventParameter)));
}

void OrvoGameAnalytics::EventAdWithObj(PeloAdType adType, PeloAdStatus adStatus,
                                       std::optional<AdEventParameter> adEventParameter) {
  EventAdWithObj(static_cast<int>(adType), static_cast<int>(adStatus), std::move(adEventParameter));
}

void OrvoGameAnalytics::addAdEvent(EventAdInfo event) {
  // While the server is unreachable the queue would grow for the whole run; the newest events matter most.
  if (eventAdList.size() >= maxQueuedAdEvents) {
    if (!dropping)
      OrvoUtilsServices::showLog(
          rr::format("the ad event queue is full ({} events not yet taken by the server): the "
                     "oldest are dropped until an upload succeeds",
                     maxQueuedAdEvents),
          OrvoLogType::Warn);
    dropping = true;
    eventAdList.pop_front();
    if (inFlightCount > 0) --inFlightCount;
  }
  eventAdList.push_back(std::move(event));
}

void OrvoGameAnalytics::startEventAdTask() {
  if (!OrvoUtilsServices::openAd) return;
  // A second log-in must not start a second upload clock.
  if (uploadTimer >= 0) OrvoTimer::ClearTimer(uploadTimer);
  uploadTimer = OrvoTimer::SetInterval(
      10, [] { processEventAdQueue(); }, -1);
}

void OrvoGameAnalytics::processEventAdQueue() {
  if (!OrvoUtilsServices::openAd || isProcessQueue || eventAdList.empty()) return;
  isProcessQueue = true;
  inFlightCount = eventAdList.size();
  rr::Json batch = rr::Json::object();
  getStaticParame(batch);
  rr::Json events = rr::Json::array();
  for (const EventAdInfo& event : eventAdList) events.push_back(reportRecordJson(event, "EventAdInfo"));
  batch["ad_data"] = reportText(events);
  // The lock is released after the answer (also when handling it throws) and, when no answer ever comes
  // (the request's routine was cancelled with the SDK object), when the answer handler is dropped.
  const std::uint64_t upload = ++uploadNumber;
  auto unlock = [upload] {
    if (upload != uploadNumber) return;  // a later upload holds the lock now
    isProcessQueue = false;
    inFlightCount = 0;
  };
  struct UnlockAtEnd {
    explicit UnlockAtEnd(std::function<void()> f) : unlock(std::move(f)) {}
    UnlockAtEnd(const UnlockAtEnd&) = delete;
    UnlockAtEnd& operator=(const UnlockAtEnd&) = delete;
    ~UnlockAtEnd() { unlock(); }
    std::function<void()> unlock;
  };
  auto unlockWhenDropped = std::make_shared<UnlockAtEnd>(unlock);
  connect(EVENT_AD_URL(), batch, [unlockWhenDropped, unlock](bool success, const std::string& result) {
    UnlockAtEnd unlockAfterAnswer{unlock};
    std::optional<std::string> problem = reportAnswerProblem(success, result);
    if (problem) {
      OrvoUtilsServices::showLog("上报广告事件队列失败！", OrvoLogType::Warn);
      OrvoUtilsServices::showLog(rr::format("{}: {}", EVENT_AD_URL(), *problem), OrvoLogType::Warn);
      return;
    }
    std::size_t sent = std::min(inFlightCount, eventAdList.size());
    eventAdList.erase(eventAdList.begin(), eventAdList.begin() + static_cast<std::ptrdiff_t>(sent));
    if (eventAdList.size() < maxQueuedAdEvents) dropping = false;
    OrvoUtilsServices::showLog("上报广告事件队列成功!");
  });
}

void OrvoGameAnalytics::resetAdQueue() {
  uploadTimer = -1;  // the timers themselves go with the SDK timer's own reset
  inFlightCount = 0;
  dropping = false;
}

}  // namespace OrvoAdComponent
