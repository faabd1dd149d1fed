tankdice_bench(bench_scene3d ${CMAKE_CURRENT_SOURCE_DIR}/Scene3DBench.cpp DEPS content engine_scene3d gamecore)
