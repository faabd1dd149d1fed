# The dice thrower's pre-simulation beside the same loop on bare Bullet, and the
# per-frame update of a board's tweens, particles and trails.
find_package(PkgConfig REQUIRED)
pkg_check_modules(BULLET_BENCH REQUIRED IMPORTED_TARGET bullet)
tankdice_bench(bench_media ${CMAKE_CURRENT_SOURCE_DIR}/MediaBench.cpp
               DEPS match content engine_physics engine_scene engine_tween engine_core PkgConfig::BULLET_BENCH)
