tankdice_bench(bench_game_scene ${CMAKE_CURRENT_SOURCE_DIR}/GameSceneBench.cpp DEPS match)
