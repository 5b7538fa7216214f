# veltrane_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One test program per folder; ctest runs every test case in a process of its
# own, so library state never leaks from one case into the next.
function(veltrane_add_tests name)
  if(NOT VELTRANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "TZ=UTC;LC_ALL=C;VELTRANE_TESTDATA=${PROJECT_SOURCE_DIR}/../shared/testdata")
endfunction()
