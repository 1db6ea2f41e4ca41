// The records of level, duration and ad reports and their JSON objects on the wire.
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/json_fwd.hpp"

namespace OrvoAdComponent {

struct LevelStatus {
  static constexpr const char* GameStart = "start";
  static constexpr const char* GameWin = "complete";
  static constexpr const char* GameFail = "fail";
  static constexpr const char* GameSkip = "skip";
};

// 1 to 4 for the four level status texts, nothing for any other text (the member is then left out).
std::optional<int> levelStatusNumber(const std::string& levelStatus);

// The record times are Unix milliseconds (UTC) taken when the record is made.
struct EventLevelInfo {
  std::int32_t levelID = 0;
  std::int64_t time = 0;
  std::string levelStatus;
  std::string model;  // the game name, "" when none

  EventLevelInfo(std::int32_t levelID, std::string levelStatus, std::string model);
  // "time", "level_id", "status" (known texts only), "model" (when not empty).
  rr::Json toJsonData() const;
};

struct EventLevelTimeInfo {
  std::int64_t time = 0;
  std::int32_t levelID = 0;
  std::int64_t durationSec = 0;
  std::string levelStatus;
  std::string model;

  EventLevelTimeInfo(std::int32_t levelID, std::string levelStatus, std::int64_t durationSec,
                     std::string model);
  // "time", "level_id", "durationSec", "status", "model", under the same rules.
  rr::Json toJsonData() const;
};

struct AdEventParameter {
  static constexpr std::int32_t kNoCode = -999;
  std::int32_t code = kNoCode;
  std::string msg;
  std::string tag;
  std::string adId;

  explicit AdEventParameter(std::string adId);
  AdEventParameter(std::string adId, std::int32_t code, std::string msg);
  AdEventParameter(std::string adId, std::int32_t code, std::string msg, std::string tag);
  // "adId" always; "code", "msg" and "tag" only when given.
  rr::Json toJsonData() const;
};

struct EventAdInfo {
  std::int32_t adType = 0;    // PeloAdType
  std::int32_t adStatus = 0;  // PeloAdStatus
  std::optional<AdEventParameter> adEventParameter;
  std::int64_t time = 0;

  EventAdInfo(std::int32_t adType, std::int32_t adStatus, std::optional<AdEventParameter> adEventParameter);
  // "ad_type", "ad_status", then with a parameter "ad_id" (when not empty) and "ad_info", then "time".
  rr::Json toJsonData() const;
};

}  // namespace OrvoAdComponent
