// Self-signed certificates over OpenSSL.
#include "tests/support/tls_certificate.hpp"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

namespace rr::test {
namespace {
// Builds a P-256 key and a self-signed X.509 certificate in memory, then writes both as PEM. The
// key, the certificate and the open files sit in unique_ptrs, so a throw at a later step still
// frees them. The certificate's fields and extension must be in place before X509_sign, because
// the signature covers them.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

File openForWriting(const std::filesystem::path& path) {
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + path.string());
  return f;
}
}  // namespace

void writeSelfSignedCertificate(const std::filesystem::path& certificate,
                                const std::filesystem::path& privateKey, const std::string& commonName) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), &EVP_PKEY_free);
  std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), &X509_free);
  if (!key || !cert) throw std::runtime_error("cannot make a test key or certificate");
  // The encoded version counts from zero: 2 means X.509 v3, the version that allows extensions.
  X509_set_version(cert.get(), 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
  // Starts 60 s in the past, so a clock slightly behind still finds the certificate valid.
  X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
  X509_set_pubkey(cert.get(), key.get());
  X509_NAME* name = X509_get_subject_name(cert.get());
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0);
  // The issuer is the subject itself, since the certificate is signed with its own key.
  X509_set_issuer_name(cert.get(), name);
  // Clients check an address against the alternative names, not the common name.
  std::string altName =
      (commonName.find_first_not_of("0123456789.") == std::string::npos ? "IP:" : "DNS:") + commonName;
  if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name, altName.c_str())) {
    // Adds a copy, so ext still has to be freed.
    X509_add_ext(cert.get(), ext, -1);
    X509_EXTENSION_free(ext);
  }
  if (X509_sign(cert.get(), key.get(), EVP_sha256()) == 0)
    throw std::runtime_error("cannot sign the test certificate");
  if (!PEM_write_X509(openForWriting(certificate).get(), cert.get()) ||
      !PEM_write_PrivateKey(openForWriting(privateKey).get(), key.get(), nullptr, nullptr, 0, nullptr,
                            nullptr))
    throw std::runtime_error("cannot write the test certificate");
}

}  // namespace rr::test
