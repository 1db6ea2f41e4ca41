// Registers the audio module's components and the clip loader (idempotent).
#pragma once

namespace rr {
void registerAudioTypes();
}
