# Makes a program's help page from its template at build time:
#   cmake -DTEMPLATE=<page.html.in> -DUSAGE=<docs/usage.md> -DSECTION=<title> -DPAGE=<out.html> -P make_help_page.cmake
# The template's line "@USAGE_SECTION@" becomes the section of docs/usage.md
# whose heading is "## <title>" (up to the next "## " heading), shown as it is
# written there, so the command line and the exit statuses are written once.
file(READ "${TEMPLATE}" page)
file(STRINGS "${USAGE}" lines ENCODING UTF-8)

set(section "")
set(inside FALSE)
foreach(line IN LISTS lines)
  if(line MATCHES "^## ")
    if(inside)
      break()
    endif()
    if(line STREQUAL "## ${SECTION}")
      set(inside TRUE)
      continue()
    endif()
  endif()
  if(inside)
    string(APPEND section "${line}\n")
  endif()
endforeach()
if(section STREQUAL "")
  message(FATAL_ERROR "${USAGE} has no section \"## ${SECTION}\"")
endif()

# Blank lines around the section go; its first line keeps its indentation.
string(REGEX REPLACE "^\n+" "" section "${section}")
string(REGEX REPLACE "\n+$" "" section "${section}")
string(REPLACE "&" "&amp;" section "${section}")
string(REPLACE "<" "&lt;" section "${section}")
string(REPLACE ">" "&gt;" section "${section}")
string(FIND "${page}" "@USAGE_SECTION@" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${TEMPLATE} has no line @USAGE_SECTION@")
endif()
string(REPLACE "@USAGE_SECTION@" "<pre>${section}</pre>" page "${page}")
file(WRITE "${PAGE}.tmp" "${page}")
file(RENAME "${PAGE}.tmp" "${PAGE}")
