set(BENCH_LIBS rr_engine_ui)
