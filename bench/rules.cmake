tankdice_bench(bench_rules ${CMAKE_CURRENT_SOURCE_DIR}/RulesBench.cpp DEPS gamecore)
