# veltrane_add_tests(<name> SOURCES <files...> LIBS <targets...>)
# One test program per folder; ctest runs every test case in a process of its
# own, so library state never leaks from one case into the next. Every test
# program starts in testsupport's main, which fixes the time zone, the locale
# and where the outside test files are.
#
# How the tests stay cheap to build and run (they are most of the build, and
# the build is most of CI's time; see docs/architecture/build.md):
# - test programs are unity builds: their sources compile in batches of 16
#   (VELTRANE_TEST_BATCH_SIZE; one compile per batch parses GoogleTest, the
#   fixtures and the test helpers once, and emits each inline function they
#   use once). So the test files of one folder share file-scope names: a
#   test file keeps its own helpers (and its tests) in a namespace named
#   after the file (`namespace wellio::frame_put_plans_test`), not an
#   anonymous one, and a helper two files need goes into the folder's shared
#   test header. A folder's test files must compile as one batch;
# - test programs are not position-independent: a sanitized test program
#   otherwise starts by relocating megabytes of the sanitizers' data, in
#   every one of its many processes;
# - test cases are listed when ctest starts (PRE_TEST), from each program
#   once, so a build does not run the programs;
# - under the sanitizers the test sources leave out UndefinedBehaviorSanitizer's
#   null-pointer and alignment checks (the checks on every member access and
#   reference, about a quarter of a test batch's compile): they would check the
#   tests' own code, whose null pointers fault anyway. The libraries and
#   programs keep every check.
# New folders get all of it by declaring their tests with this function.
#
# RUN_WITH names a command that runs the test program (listing its cases
# too), such as `dbus-run-session --` for tests that need a session bus of
# their own: each case then gets its own.
set(VELTRANE_TEST_BATCH_SIZE 16 CACHE STRING
  "Test sources compiled together in one unity batch (0: a folder's tests in one)")

function(veltrane_add_tests name)
  if(NOT VELTRANE_TESTS)
    return()
  endif()
  cmake_parse_arguments(arg "" "" "SOURCES;LIBS;RUN_WITH" ${ARGN})
  add_executable(${name} ${arg_SOURCES})
  target_link_libraries(${name} PRIVATE ${arg_LIBS} testsupport_main)
  set_target_properties(${name} PROPERTIES
    POSITION_INDEPENDENT_CODE OFF UNITY_BUILD ON
    UNITY_BUILD_BATCH_SIZE ${VELTRANE_TEST_BATCH_SIZE})
  if(VELTRANE_SANITIZE)
    target_compile_options(${name} PRIVATE
      -fno-sanitize=null,alignment,nonnull-attribute,returns-nonnull-attribute)
  endif()
  if(arg_RUN_WITH)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR "${arg_RUN_WITH}")
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# veltrane_check_window_links()
# Libraries never link the window layer or Qt: only platform/ui and the
# programs do. Fails the configure when a library target of a layered folder
# (cmake/layers.txt) other than platform/ui links platform_ui or a Qt
# target. Call once, after every folder has been added.
function(veltrane_check_window_links)
  file(STRINGS "${PROJECT_SOURCE_DIR}/cmake/layers.txt" layer_lines)
  set(library_folders "")
  foreach(line IN LISTS layer_lines)
    string(REGEX REPLACE "#.*" "" line "${line}")
    separate_arguments(items UNIX_COMMAND "${line}")
    foreach(item IN LISTS items)
      string(REGEX REPLACE "/\\*$" "" item "${item}")
      list(APPEND library_folders "${item}")
    endforeach()
  endforeach()
  set(pending "${PROJECT_SOURCE_DIR}")
  while(pending)
    list(POP_FRONT pending dir)
    get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${children})
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${dir}")
    if(folder MATCHES "^platform/ui(/|$)")
      continue()
    endif()
    set(layered FALSE)
    foreach(prefix IN LISTS library_folders)
      if(folder STREQUAL prefix OR folder MATCHES "^${prefix}/")
        set(layered TRUE)
      endif()
    endforeach()
    if(NOT layered)
      continue()
    endif()
    get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
      get_target_property(type ${target} TYPE)
      if(NOT type MATCHES "_LIBRARY$")
        continue()
      endif()
      get_target_property(links ${target} LINK_LIBRARIES)
      get_target_property(interface_links ${target} INTERFACE_LINK_LIBRARIES)
      foreach(link IN LISTS links interface_links)
        if(link MATCHES "^(platform_ui|Qt[0-9]*::)")
          message(FATAL_ERROR "library ${target} (${folder}) links ${link}: only platform/ui and programs link the window layer")
        endif()
      endforeach()
    endforeach()
  endwhile()
endfunction()
