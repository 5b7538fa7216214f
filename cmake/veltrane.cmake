# veltrane_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One test program per folder; ctest runs every test case in a process of its
# own, so library state never leaks from one case into the next. Every test
# program starts in testsupport's main, which fixes the time zone, the locale
# and where the outside test files are.
function(veltrane_add_tests name)
  if(NOT VELTRANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} testsupport_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
