tankdice_bench(bench_round_actions ${CMAKE_CURRENT_SOURCE_DIR}/RoundActionsBench.cpp DEPS gamecore)
