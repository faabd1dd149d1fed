# Round trips of a small event between the client and the local server, beside a plain Beast echo.
tankdice_bench(bench_link ${CMAKE_CURRENT_SOURCE_DIR}/LinkBench.cpp DEPS link tankdice_server engine_net)
