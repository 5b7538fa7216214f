#pragma once
// How the records of a version 1.2 or 2.0 data section are laid out: one
// record a line, or each record wrapped over a repeating pattern of lines
// (an index line alone, then lines of values). The WRAP checks, the index
// checks and the header repair take the record's shape from here.

#include <cstdint>
#include <string>

namespace lasvet {

// Answers of scanWrapStructure.
inline constexpr int16_t kWrapScanFailed = 0;
inline constexpr int16_t kOneLineRecords = 1;
inline constexpr int16_t kWrappedRecords = 2;
inline constexpr int16_t kNoWrapPattern = 3;       // the lines showed no usable pattern, or none
inline constexpr int16_t kWrapScanCancelled = 4;  // failed while escPressed was on

// Reads the start of the data section (dataSectionName, else "Log_Data",
// else "A") and finds the record's shape from the field counts of its
// non-blank lines, split at dataDelimiter(). Comment and title lines are
// split like any other line.
//
// It stops after more lines with several fields than 3/5 of the channel
// count, at the fourth line with one field, at the end of the file, or when
// escPressed is on (the host gets a turn before each line); it then decides
// on the lines read. A channel count of 0 makes it read the curve section
// into the run state's wrapStructure table and take that table's highest
// row number instead.
//
// Answers 1 when every line has the first line's field count (1 line a
// record, the length of the first line without its trailing blanks plus 2
// for its line end, its field count); 2 for a repeating pattern of field
// counts whose decimal digits, written one after the other, start with "1"
// (the pattern's lines, lengths plus line ends and fields); 3 for no
// pattern or no line; 0 when the data section is missing or starts at or
// after the file's last byte, a count or length passes 16 bits, or reading
// fails; 4 instead of 0 while escPressed is on. The out values are written
// only with answers 1 and 2.
int16_t scanWrapStructure(const std::string& path, int16_t& linesPerRecord, int32_t& recordLength,
                          int16_t& fieldsPerRecord, int16_t channelCount);

// The channel count the checks hand to scanWrapStructure: the number of
// curve lines in curveTable (its highest row number) minus one. Beyond 16
// bits it is the runtime's overflow (FormsError 6).
int16_t curveChannelCount();

}  // namespace lasvet
