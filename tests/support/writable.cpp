// Unwritable files and folders for tests of read-only saves.
#include "tests/support/writable.hpp"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace rr::test {

// Switches a path between writable and read-only through owner permissions and, for root, the
// immutable flag. Other users get the outcome of the permission change; root gets that of the two
// ioctl calls.
bool setWritable(const std::filesystem::path& path, bool writable) {
  namespace fs = std::filesystem;
  std::error_code ec;
  bool folder = fs::is_directory(path, ec);
  // A folder keeps its execute bit, without which its entries could not be reached.
  fs::perms readOnly = folder ? fs::perms::owner_read | fs::perms::owner_exec : fs::perms::owner_read;
  fs::permissions(path, writable ? fs::perms::owner_all : readOnly, ec);
  if (::geteuid() != 0) return !ec;
  int fd = ::open(path.c_str(), O_RDONLY | (folder ? O_DIRECTORY : 0));
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  // Changes one bit of the flags just read, so the others are written back as they were.
  flags = writable ? (flags & ~FS_IMMUTABLE_FL) : (flags | FS_IMMUTABLE_FL);
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

}  // namespace rr::test
