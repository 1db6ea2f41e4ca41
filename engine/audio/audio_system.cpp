// The engine's audio system.
#include "engine/audio/audio_system.hpp"

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {

AudioSystem::AudioSystem() : backend_(makeNullAudioBackend()) {}
AudioSystem::~AudioSystem() = default;

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
  // Null selects the silent back end, so `backend_` is never empty and backend() can dereference
  // it unchecked.
  backend_ = backend ? std::move(backend) : makeNullAudioBackend();
  // Sources compare this number with their own and so notice the swap at their next call, without
  // the system keeping a list of them.
  ++generation_;
}

void AudioSystem::useDevice() {
  setBackend(openDeviceAudioBackend());
  log::info(format("audio: playing through {}", backend_->name()));
}

void AudioSystem::onFrameBegin() { backend_->advance(Engine::current().time().unscaledDeltaTime); }

void AudioSystem::onApplicationPause(bool paused) { backend_->setPaused(paused); }

AudioSystem& AudioSystem::current() { return Engine::current().system<AudioSystem>(); }

}  // namespace rr
