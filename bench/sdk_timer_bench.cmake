set(BENCH_LIBS rr_sdk)
