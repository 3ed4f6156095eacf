# MakeContour on the program's world grid of foF2 values.
add_executable(bench_contour ${CMAKE_CURRENT_LIST_DIR}/bench_contour.cpp)
target_link_libraries(bench_contour PRIVATE korvel_contour korvel_model benchmark::benchmark)
