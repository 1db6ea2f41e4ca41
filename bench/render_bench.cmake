set(BENCH_LIBS rr_engine_render rr_engine_ui rr_gameplay)
