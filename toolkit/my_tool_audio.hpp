// MyTool's one-shot sound at a place.
#pragma once
#include <memory>

#include "engine/audio/audio_clip.hpp"
#include "engine/core/game_object.hpp"

class MyToolAudio {
 public:
  // Plays `clip` once at `volume` from a new object "One shot audio" at `position` (below `parent`
  // when given), which is destroyed after the clip's length of game time. Returns that object.
  // Throws rr::NullReference without a clip.
  static rr::GameObject* PlayClipAtPoint(const std::shared_ptr<rr::AudioClip>& clip,
                                         const rr::Vector3& position, float volume = 1,
                                         rr::Transform* parent = nullptr);
};
