#pragma once
// Splitting lines and texts into fields. All but splitBeforeBlanks go
// through the run state's field splitter (`awk`), so they split by its rules
// (platform/formsrt/field_splitter.h) and with its quote option as the last
// user left it; splitTrimmed turns the option on and leaves it on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lasvet {

// The fields of a line into elements 1 to n of `fields` (element 0 empty,
// fields untrimmed), answering n. A separator longer than one character is
// cut to its first, in the caller's variable. With the blank as separator
// the line is trimmed first. A line that trims to nothing, an empty
// separator, or more than 32767 fields give one empty element and 0.
int16_t splitLine(std::string_view line, std::string& separator, std::vector<std::string>& fields);

// The number of fields of a text (trimmed first when the separator is the
// blank). The splitter takes the separator but not the text: a count, run
// over every data line, builds no field list, and no caller reads fields
// after it.
size_t countFields(std::string_view text, std::string_view separator);

// The pieces of the text between the occurrences of the delimiter (letters
// folded), empty pieces counted: "1.0,2.0,,4.0" has 4 at ",". A text
// without the delimiter is one piece.
size_t countPieces(std::string_view text, std::string_view delimiter);

// The pieces of the text between the occurrences of the delimiter (letters
// folded), empty pieces kept and nothing trimmed: "1,,2" at "," gives "1",
// "" and "2". An empty delimiter, or a text without it, gives the text as
// one piece.
std::vector<std::string> splitAtEvery(std::string_view text, std::string_view delimiter);

// The text cut before every blank that follows a non-blank: "A  B C" gives
// "A", "  B" and " C". A last piece is kept only when it starts before the
// text's last character, so a single trailing blank is dropped and a text
// of one character gives one empty piece, as does an empty text.
void splitBeforeBlanks(std::string_view text, std::vector<std::string>& pieces);

// The fields of the text, each trimmed, into elements 0 to n - 1, with the
// quote option on. An empty text, or one without fields, gives one empty
// element.
void splitTrimmed(std::string_view text, std::vector<std::string>& array,
                  std::string_view separator);

// The fields of the text (trimmed first when the separator is the blank),
// each read as a number by its leading part and written back in general
// text, into elements 1 to n; element 0 is empty ("1.50 abc" gives "", "1.5",
// "0"). A field beyond a double gives one empty element.
void splitNumbers(std::string_view text, std::string_view separator,
                  std::vector<std::string>& array);

}  // namespace lasvet
