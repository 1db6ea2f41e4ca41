// Header parsing of WAV (RIFF) and OGG Vorbis files.
#include "engine/audio/audio_clip.hpp"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "engine/log/format.hpp"

namespace rr {
namespace {

// Builds the value byte by byte, so neither the host's byte order nor the alignment of `at`
// matters. The cast through unsigned char keeps bytes of 0x80 and above from sign-extending over
// the others. Nothing here checks bounds: callers make sure that at + 3 lies inside `b`.
std::uint32_t le32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}
std::uint16_t le16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                            << 8);
}
std::int64_t le64(std::string_view b, std::size_t at) {
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(le32(b, at)) |
                                   static_cast<std::uint64_t>(le32(b, at + 4)) << 32);
}

struct Facts {
  int channels = 0;
  int frequency = 0;
  std::int64_t samples = 0;
};

// Walks the chunk list until the data chunk, which ends the parse; the format chunk has to come
// first because its block size turns data bytes into sample frames.
Facts readWav(std::string_view b, const std::string& name) {
  if (b.size() < 12 || b.substr(8, 4) != "WAVE")
    throw AudioError(format("audio clip '{}': not a WAVE file", name));
  Facts f;
  int blockAlign = 0;
  bool haveFormat = false;
  std::size_t at = 12;
  // A tail shorter than an 8-byte chunk header ends the walk and leads to the "no chunk" error
  // below.
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    std::uint32_t size = le32(b, at + 4);
    std::size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size())
        throw AudioError(format("audio clip '{}': truncated format chunk", name));
      f.channels = le16(b, body + 2);
      f.frequency = static_cast<int>(le32(b, body + 4));
      blockAlign = le16(b, body + 12);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) throw AudioError(format("audio clip '{}': data chunk before the format chunk", name));
      // The declared size may exceed what the file holds, so only bytes really present count. With
      // 1000 bytes left and a block size of 4, a declared size of 5000 still gives 250 frames.
      std::size_t available = std::min<std::size_t>(size, b.size() - body);
      if (blockAlign <= 0)
        throw AudioError(format("audio clip '{}': block size 0 in the format chunk", name));
      // One block holds a sample for every channel, so the quotient counts frames: 16-bit stereo
      // has 4-byte blocks, and 176400 bytes make 44100 frames, one second at 44100 Hz.
      f.samples = static_cast<std::int64_t>(available / static_cast<std::size_t>(blockAlign));
      // A rate above the int range turns negative in the cast and is rejected here together with
      // zero.
      if (f.channels <= 0 || f.frequency <= 0)
        throw AudioError(rr::format("audio clip '{}': {} channels at {} Hz is not playable", name, f.channels,
                                    f.frequency));
      return f;
    }
    // A chunk of size 5 occupies 6 bytes; without the extra one, every later chunk header would be
    // read one byte off.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  throw AudioError(format("audio clip '{}': no {} chunk", name, haveFormat ? "data" : "format"));
}

// OGG pages: "OggS", version, flags, granule position (8), serial, sequence, checksum, segment count,
// segment table. The first packet is the Vorbis identification header; the last page's granule
// position is the stream's length in samples.
Facts readOggVorbis(std::string_view b, const std::string& name) {
  constexpr std::size_t kPageHeader = 27;
  if (b.size() < kPageHeader) throw AudioError(format("audio clip '{}': truncated OGG page", name));
  std::size_t segments = static_cast<unsigned char>(b[26]);
  // The segment table has one byte per segment, so the packet's start varies: with one segment it
  // is at 28, the channel count at 39 and the rate at 40 to 43. The check for 16 packet bytes
  // covers all these reads.
  std::size_t packet = kPageHeader + segments;
  if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis")
    throw AudioError(rr::format("audio clip '{}': OGG stream is not Vorbis", name));
  Facts f;
  f.channels = static_cast<unsigned char>(b[packet + 11]);
  f.frequency = static_cast<int>(le32(b, packet + 12));
  if (f.channels <= 0 || f.frequency <= 0)
    throw AudioError(
        rr::format("audio clip '{}': {} channels at {} Hz is not playable", name, f.channels, f.frequency));
  // Searching from the end finds the last page without walking the ones between. The size check
  // also covers the 8-byte position read at offset 6.
  std::size_t last = b.rfind("OggS");
  if (last == std::string_view::npos || last + kPageHeader > b.size())
    throw AudioError(rr::format("audio clip '{}': truncated OGG stream", name));
  // A negative position becomes 0 samples, which gives the clip a length of 0 instead of a
  // negative one.
  f.samples = std::max<std::int64_t>(0, le64(b, last + 6));
  return f;
}

// Atomic, so clips created on different threads still get distinct serials; it starts at 1,
// leaving 0 to a clip not yet numbered.
std::atomic<std::uint64_t> gNextSerial{1};

}  // namespace

std::shared_ptr<AudioClip> AudioClip::fromBytes(std::string bytes, std::string name) {
  // A view into `bytes`, so all parsing must be finished before the string is moved into the clip
  // below.
  std::string_view b = bytes;
  Facts facts;
  Format fmt;
  if (b.size() >= 4 && b.substr(0, 4) == "RIFF") {
    facts = readWav(b, name);
    fmt = Format::Wav;
  } else if (b.size() >= 4 && b.substr(0, 4) == "OggS") {
    facts = readOggVorbis(b, name);
    fmt = Format::OggVorbis;
  } else {
    throw AudioError(rr::format("audio clip '{}': neither WAV nor OGG data", name));
  }
  // The constructor is private, which rules out make_shared. The clip is created only after its
  // header has passed, so a parse error leaves no half-filled clip behind.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->name_ = std::move(name);
  clip->bytes_ = std::move(bytes);
  clip->format_ = fmt;
  clip->channels_ = facts.channels;
  clip->frequency_ = facts.frequency;
  clip->samples_ = facts.samples;
  clip->serial_ = gNextSerial++;
  return clip;
}

}  // namespace rr
