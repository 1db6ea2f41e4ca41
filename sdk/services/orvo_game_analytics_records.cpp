// Report records and their JSON objects.
#include "sdk/services/orvo_game_analytics_records.hpp"

#include <utility>

#include "engine/json/json.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {
namespace {

std::int64_t now() { return OrvoUtilsServices::ConvertDateTimeToLong(); }

// Both level records end with these two members. A value that is not known leaves its key out
// instead of sending 0 or "", so a status text outside the four known ones gives an object without
// "status".
void addStatusAndModel(rr::Json& data, const std::string& levelStatus, const std::string& model) {
  if (std::optional<int> status = levelStatusNumber(levelStatus)) data["status"] = *status;
  if (!model.empty()) data["model"] = model;
}

}  // namespace

// The match is exact and case-sensitive: "complete" gives 2, "Complete" gives nothing.
std::optional<int> levelStatusNumber(const std::string& levelStatus) {
  if (levelStatus == LevelStatus::GameStart) return 1;
  if (levelStatus == LevelStatus::GameWin) return 2;
  if (levelStatus == LevelStatus::GameFail) return 3;
  if (levelStatus == LevelStatus::GameSkip) return 4;
  return std::nullopt;
}

// Inside the initializers the names mean the parameters, so std::move empties the argument and not
// the member.
EventLevelInfo::EventLevelInfo(std::int32_t levelID, std::string levelStatus, std::string model)
    : levelID(levelID), time(now()), levelStatus(std::move(levelStatus)), model(std::move(model)) {}

rr::Json EventLevelInfo::toJsonData() const {
  rr::Json data = rr::Json::object();
  data["time"] = time;
  data["level_id"] = levelID;
  addStatusAndModel(data, levelStatus, model);
  return data;
}

EventLevelTimeInfo::EventLevelTimeInfo(std::int32_t levelID, std::string levelStatus,
                                       std::int64_t durationSec, std::string model)
    : time(now()),
      levelID(levelID),
      durationSec(durationSec),
      levelStatus(std::move(levelStatus)),
      model(std::move(model)) {}

rr::Json EventLevelTimeInfo::toJsonData() const {
  rr::Json data = rr::Json::object();
  data["time"] = time;
  data["level_id"] = levelID;
  // The value goes out as given, without the limits that EventLevelDuration applies to its own
  // argument.
  data["durationSec"] = durationSec;
  addStatusAndModel(data, levelStatus, model);
  return data;
}

AdEventParameter::AdEventParameter(std::string adId) : adId(std::move(adId)) {}

AdEventParameter::AdEventParameter(std::string adId, std::int32_t code, std::string msg)
    : code(code), msg(std::move(msg)), adId(std::move(adId)) {}

AdEventParameter::AdEventParameter(std::string adId, std::int32_t code, std::string msg, std::string tag)
    : code(code), msg(std::move(msg)), tag(std::move(tag)), adId(std::move(adId)) {}

rr::Json AdEventParameter::toJsonData() const {
  rr::Json data = rr::Json::object();
  data["adId"] = adId;
  // kNoCode stands for an absent code: a code of 0 is still written, while passing -999 gives the
  // same object as passing no code.
  if (code != kNoCode) data["code"] = code;
  if (!msg.empty()) data["msg"] = msg;
  if (!tag.empty()) data["tag"] = tag;
  return data;
}

// The time is fixed here, so an event that waits in the ad queue through failed uploads still
// reports when it happened.
EventAdInfo::EventAdInfo(std::int32_t adType, std::int32_t adStatus,
                         std::optional<AdEventParameter> adEventParameter)
    : adType(adType), adStatus(adStatus), adEventParameter(std::move(adEventParameter)), time(now()) {}

rr::Json EventAdInfo::toJsonData() const {
  rr::Json data = rr::Json::object();
  data["ad_type"] = adType;
  data["ad_status"] = adStatus;
  if (adEventParameter) {
    // A known id goes out twice, as "ad_id" here and as "adId" inside "ad_info". With an empty id
    // only the inner one remains, as "".
    if (!adEventParameter->adId.empty()) data["ad_id"] = adEventParameter->adId;
    data["ad_info"] = adEventParameter->toJsonData();
  }
  data["time"] = time;
  return data;
}

}  // namespace OrvoAdComponent
