// Registers the physics component classes by name (idempotent).
#pragma once

namespace rr {
void registerPhysicsTypes();
}
