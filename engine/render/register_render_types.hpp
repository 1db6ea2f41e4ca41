// Registers the render module's components and the material loader (idempotent).
#pragma once

namespace rr {
void registerRenderTypes();
}
