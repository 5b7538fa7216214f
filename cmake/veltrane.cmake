# veltrane_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One test program per folder; ctest runs every test case in a process of its
# own, so library state never leaks from one case into the next. Every test
# program starts in testsupport's main, which fixes the time zone, the locale
# and where the outside test files are.
#
# How the tests stay cheap to build and run (they are most of the build, and
# the build is most of CI's time; see docs/architecture/build.md):
# - test programs are unity builds: their sources compile in batches of 8
#   (one compile per batch parses GoogleTest, the fixtures and the test
#   helpers once, and emits each inline function they use once). So the
#   test files of one folder share file-scope names within a batch: their
#   anonymous-namespace names must not clash, and a namespace alias either
#   names the same namespace in every test file of the folder or is named
#   after what it names (`io_codes`, `su_codes`, `layer_codes`);
# - test programs are not position-independent: a sanitized test program
#   otherwise starts by relocating megabytes of the sanitizers' data, in
#   every one of its many processes;
# - test cases are listed when ctest starts (PRE_TEST), from each program
#   once, so a build does not run the programs.
# New folders get all of it by declaring their tests with this function.
function(veltrane_add_tests name)
  if(NOT VELTRANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} testsupport_main)
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE OFF UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()
