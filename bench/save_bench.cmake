set(BENCH_LIBS rr_shell)
