// Storage keys the SDK shares between its services, and the Java class the Android bridge calls.
#pragma once

namespace OrvoAdComponent {

class OrvoConstant {
 public:
  // Fully qualified name of the Java class whose static methods the bridge calls (not a storage key).
  static constexpr const char* JniClassName = "aa.b.c.a";
  // 64-bit user id assigned by the publisher's server, stored as decimal text.
  static constexpr const char* ST_KEY_UID = "st_key_uid";
  static constexpr const char* ST_KEY_UUID = "st_key_uuid";
  // 1 once the privacy agreement was accepted.
  static constexpr const char* ST_KEY_PRIVACY_PANEL = "st_key_privacy_panel";
  // JSON object text: the game's launch query.
  static constexpr const char* ST_LUANCH_DATA = "ST_LUANCH_DATA";
  // Dates on which the desktop-shortcut and sidebar rewards were claimed.
  static constexpr const char* ST_SHORTCUT_REWARD = "ST_SHORTCUT_REWARD";
  static constexpr const char* ST_SIDEBAR_REWARD = "ST_SIDEBAR_REWARD";
  static constexpr const char* ST_KEY_OPENID = "st_key_openid";
};

}  // namespace OrvoAdComponent
