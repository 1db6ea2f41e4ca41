/*
 * Reads and writes whole files in binary mode, so line endings and zero bytes pass through
 * unchanged; writing replaces the old content.
 */
#include "tests/support/file_text.hpp"

#include <fstream>
#include <iterator>

namespace rr::test {

std::string readFileText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

}  // namespace rr::test
