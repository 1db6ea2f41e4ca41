// The cipher tool of the command line.
#include "app/tool_aes.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

#include "sdk/services/orvo_aes_utils.hpp"

namespace rr::app {

int runAesTool(AesDirection direction, const std::string& input, std::ostream& out, std::ostream& err) {
  using OrvoAdComponent::OrvoAESUtils;
  try {
    // The cipher call finishes before its result is streamed, so when it throws, out gets nothing
    // and only err has text.
    out << (direction == AesDirection::Encrypt ? OrvoAESUtils::AESEncrypt(std::string_view(input))
                                               : OrvoAESUtils::AESDecrypt(std::string_view(input)))
        << '\n';
    return 0;
  } catch (const std::exception& e) {
    err << "railroller tool aes: " << e.what() << '\n';
    return 1;
  }
}

// Both options write to the same input_, which works because require_subcommand(1) accepts exactly
// one of the two. CLI11 keeps a reference to that member, so this object must stay alive and in
// place until the command line is parsed.
AesToolCommand::AesToolCommand(CLI::App& parent) {
  CLI::App* aes = parent.add_subcommand("aes", "The report payload cipher, with the configured settings")
                      ->require_subcommand(1);
  encrypt_ = aes->add_subcommand("encrypt", "Encrypt UTF-8 text; prints Base64");
  encrypt_->add_option("TEXT", input_, "Text to encrypt")->required();
  decrypt_ = aes->add_subcommand("decrypt", "Decrypt Base64 cipher text; prints the text");
  decrypt_->add_option("BASE64", input_, "Cipher text in Base64")->required();
}

// Meaningful only after parsing; nullopt tells the caller that neither subcommand was given.
std::optional<int> AesToolCommand::runIfParsed() const {
  if (encrypt_->parsed()) return runAesTool(AesDirection::Encrypt, input_, std::cout, std::cerr);
  if (decrypt_->parsed()) return runAesTool(AesDirection::Decrypt, input_, std::cout, std::cerr);
  return std::nullopt;
}

}  // namespace rr::app
