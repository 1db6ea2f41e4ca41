// Deployment settings of the SDK: the payload cipher's password, IV and salt, and the publisher's servers.
#pragma once
#include <string>

namespace OrvoAdComponent {

// Both sides of an exchange must agree on the cipher values. The values are secrets of the publisher:
// nothing here is ever logged.
struct OrvoSettings {
  std::string aesPassword = "kesdarop90715342";       // 16 ASCII characters
  std::string aesIvBase64 = "Tq2wNcZx8pLm5hVb3sDe6A==";  // 16 bytes
  std::string aesSaltBase64 = "Wd9rKf3LoB6mXz1cQv7yHg==";  // 16 bytes
  // Base URL of the publisher's API server, ending in "/"; empty means no server is configured.
  std::string apiBaseUrl;
  // Base URL of the publisher's file server (privacy images), ending in "/"; empty when not configured.
  std::string fileServerBaseUrl;

  // The settings of this process (the command line or a test may change them before the SDK starts).
  static OrvoSettings& current();
};

}  // namespace OrvoAdComponent
