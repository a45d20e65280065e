# Frame benchmark: the real game beside an SFML peer (frame_benchmark.sh runs it for real).
# It is built with the tests, and a short untimed run checks that its script still plays through.
add_executable(bench_frame "${CMAKE_CURRENT_LIST_DIR}/frame_benchmark.cpp")
target_link_libraries(bench_frame PRIVATE vantrosk_game vantrosk_resources)

if(VANTROSK_TESTS)
    add_test(NAME frame_benchmark_smoke COMMAND xvfb-run -a -s "-screen 0 640x480x24"
        "${PROJECT_SOURCE_DIR}/tests/sanitizer/pin_dri.sh" $<TARGET_FILE:bench_frame> --smoke)
    file(MAKE_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/run_frame_benchmark")
    set_tests_properties(frame_benchmark_smoke PROPERTIES
        ENVIRONMENT "ALSOFT_DRIVERS=null"
        TIMEOUT 600
        PASS_REGULAR_EXPRESSION "stress, 5000 enemies +[0-9]+ +1[0-9][0-9][0-9][0-9]"
        WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}/run_frame_benchmark")
endif()
