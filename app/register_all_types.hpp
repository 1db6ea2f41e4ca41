// Registers the component classes, transform kinds and asset loaders of every layer in this build.
#pragma once

namespace rr::app {
void registerAllTypes();
}
