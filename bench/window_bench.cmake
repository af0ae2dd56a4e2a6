# The window benchmark: a load of the generated scene through TForm1 (see
# window_bench.py, which also times kelvaro-convert on the same scene).
find_package(benchmark REQUIRED)

add_executable(window_bench ${PROJECT_SOURCE_DIR}/bench/window_bench.cpp)
target_link_libraries(window_bench PRIVATE kelvaro_ui benchmark::benchmark)
kelvaro_strict(window_bench)
