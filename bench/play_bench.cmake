set(BENCH_LIBS rr_app rr_gameplay)
