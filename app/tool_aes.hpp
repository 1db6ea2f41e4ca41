// "railroller tool aes encrypt TEXT | decrypt BASE64": the payload cipher with the configured settings, for
// support engineers reading a report payload.
#pragma once
#include <iosfwd>
#include <optional>
#include <string>

namespace CLI {
class App;
}

namespace rr::app {

enum class AesDirection { Encrypt, Decrypt };

// Prints the result and a line break to `out` and returns 0, or prints the cipher's message to `err` and
// returns 1.
int runAesTool(AesDirection direction, const std::string& input, std::ostream& out, std::ostream& err);

// The "aes" subcommand below `parent` (the program's "tool" command).
class AesToolCommand {
 public:
  explicit AesToolCommand(CLI::App& parent);
  // The tool's exit code when the command line asked for it.
  std::optional<int> runIfParsed() const;

 private:
  CLI::App* encrypt_ = nullptr;
  CLI::App* decrypt_ = nullptr;
  std::string input_;
};

}  // namespace rr::app
