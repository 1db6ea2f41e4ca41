// A throw-away self-signed certificate for HTTPS test servers.
#pragma once
#include <filesystem>
#include <string>

namespace rr::test {

// Writes a PEM certificate for `commonName` (an address or host name, valid for a day) and its EC private
// key. A client that trusts the certificate file itself accepts the server.
void writeSelfSignedCertificate(const std::filesystem::path& certificate,
                                const std::filesystem::path& privateKey,
                                const std::string& commonName = "127.0.0.1");

}  // namespace rr::test
