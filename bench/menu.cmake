tankdice_bench(bench_menu ${CMAKE_CURRENT_SOURCE_DIR}/MenuBench.cpp DEPS menu tankdice_server)
