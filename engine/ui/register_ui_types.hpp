// Registers the UI's component classes, the "rect" transform kind and the picture and font loaders.
#pragma once

namespace rr {
void registerUiTypes();
}
