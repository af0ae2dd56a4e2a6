# The window benchmarks. A load of the generated scene through TForm1 (see
# window_bench.py, which also times kelvaro-convert on the same scene).
find_package(benchmark REQUIRED)

add_executable(window_bench ${PROJECT_SOURCE_DIR}/bench/window_bench.cpp)
target_link_libraries(window_bench PRIVATE kelvaro_ui benchmark::benchmark)
kelvaro_strict(window_bench)

# Each action of the window over a scene with one huge line (long_line_bench.py).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(long_line_bench ${PROJECT_SOURCE_DIR}/bench/long_line_bench.cpp)
target_link_libraries(long_line_bench PRIVATE kelvaro_ui Qt6::Test benchmark::benchmark)
kelvaro_strict(long_line_bench)
