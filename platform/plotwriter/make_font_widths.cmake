# Writes the character widths of the picture fonts as a C++ header, from the
# metric files of the installed fonts (fonts-urw-base35: metric-compatible
# with Helvetica and Helvetica-Bold).
#
#   cmake -DREGULAR=<afm> -DBOLD=<afm> -DOUTPUT=<header> -P make_font_widths.cmake
#
# A table has 256 widths in thousandths of the font size, indexed by the
# WinAnsi code; codes that pictures never draw (below 0x20, 0x7F to 0x9F)
# are 0.

# WinAnsi's glyph names for the codes 0x20 to 0x7E and 0xA0 to 0xFF.
set(printable_names
  space exclam quotedbl numbersign dollar percent ampersand quotesingle
  parenleft parenright asterisk plus comma hyphen period slash
  zero one two three four five six seven eight nine colon semicolon less equal greater question
  at A B C D E F G H I J K L M N O P Q R S T U V W X Y Z
  bracketleft backslash bracketright asciicircum underscore
  grave a b c d e f g h i j k l m n o p q r s t u v w x y z
  braceleft bar braceright asciitilde)
set(latin1_names
  space exclamdown cent sterling currency yen brokenbar section
  dieresis copyright ordfeminine guillemotleft logicalnot hyphen registered macron
  degree plusminus twosuperior threesuperior acute mu paragraph periodcentered
  cedilla onesuperior ordmasculine guillemotright onequarter onehalf threequarters questiondown
  Agrave Aacute Acircumflex Atilde Adieresis Aring AE Ccedilla
  Egrave Eacute Ecircumflex Edieresis Igrave Iacute Icircumflex Idieresis
  Eth Ntilde Ograve Oacute Ocircumflex Otilde Odieresis multiply
  Oslash Ugrave Uacute Ucircumflex Udieresis Yacute Thorn germandbls
  agrave aacute acircumflex atilde adieresis aring ae ccedilla
  egrave eacute ecircumflex edieresis igrave iacute icircumflex idieresis
  eth ntilde ograve oacute ocircumflex otilde odieresis divide
  oslash ugrave uacute ucircumflex udieresis yacute thorn ydieresis)

# The table of one metric file, as the text of a C++ initialiser.
function(width_table afm result)
  if(NOT EXISTS "${afm}")
    message(FATAL_ERROR "font metrics ${afm} not found (scripts/setup installs fonts-urw-base35)")
  endif()
  file(STRINGS "${afm}" metric_lines REGEX "^C -?[0-9]+ ; WX [0-9]+ ; N [^ ;]+ ;")
  foreach(line IN LISTS metric_lines)
    string(REGEX REPLACE "^C -?[0-9]+ ; WX ([0-9]+) ; N ([^ ;]+) ;.*" "\\1;\\2" pair "${line}")
    list(GET pair 0 width)
    list(GET pair 1 name)
    set("glyph_${name}" ${width})
  endforeach()
  set(widths "")
  foreach(code RANGE 0 255)
    set(name "")
    if(code GREATER_EQUAL 32 AND code LESS_EQUAL 126)
      math(EXPR at "${code} - 32")
      list(GET printable_names ${at} name)
    elseif(code GREATER_EQUAL 160)
      math(EXPR at "${code} - 160")
      list(GET latin1_names ${at} name)
    endif()
    if(name STREQUAL "")
      string(APPEND widths "0,")
    elseif(DEFINED "glyph_${name}")
      string(APPEND widths "${glyph_${name}},")
    else()
      message(FATAL_ERROR "${afm} has no width for ${name}")
    endif()
    math(EXPR column "${code} % 16")
    if(column EQUAL 15)
      string(APPEND widths "\n    ")
    endif()
  endforeach()
  set(${result} "${widths}" PARENT_SCOPE)
endfunction()

width_table("${REGULAR}" regular)
width_table("${BOLD}" bold)
get_filename_component(regular_name "${REGULAR}" NAME)
get_filename_component(bold_name "${BOLD}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated at build time from ${regular_name} and ${bold_name}.
#pragma once
#include <array>
#include <cstdint>

namespace platform::font_widths {

inline constexpr std::array<uint16_t, 256> kRegular = {
    ${regular}};

inline constexpr std::array<uint16_t, 256> kBold = {
    ${bold}};

}  // namespace platform::font_widths
")
file(COPY_FILE "${OUTPUT}.tmp" "${OUTPUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUTPUT}.tmp")
