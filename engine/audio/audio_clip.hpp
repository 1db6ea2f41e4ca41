// A sound clip (WAV or OGG Vorbis): the file's bytes and the facts read from its header.
#pragma once
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rr {

class AudioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AudioClip {
 public:
  enum class Format { Wav, OggVorbis };

  // Reads the header of WAV or OGG Vorbis bytes; throws AudioError naming `name` on bad data.
  static std::shared_ptr<AudioClip> fromBytes(std::string bytes, std::string name);

  const std::string& name() const { return name_; }
  Format format() const { return format_; }
  const std::string& bytes() const { return bytes_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  std::int64_t samples() const { return samples_; }  // sample frames per channel
  double length() const { return frequency_ > 0 ? static_cast<double>(samples_) / frequency_ : 0.0; }
  // Unique per loaded clip, so back ends can cache decoded data without trusting addresses.
  std::uint64_t serial() const { return serial_; }

 private:
  AudioClip() = default;
  std::string name_;
  std::string bytes_;
  Format format_ = Format::Wav;
  int channels_ = 0;
  int frequency_ = 0;
  std::int64_t samples_ = 0;
  std::uint64_t serial_ = 0;
};

}  // namespace rr
