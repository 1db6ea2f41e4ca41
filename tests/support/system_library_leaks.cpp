// Linked into every test program (and into the program in sanitizer builds). Keeps the GL driver libraries
// loaded for the whole run, so that the leak checker of sanitizer builds can name their allocations, and
// leaves the one-time allocations of the driver and of the desktop libraries SDL loads (D-Bus, XCB) out of
// its report.
#include <dlfcn.h>

namespace {

struct KeepDriversLoaded {
  KeepDriversLoaded() {
    const char* libraries[] = {"libGL.so.1",
                               "libGLX.so.0",
                               "libGLX_mesa.so.0",
                               "libEGL.so.1",
                               "libEGL_mesa.so.0",
                               "libgbm.so.1",
                               "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    for (const char* name : libraries) dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
  }
} keepDriversLoaded;

}  // namespace

extern "C" const char* __lsan_default_suppressions() {
  return "leak:swrast_dri.so\nleak:libGLX_mesa.so\nleak:libEGL_mesa.so\nleak:libLLVM\nleak:libX11.so\n"
         "leak:libglapi.so\nleak:libgbm.so\nleak:libdrm.so\nleak:libdbus-1.so\nleak:libxcb.so\n";
}
