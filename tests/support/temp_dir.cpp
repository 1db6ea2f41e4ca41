// Temporary test directories.
#include "tests/support/temp_dir.hpp"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace rr::test {

// Creates a directory with mkdtemp, which writes the unique name into pattern itself, and removes
// the whole tree at destruction.
TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "rr-test-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("TempDir: mkdtemp failed for " + pattern);
  path_ = pattern;
}

TempDir::~TempDir() {
  // Receives a removal error that would otherwise throw from the destructor.
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

}  // namespace rr::test
