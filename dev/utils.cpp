// Random identifiers, digests and child clearing for tools and tests.
#include "dev/utils.hpp"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/core/transform.hpp"
#include "engine/platform/crypto.hpp"

namespace {

// Makes random identifiers and hexadecimal MD5 digests, and empties a scene node of its children.
// Both digest functions get raw bytes from rr::crypto and turn them into text with one shared
// helper, differing in the digit set they hand to it. No function keeps state between calls, so
// they can be called in whatever order.
constexpr char kAlphabet[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The high half of a byte comes first: 0x3F gives "3f" or "3F" by the digit set. The loop variable
// is unsigned so that bytes from 0x80 up index 8..15 instead of going negative.
std::string hex(const std::string& bytes, const char* digits) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

}  // namespace

std::string utils::rand_str(int len) {
  std::string seedBytes = rr::crypto::randomBytes(4);
  std::uint32_t seed = 0;
  std::memcpy(&seed, seedBytes.data(), sizeof seed);
  std::mt19937 generator(seed);
  // 0..60 of the 62 characters: the original leaves the last one out, and ids stored elsewhere match it.
  std::uniform_int_distribution<int> position(0, 60);
  std::string out;
  for (int i = 0; i < len; ++i) out += kAlphabet[position(generator)];
  return out;
}

std::string utils::md5(const std::string& str) { return hex(rr::crypto::md5(str), "0123456789ABCDEF"); }

std::string utils::GetMD5HashFromFile(const std::string& fileName) {
  std::error_code error;
  // With an error code passed in, a missing path yields false rather than a filesystem exception,
  // so the caller gets the message below.
  if (!std::filesystem::is_regular_file(fileName, error))
    throw std::runtime_error("GetMD5HashFromFile() fail,error:'" + fileName + "' is not a readable file");
  std::ifstream file(fileName, std::ios::binary);
  if (!file) throw std::runtime_error("GetMD5HashFromFile() fail,error:cannot open '" + fileName + "'");
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw std::runtime_error("GetMD5HashFromFile() fail,error:cannot read '" + fileName + "'");
  return hex(rr::crypto::md5(bytes), "0123456789abcdef");
}

void utils::DestroyAllChildren(rr::GameObject* parent) {
  if (!parent) return;
  // The pointers are copied first because destroying a child may change the list being walked.
  std::vector<rr::GameObject*> children;
  for (rr::Transform* child : parent->transform()->children()) children.push_back(child->gameObject());
  for (rr::GameObject* child : children) rr::destroyImmediate(child);
}
