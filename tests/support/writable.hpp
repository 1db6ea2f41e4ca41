// Making a file or folder unwritable for the test process, root included, and writable again.
#pragma once
#include <filesystem>

namespace rr::test {

// Owner permissions and, for root (whom permissions do not stop), the file system's immutable flag.
// False when this file system cannot do it; the test should then skip.
bool setWritable(const std::filesystem::path& path, bool writable);

}  // namespace rr::test
