// MyTool's one-shot sound.
#include "toolkit/my_tool_audio.hpp"

#include "engine/audio/audio_source.hpp"
#include "toolkit/required.hpp"

// Makes a temporary object carry the sound and schedules its destruction for the clip's length as
// soon as playback starts, so callers need not remove it and should not keep the returned pointer
// beyond that time.
rr::GameObject* MyToolAudio::PlayClipAtPoint(const std::shared_ptr<rr::AudioClip>& clip,
                                             const rr::Vector3& position, float volume,
                                             rr::Transform* parent) {
  required(clip.get(), "PlayClipAtPoint", "clip");
  rr::GameObject* go = rr::GameObject::create("One shot audio", parent);
  go->transform()->setPosition(position);
  auto* source = go->addComponent<rr::AudioSource>();
  source->setClip(clip);
  source->setVolume(volume);
  source->play();
  rr::destroy(go, static_cast<float>(clip->length()));
  return go;
}
