tankdice_bench(bench_ui ${CMAKE_CURRENT_SOURCE_DIR}/UiBench.cpp DEPS engine_ui)
