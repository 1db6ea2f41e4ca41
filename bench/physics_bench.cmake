# The benchmark scene lives in the app; this library shares it with the benchmark.
if(NOT TARGET rr_bench_course)
  add_library(rr_bench_course STATIC ${PROJECT_SOURCE_DIR}/app/bench_course.cpp
                                     ${PROJECT_SOURCE_DIR}/app/bench_scene.cpp)
  target_link_libraries(rr_bench_course PUBLIC rr_engine_physics rr_engine_core)
  rr_expose(rr_bench_course app/bench_course.hpp app/bench_scene.hpp)
  rr_warnings(rr_bench_course)
endif()
# rr_bullet: the raw-Bullet twin of the scene, to measure what the engine layer adds.
set(BENCH_LIBS rr_bench_course rr_engine_physics rr_engine_core rr_bullet)
