set(BENCH_LIBS rr_sdk rr_test_support)
