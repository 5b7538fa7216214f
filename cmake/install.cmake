# `cmake --install <build> --prefix DIR` lays out what a user runs:
#   DIR/bin                     the programs
#   DIR/lib                     the shared libraries they link, and
#                               libDvxSysInfo.so, which they load with dlopen
#                               from <program folder>/../lib
#   DIR/share/veltrane/samples  the demo's sample files
#   DIR/share/veltrane/help     the programs' help pages (the help viewer
#                               looks there when none lies beside the program)
# Programs and libraries find the libraries through RUNPATH $ORIGIN/../lib
# (libraries: $ORIGIN), so the prefix can be moved whole. Installing copies
# what the build made; it never builds.
set(veltrane_installed_programs tolis todlis asciiout plexmoor dlispeek lasvet tailpane tailpane98)
set(veltrane_installed_libraries wellio framesrv asciicore DvxSysInfo)

set_target_properties(${veltrane_installed_programs} PROPERTIES INSTALL_RPATH "$ORIGIN/../lib")
set_target_properties(${veltrane_installed_libraries} PROPERTIES INSTALL_RPATH "$ORIGIN")

install(TARGETS ${veltrane_installed_programs} RUNTIME DESTINATION bin)
install(TARGETS ${veltrane_installed_libraries} LIBRARY DESTINATION lib)
get_property(veltrane_help_pages GLOBAL PROPERTY veltrane_help_pages)
# A program's help page is built with the program, so a build of only the
# programs (as scripts/demo makes) holds every page this install copies.
foreach(program IN LISTS veltrane_installed_programs)
  string(REGEX REPLACE "98$" "" page_owner "${program}")
  if(TARGET ${page_owner}_help_page)
    add_dependencies(${program} ${page_owner}_help_page)
  endif()
endforeach()
install(FILES ${veltrane_help_pages} DESTINATION share/veltrane/help)
install(FILES samples/demo.dlis samples/demo.las samples/demo.alias samples/demo.odf samples/demo.filter
  DESTINATION share/veltrane/samples)

# Installs this build into a temporary prefix and checks that every program
# there finds its libraries and prints its usage from there, and that the
# help pages are there with their links whole. HELP:
# `program:switch:exit status` (the status a shell sees, docs/usage.md)
# joined by `|`.
if(VELTRANE_TESTS)
  add_test(NAME Install.ProgramsRunFromThePrefix
    COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR}
      "-DPROGRAMS=${veltrane_installed_programs}"
      "-DHELP_PAGES=tolis.html;todlis.html;asciiout.html;plexmoor.html;dlispeek.html;lasvet.html;tailpane.html"
      "-DHELP=lasvet:--help:0|tolis:/help:43|todlis:/help:43|plexmoor:/h:43|asciiout:/help:177|dlispeek:--help:0|tailpane:--help:0|tailpane98:--help:0"
      -P ${PROJECT_SOURCE_DIR}/cmake/check_install.cmake)
endif()
