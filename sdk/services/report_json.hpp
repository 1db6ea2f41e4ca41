// JSON helpers shared by the report senders.
#pragma once
#include <exception>
#include <string>

#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "sdk/services/orvo_utils_services.hpp"

namespace OrvoAdComponent {

// The JSON text sent for `data`; strings that are not valid UTF-8 go out with replacement characters
// rather than not at all.
inline std::string reportText(const rr::Json& data) {
  return data.dump(-1, ' ', false, rr::Json::error_handler_t::replace);
}

// A record as JSON; one that cannot be turned into JSON is logged and sent as an empty object.
template <class Record>
rr::Json reportRecordJson(const Record& record, const char* recordName) {
  try {
    return record.toJsonData();
  } catch (const std::exception& e) {
    OrvoUtilsServices::showLog(rr::format("{} toJsonData erro msg ={}", recordName, e.what()),
                               OrvoLogType::Error);
    return rr::Json::object();
  }
}

}  // namespace OrvoAdComponent
