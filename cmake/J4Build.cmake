# Warnings, sanitizers and the helpers every subsystem folder uses.

add_compile_options(-Wall -Wextra)
if(J4_WERROR)
  add_compile_options(-Werror)
endif()

if(J4_SANITIZE)
  string(REPLACE "," ";" _j4_sanitizers "${J4_SANITIZE}")
  foreach(s IN LISTS _j4_sanitizers)
    add_compile_options(-fsanitize=${s})
    add_link_options(-fsanitize=${s})
  endforeach()
  add_compile_options(-fno-omit-frame-pointer -fno-sanitize-recover=all)
endif()

# j4_add_test(NAME [OFFSCREEN] SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; its cases are registered with CTest one by one.
# Every test process gets a private settings root so no test touches a real home;
# OFFSCREEN runs windows on Qt's offscreen platform (no display needed).
function(j4_add_test name)
  if(NOT J4_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "OFFSCREEN" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 120)
  endif()
  add_executable(${name} ${T_SOURCES})
  # Test programs stay beside their folder's build; only real programs go to bin/.
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # Every test may use the shared helpers of testing/ (j4testing).
  target_link_libraries(${name} PRIVATE ${T_LIBS} j4testing GTest::gtest_main GTest::gmock
                                        Threads::Threads)
  # One value per property: gtest_discover_tests would split a list of variables.
  set(_j4_platform)
  if(T_OFFSCREEN)
    set(_j4_platform ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT ${T_TIMEOUT}
               ENVIRONMENT "J4_SETTINGS_ROOT=${CMAKE_BINARY_DIR}/test-settings/${name}"
               ${_j4_platform})
endfunction()

find_package(Threads REQUIRED)

# j4_add_bench(NAME SOURCES bench/x.cpp LIBS lib1) - a Google Benchmark program, built
# only with -DJ4_BUILD_BENCH=ON and run by hand (never by CTest). Sources live in bench/.
function(j4_add_bench name)
  if(NOT J4_BUILD_BENCH)
    return()
  endif()
  cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${name} ${B_SOURCES})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench)
  target_link_libraries(${name} PRIVATE ${B_LIBS} j4testing benchmark::benchmark_main
                                        Threads::Threads)
endfunction()

# j4_add_program(NAME SOURCES a.cpp LIBS lib1 [OUTPUT_NAME name]) - a program of the
# suite: built into build/bin and installed into bin/. Programs find the shared
# libraries in the lib/ folder beside bin/, in the build tree as when installed.
function(j4_add_program name)
  cmake_parse_arguments(P "" "OUTPUT_NAME" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_link_libraries(${name} PRIVATE ${P_LIBS})
  set_target_properties(${name} PROPERTIES
    BUILD_RPATH "$ORIGIN/../lib"
    INSTALL_RPATH "$ORIGIN/../${CMAKE_INSTALL_LIBDIR}")
  if(P_OUTPUT_NAME)
    set_target_properties(${name} PROPERTIES OUTPUT_NAME ${P_OUTPUT_NAME})
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endfunction()

# j4_build_step(NAME SOURCES a.cpp LIBS lib1) - a program the build runs to generate
# data (firmware images, the built-in libraries); it stays out of build/bin.
function(j4_build_step name)
  cmake_parse_arguments(S "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${S_SOURCES})
  target_link_libraries(${name} PRIVATE ${S_LIBS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

# j4_use_built_data(TARGET [CONSOLE]) - a test or benchmark that reads the built-in
# Template and effect libraries and the demo show from the build tree: it is built after
# them and gets their paths as J4_TEMPLATE_LIBRARY_DIR, J4_EFFECT_LIBRARY_DIR and
# J4_DEMO_SHOW. With CONSOLE it also runs the built console and j4ctl (J4_CONSOLE_PATH,
# J4CTL_PATH), which are built first with the driver library.
function(j4_use_built_data target)
  if(NOT TARGET ${target})
    return()
  endif()
  cmake_parse_arguments(D "CONSOLE" "" "" ${ARGN})
  add_dependencies(${target} j4_data_libraries j4_demo_show)
  target_compile_definitions(${target} PRIVATE
    J4_TEMPLATE_LIBRARY_DIR="${CMAKE_BINARY_DIR}/data/templates"
    J4_EFFECT_LIBRARY_DIR="${CMAKE_BINARY_DIR}/data/effects"
    J4_DEMO_SHOW="${CMAKE_BINARY_DIR}/data/demo/demo.j4")
  if(D_CONSOLE)
    add_dependencies(${target} CorvantaJ4 CorvantaJ4Drv j4ctl)
    target_compile_definitions(${target} PRIVATE
      J4_CONSOLE_PATH="$<TARGET_FILE:CorvantaJ4>" J4CTL_PATH="$<TARGET_FILE:j4ctl>")
  endif()
endfunction()
