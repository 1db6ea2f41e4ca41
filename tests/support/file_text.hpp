// A file's whole content as text, and a file written from text, for tests that look at what a run wrote.
#pragma once
#include <filesystem>
#include <string>

namespace rr::test {

// Empty when the file cannot be read.
std::string readFileText(const std::filesystem::path& file);
void writeFileText(const std::filesystem::path& file, const std::string& text);

}  // namespace rr::test
