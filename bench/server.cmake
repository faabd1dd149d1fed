# The local server's store under many accounts: a guest's login with few accounts and with many.
tankdice_bench(bench_server ${CMAKE_CURRENT_SOURCE_DIR}/ServerBench.cpp DEPS tankdice_server)
