# Run by the ctest test Install.ProgramsRunFromThePrefix (cmake/install.cmake):
#   cmake -DBUILD=<build folder> -DPROGRAMS=<names> -DHELP=<prog:switch:status|...> -DHELP_PAGES=<pages>
#         -P check_install.cmake
# Installs the build into a temporary prefix (nothing is built), checks
# that each program's libraries resolve there and that libDvxSysInfo.so is
# where the programs look for it, runs each help switch from the prefix and
# compares its exit status, and checks that every help page is installed
# where the help viewer looks (share/veltrane/help) with every link inside
# it leading to a section of a page there; the prefix is removed at the end.
set(prefix "${BUILD}/install-check")
file(REMOVE_RECURSE "${prefix}")
set(failures "")

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD}" --prefix "${prefix}"
  RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${status}):\n${output}")
endif()

foreach(file lib/libDvxSysInfo.so share/veltrane/samples/demo.dlis share/veltrane/samples/demo.las)
  if(NOT EXISTS "${prefix}/${file}")
    string(APPEND failures "not installed: ${file}\n")
  endif()
endforeach()

foreach(program IN LISTS PROGRAMS)
  set(path "${prefix}/bin/${program}")
  if(NOT EXISTS "${path}")
    string(APPEND failures "not installed: bin/${program}\n")
    continue()
  endif()
  execute_process(COMMAND ldd "${path}" OUTPUT_VARIABLE libraries ERROR_VARIABLE libraries)
  if(libraries MATCHES "not found")
    string(APPEND failures "${program}: a library is not found from the prefix:\n${libraries}\n")
  endif()
  # The build folder must play no part: every one of our libraries comes from the prefix.
  string(REGEX MATCHALL "=> [^ ]*lib(wellio|framesrv|asciicore)\\.so[^ ]*" ours "${libraries}")
  foreach(line IN LISTS ours)
    string(FIND "${line}" "=> ${prefix}/" at)
    if(NOT at EQUAL 0)
      string(APPEND failures "${program}: loads ${line} from outside the prefix\n")
    endif()
  endforeach()
endforeach()

foreach(page IN LISTS HELP_PAGES)
  set(path "${prefix}/share/veltrane/help/${page}")
  if(NOT EXISTS "${path}")
    string(APPEND failures "not installed: share/veltrane/help/${page}\n")
    continue()
  endif()
  file(READ "${path}" html)
  string(REGEX MATCHALL "href=\"[^\"]*\"" links "${html}")
  foreach(link IN LISTS links)
    string(REGEX REPLACE "^href=\"(.*)\"$" "\\1" target "${link}")
    if(target MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:")
      continue()  # the web: not followed
    endif()
    string(REGEX REPLACE "#.*$" "" target_page "${target}")
    string(REGEX REPLACE "^[^#]*#?" "" section "${target}")
    if(target_page STREQUAL "")
      set(target_html "${html}")
    elseif(EXISTS "${prefix}/share/veltrane/help/${target_page}")
      file(READ "${prefix}/share/veltrane/help/${target_page}" target_html)
    else()
      string(APPEND failures "${page}: the link ${target} leads to no installed page\n")
      continue()
    endif()
    if(NOT section STREQUAL "")
      string(FIND "${target_html}" "name=\"${section}\"" by_name)
      string(FIND "${target_html}" "id=\"${section}\"" by_id)
      if(by_name EQUAL -1 AND by_id EQUAL -1)
        string(APPEND failures "${page}: the link ${target} leads to no section\n")
      endif()
    endif()
  endforeach()
endforeach()

string(REPLACE "|" ";" help_entries "${HELP}")
foreach(entry IN LISTS help_entries)
  string(REPLACE ":" ";" fields "${entry}")
  list(GET fields 0 program)
  list(GET fields 1 switch)
  list(GET fields 2 expected)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen "${prefix}/bin/${program}" "${switch}"
    WORKING_DIRECTORY "${prefix}" TIMEOUT 30
    RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE errors)
  if(NOT status STREQUAL expected)
    string(APPEND failures "${program} ${switch}: exit status ${status}, expected ${expected}\n${output}${errors}\n")
  elseif("${output}${errors}" STREQUAL "")
    string(APPEND failures "${program} ${switch}: printed nothing\n")
  endif()
endforeach()

file(REMOVE_RECURSE "${prefix}")
if(NOT failures STREQUAL "")
  message(FATAL_ERROR "${failures}")
endif()
