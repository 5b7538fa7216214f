#pragma once
// What tolis's and todlis's batch runs say about a conversion that did not
// succeed, beside their "Unsuccessful conversion" line: why it failed; and
// about an input cut short or damaged, which they do not convert (nor do
// the windows).

#include <iosfwd>
#include <optional>
#include <string>

namespace converters {

// The reason for a failed conversion (`position`, the status table's): an
// output that did not open because its folder does not exist, or because
// the system refuses a new file there (the output, called `output_role`,
// its folder and the system's reason); an input the converter could not
// open (position 10), `input_refused` with the input's path (a program's
// own "%s" text); else the status table's text.
std::string FailureReason(int position, const std::string& input, const std::string& output,
                          const char* input_refused, const char* output_role);

// The line that says why the disk input (`role`: what the program calls
// it) would not be read whole (WalkInput): where it ends inside one of its
// records, else what its readers would pass over, else a LIS data record
// outside any logical file; or none: a tape, an input whole and sound as
// far as the walk can tell.
std::optional<std::string> IncompleteInputText(const std::string& input, const char* role);

// The line that says the disk input (`role`: what the program calls it),
// a DLIS storage unit, starts with a logical record other than a
// FILE-HEADER (FindFirstDlisRecord): its reader would pass the first
// logical file over unsaid and convert the rest as the whole input. None
// for a tape, a unit whose first record is a FILE-HEADER, a label with
// nothing after it, or bytes of no storage unit.
std::optional<std::string> HeadlessFirstFileText(const std::string& input, const char* role);

// True when the disk input (`role`: what the program calls it) would not
// be read whole (IncompleteInputText): the line that says why is printed
// on `errors`. Its reader would take the cut for the end of the data, or
// pass the damage over, and convert the rest as a whole file.
bool ReportIncompleteInput(const std::string& input, const char* role, std::ostream& errors);

}  // namespace converters
