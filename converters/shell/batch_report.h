#pragma once
// What tolis's and todlis's batch runs say about a conversion that did not
// succeed, beside their "Unsuccessful conversion" line: why it failed; and
// about an input cut short, which they do not convert (nor do the windows).

#include <iosfwd>
#include <optional>
#include <string>

namespace converters {

// The reason for a failed conversion (`position`, the status table's): an
// output that did not open because its folder does not exist; an input the
// converter could not open (position 10), `input_refused` with the input's
// path (a program's own "%s" text); else the status table's text.
std::string FailureReason(int position, const std::string& input, const std::string& output,
                          const char* input_refused);

// The line that says where the disk input (`role`: what the program calls
// it) ends inside one of its records (FindCutShortRecord), or none: a tape,
// an input whole as far as the walk can tell.
std::optional<std::string> CutShortInputText(const std::string& input, const char* role);

// True when the disk input (`role`: what the program calls it) ends
// inside one of its records (FindCutShortRecord): the line that says where
// is printed on `errors`. Its reader would take the cut for the end of the
// data and convert what comes before it as a whole file.
bool ReportCutShortInput(const std::string& input, const char* role, std::ostream& errors);

}  // namespace converters
