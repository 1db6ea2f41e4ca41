# How the tree is compiled and linked fast: unity builds, ccache when it is installed, lld when the
# compiler can link with it. Every switch is an option, so a build can fall back to the plain way.

# Unity builds: each target's sources are compiled in batches of RR_UNITY_BATCH_SIZE files, so the
# heavy third-party headers (JSON, fmt, GoogleTest, SDL) are parsed and their templates compiled once
# per batch instead of once per file. A file that cannot share a batch sets SKIP_UNITY_BUILD_INCLUSION.
option(RR_UNITY_BUILD "Compile each target's sources in batches (CMake unity build)" ON)
set(RR_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")
if(RR_UNITY_BUILD)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${RR_UNITY_BATCH_SIZE})
endif()

# ccache, when present and no launcher was chosen: its cache lives in the user's cache folder, so a
# developer's builds warm CI's on the same machine. The settings the build relies on are passed here,
# not taken from a configuration file.
option(RR_CCACHE "Compile through ccache when it is installed" ON)
if(RR_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
  find_program(RR_CCACHE_PROGRAM ccache)
  if(RR_CCACHE_PROGRAM)
    set(CMAKE_C_COMPILER_LAUNCHER ${RR_CCACHE_PROGRAM})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${RR_CCACHE_PROGRAM})
  endif()
endif()

# lld links the many test programs several times faster than the default linker.
option(RR_LLD "Link with lld when the compiler supports it" ON)
if(RR_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX -fuse-ld=lld RR_HAVE_LLD)
  if(RR_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()

# The sanitizer build compiles at -O1 with line tables only (-g1): AddressSanitizer is made to run at
# -O1, its reports need no more than function names and lines, and the instrumented code then
# compiles in about half the time. Given after the build type's -O2 -g, these win.
if(RR_SANITIZE)
  add_compile_options(-O1 -g1)
endif()
