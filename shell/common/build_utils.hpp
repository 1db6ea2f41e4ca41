// Version helpers and file names of the packaging tools.
#pragma once
#include <string>

struct BuildUtils {
  static constexpr const char* PackageNameFileName = "package_name.bytes";
  static constexpr const char* AppVersionFileName = "app_version.bytes";
  static constexpr const char* ResVersionFileName = "res_version.bytes";
  static constexpr const char* NoticeVersionFileName = "notice_version.bytes";
  static constexpr const char* AssetBundlesSizeFileName = "assetbundls_size.bytes";
  static constexpr const char* UpdateNoticeFileName = "update_notice.bytes";
  static constexpr const char* ConfigFileName = "Config.json";

  // True when target (major.minor.patch) is newer than source; false for malformed versions.
  static bool CheckIsNewVersion(const std::string& sourceVersion, const std::string& targetVersion);
};
