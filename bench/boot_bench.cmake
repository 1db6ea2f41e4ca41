set(BENCH_LIBS rr_app)
# The benchmark boots over the shipped data of the source tree.
set_property(SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/boot_bench.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             RR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
