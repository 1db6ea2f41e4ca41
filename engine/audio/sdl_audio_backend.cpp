// The SDL2_mixer back end: one mixer channel per voice, channels added as needed. The mixer sums in
// 32-bit float (so the sum itself never clips) and the limiter levels the sum before the device.
#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.hpp"
#include "engine/audio/audio_limiter.hpp"
#include "engine/audio/mix_meter.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;
constexpr int kInitialChannels = 16;

int mixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool openMixer(std::string& why) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    why = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, 2, kChunkSamples) != 0) {
    why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

class SdlAudioBackend final : public AudioBackend {
 public:
  explicit SdlAudioBackend(std::string driver) : driver_(std::move(driver)) {
    Mix_AllocateChannels(kInitialChannels);
    owners_.assign(kInitialChannels, -1);
    int rate = 0, channels = 0;
    Uint16 sampleFormat = 0;
    if (Mix_QuerySpec(&rate, &sampleFormat, &channels) && sampleFormat == AUDIO_F32SYS && channels > 0) {
      limiter_ = std::make_unique<PeakLimiter>(rate);
      outChannels_ = channels;
      rate_ = rate;
      Mix_SetPostMix(&SdlAudioBackend::levelMix, this);
    } else {
      log::warn(
          format("audio: the mixer runs in format {:#x}, not float: the mix is not limited", sampleFormat));
    }
  }
  ~SdlAudioBackend() override {
    // Silence first: until the limiter is taken off, every buffer still goes through it.
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);  // takes the audio lock: the meters are ours from here on
    if (beforeLimiter_.samples() > 0)
      log::info(format("audio: {:.1f} s mixed; the sum {}; to the device {}", secondsMixed(),
                       beforeLimiter_.summary(), afterLimiter_.summary()));
    for (auto& [serial, job] : decoding_) {
      Decoded d = job.result.get();
      if (d.chunk) Mix_FreeChunk(d.chunk);
    }
    for (auto& [serial, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  std::string name() const override { return "SDL_mixer (" + driver_ + ")"; }

  int startVoice(const AudioClip& clip, bool loop, float volume) override {
    Mix_Chunk* chunk = chunkOf(clip);
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
      // Every channel is busy: add more and try once again.
      int count = static_cast<int>(owners_.size()) * 2;
      Mix_AllocateChannels(count);
      owners_.resize(static_cast<std::size_t>(count), -1);
      channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
      if (channel < 0) throw AudioError(format("cannot play '{}': {}", clip.name(), Mix_GetError()));
    }
    Mix_Volume(channel, mixVolume(volume));
    int id = nextId_++;
    owners_[static_cast<std::size_t>(channel)] = id;
    voices_[id] = Voice{channel, chunk, volume};
    return id;
  }

  void stopVoice(int voice) override {
    if (int ch = channelOf(voice); ch >= 0) Mix_HaltChannel(ch);
    voices_.erase(voice);
  }
  void setVoiceVolume(int voice, float volume) override {
    if (int ch = channelOf(voice); ch >= 0) {
      Mix_Volume(ch, mixVolume(volume));
      voices_[voice].volume = volume;
    }
  }
  void setVoiceLoop(int voice, bool loop) override {
    // A mixer channel's loop count is fixed when it starts: restart the voice on its channel.
    int ch = channelOf(voice);
    if (ch < 0) return;
    Voice& v = voices_[voice];
    Mix_HaltChannel(ch);
    if (Mix_PlayChannel(ch, v.chunk, loop ? -1 : 0) < 0) {
      voices_.erase(voice);
      return;
    }
    Mix_Volume(ch, mixVolume(v.volume));
  }
  double secondsMixed() const override {
    return limiter_ ? static_cast<double>(framesMixed_.load()) / rate_ : -1;
  }
  bool voicePlaying(int voice) const override { return channelOf(voice) >= 0; }
  int playingVoiceCount() const override {
    int n = 0;
    for (const auto& [id, v] : voices_) n += channelOf(id) >= 0;
    return n;
  }
  void prepare(const std::shared_ptr<const AudioClip>& clip) override {
    if (!clip || chunks_.count(clip->serial()) || decoding_.count(clip->serial())) return;
    // The clip's bytes stay alive with the job; the decoder reads only them and the opened device format.
    decoding_[clip->serial()] = {clip, std::async(std::launch::async, [clip] {
                                   Decoded d;
                                   SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes().data(),
                                                                      static_cast<int>(clip->bytes().size()));
                                   d.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
                                   if (!d.chunk) d.error = Mix_GetError();
                                   // SDL keeps per-thread data (its error text) that only its own threads
                                   // free when they end.
                                   SDL_TLSCleanup();
                                   return d;
                                 })};
  }
  void advance(double) override {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
      if (it->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        ++it;
        continue;
      }
      takeDecoded(it->first, it->second);
      it = decoding_.erase(it);
    }
    for (auto it = voices_.begin(); it != voices_.end();)
      it = channelOf(it->first) < 0 ? voices_.erase(it) : std::next(it);
  }
  void setPaused(bool paused) override {
    if (paused)
      Mix_Pause(-1);
    else
      Mix_Resume(-1);
  }

 private:
  // On the audio thread, after the channels are summed: the only user of the limiter.
  static void levelMix(void* self, Uint8* stream, int bytes) {
    auto* backend = static_cast<SdlAudioBackend*>(self);
    int frames = bytes / static_cast<int>(sizeof(float)) / backend->outChannels_;
    auto* samples = reinterpret_cast<float*>(stream);
    long count = static_cast<long>(frames) * backend->outChannels_;
    backend->beforeLimiter_.add(samples, count);
    backend->limiter_->process(samples, frames, backend->outChannels_);
    backend->afterLimiter_.add(samples, count);
    backend->framesMixed_ += frames;
  }

  struct Voice {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    float volume = 1;
  };

  // The voice's channel while it still owns it and plays, else -1.
  int channelOf(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return -1;
    int ch = it->second.channel;
    if (owners_[static_cast<std::size_t>(ch)] != voice || !Mix_Playing(ch)) return -1;
    return ch;
  }

  struct Decoded {
    Mix_Chunk* chunk = nullptr;
    std::string error;
  };
  struct Decoding {
    std::shared_ptr<const AudioClip> clip;
    std::future<Decoded> result;
  };

  void takeDecoded(std::uint64_t serial, Decoding& job) {
    Decoded d = job.result.get();
    if (d.chunk)
      chunks_[serial] = d.chunk;
    else
      log::warn(format("audio: cannot decode '{}' ahead: {}", job.clip->name(), d.error));
  }

  Mix_Chunk* chunkOf(const AudioClip& clip) {
    if (auto job = decoding_.find(clip.serial()); job != decoding_.end()) {
      takeDecoded(job->first, job->second);  // waits for what is left of the decoding
      decoding_.erase(job);
    }
    if (auto it = chunks_.find(clip.serial()); it != chunks_.end()) return it->second;
    SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) throw AudioError(format("cannot decode '{}': {}", clip.name(), Mix_GetError()));
    chunks_[clip.serial()] = chunk;
    return chunk;
  }

  std::string driver_;
  std::unique_ptr<PeakLimiter> limiter_;
  int outChannels_ = 2;
  int rate_ = kFrequency;
  // Written on the audio thread only.
  MixMeter beforeLimiter_, afterLimiter_;
  std::atomic<std::int64_t> framesMixed_{0};
  std::map<std::uint64_t, Mix_Chunk*> chunks_;
  std::map<std::uint64_t, Decoding> decoding_;  // clips being decoded off the main thread
  std::map<int, Voice> voices_;
  std::vector<int> owners_;  // voice id that last started on each channel
  int nextId_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> openDeviceAudioBackend() {
  std::string why;
  if (openMixer(why)) return std::make_unique<SdlAudioBackend>(SDL_GetCurrentAudioDriver());
  log::warn(format("audio: no sound device opened ({}); using SDL's dummy driver", why));
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (openMixer(why)) return std::make_unique<SdlAudioBackend>("dummy");
  log::error(format("audio: even SDL's dummy driver failed ({}); sounds only keep time", why));
  return makeNullAudioBackend();
}

}  // namespace rr
