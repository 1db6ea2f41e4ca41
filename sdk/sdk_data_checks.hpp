// The SDK's checks of the data it ships (its local configurations and the templates of its object),
// registered with its component types.
#pragma once

namespace OrvoAdComponent {
void registerSdkDataChecks();
}
