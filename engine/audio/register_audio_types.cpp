// The audio module's components and asset loader.
#include "engine/audio/register_audio_types.hpp"

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/core/component_registry.hpp"

namespace rr {

void registerAudioTypes() {
  static bool done = false;
  // Later calls return here, so the component and the loader are registered once however many
  // callers ask.
  if (done) return;
  done = true;
  ComponentRegistry::instance().add<AudioSource>("AudioSource");
  Resources::registerLoader<AudioClip>({".wav", ".ogg"},
                                       [](const std::filesystem::path& file, const std::string& path) {
                                         // The clip is named after the resource path, not the file
                                         // on disk, so that path appears in AudioError messages.
                                         return AudioClip::fromBytes(readFileText(file), path);
                                       });
}

}  // namespace rr
