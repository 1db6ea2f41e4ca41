// Builds small WAV and OGG byte strings for the audio tests.
#pragma once
#include <cstdint>
#include <string>

namespace rr::test {

inline void putLe(std::string& s, std::uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) s.push_back(static_cast<char>(i < 8 ? (v >> (8 * i)) & 0xff : 0));
}

// 16-bit PCM of `seconds` at `rate`, a quiet square wave; `extraChunk` adds a padded "LIST" chunk first.
inline std::string wavBytes(double seconds, int rate = 22050, int channels = 1, bool extraChunk = false) {
  std::uint32_t frames = static_cast<std::uint32_t>(seconds * rate);
  std::uint32_t dataSize = frames * channels * 2;
  std::string body = "WAVE";
  body += "fmt ";
  putLe(body, 16, 4);
  putLe(body, 1, 2);
  putLe(body, channels, 2);
  putLe(body, rate, 4);
  putLe(body, rate * channels * 2, 4);
  putLe(body, channels * 2, 2);
  putLe(body, 16, 2);
  if (extraChunk) {
    body += "LIST";
    putLe(body, 3, 4);
    body += "abc";
    body.push_back('\0');  // pad to even
  }
  body += "data";
  putLe(body, dataSize, 4);
  for (std::uint32_t i = 0; i < frames * channels; ++i)
    putLe(body, (i / 50) % 2 ? 2000 : static_cast<std::uint16_t>(-2000), 2);
  std::string out = "RIFF";
  putLe(out, body.size(), 4);
  return out + body;
}

// An OGG page with the given granule position and one packet.
inline std::string oggPage(std::int64_t granule, const std::string& packet) {
  std::string p = "OggS";
  p.push_back('\0');
  p.push_back('\0');
  putLe(p, static_cast<std::uint64_t>(granule), 8);
  putLe(p, 1, 4);
  putLe(p, 0, 4);
  putLe(p, 0, 4);
  p.push_back(1);
  p.push_back(static_cast<char>(packet.size()));
  return p + packet;
}

inline std::string vorbisIdentification(int channels, int rate) {
  std::string id;
  id.push_back(1);
  id += "vorbis";
  putLe(id, 0, 4);
  id.push_back(static_cast<char>(channels));
  putLe(id, rate, 4);
  putLe(id, 0, 12);
  id.push_back(static_cast<char>(0xb8));
  id.push_back(1);
  return id;
}

}  // namespace rr::test
