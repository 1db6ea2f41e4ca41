// Developer helpers: random identifiers, MD5 digests, clearing a node's children.
#pragma once
#include <string>

namespace rr {
class GameObject;
}

class utils {
 public:
  // `len` characters from 0-9, a-z, A-Z (in that order), each at a position 0..60 of a generator seeded
  // with four bytes of the system's secure random source: the last letter, Z, never comes. Empty for
  // len <= 0.
  static std::string rand_str(int len);
  // MD5 of the text's bytes as 32 upper-case hexadecimal digits.
  static std::string md5(const std::string& str);
  // MD5 of the file's bytes as 32 lower-case hexadecimal digits; throws std::runtime_error
  // "GetMD5HashFromFile() fail,error:" and the cause when the file cannot be read.
  static std::string GetMD5HashFromFile(const std::string& fileName);
  // Destroys every child of `parent` now, not at the end of the frame. A null parent is ignored.
  static void DestroyAllChildren(rr::GameObject* parent);
};
