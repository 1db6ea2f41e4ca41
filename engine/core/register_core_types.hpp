// Registers the core's asset loaders (templates, text); the engine calls it when it starts.
#pragma once

namespace rr {
void registerCoreTypes();
}
