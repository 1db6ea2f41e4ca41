// Registers the SDK's component classes by name (for templates).
#pragma once

namespace OrvoAdComponent {
void registerSdkTypes();
}  // namespace OrvoAdComponent
