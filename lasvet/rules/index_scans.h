#pragma once
// Scans of the index values in the data section: its first and last index
// and the increment between index lines (the index checks), and the index
// range and steps the header repair writes into ~Well. Each scan opens the
// LAS file, reads forward through it and closes it; none keeps anything
// between calls.
//
// Index values read from data lines are always rounded before they are
// compared or subtracted: taken through the pattern "0.00000" and read back.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace lasvet {

// The leading number of the text (Val); a number beyond a double is the
// runtime's overflow (FormsError 6).
double leadingNumber(std::string_view text);

// The number through "0.00000": at least one digit before the point,
// exactly five after it. A number that is not finite is the runtime's
// overflow (FormsError 6).
std::string fiveDecimalText(double value);

// The number's five-decimal text read back as a number.
double roundedValue(double value);

// The leading number of the text (Val), rounded; a number beyond a double
// is the runtime's overflow (FormsError 6).
double roundedValue(std::string_view text);

// The first and last index of the data section (dataSectionName) into
// `values` (rounded) and the first data line's text before its first
// delimiter (dataDelimiter(); the whole trimmed line without one) into
// `firstIndexText`. The first index is on the first line that is neither
// blank nor a comment. The last is looked for in the last 100000 bytes of
// the file (from the section's start in a smaller file): under WRAP "No"
// (letters folded, not trimmed) on the last line before a title that is
// neither blank nor a comment; under any other WRAP value on the last line
// holding no delimiter that is not the file's last line (an index line
// alone). Answers -1; 2 when the section starts at or after the file's last
// byte (values 0, text empty); 0 when there is no data section or on a
// failure.
int16_t readFirstLastIndex(const std::string& path, const std::string& wrapValue,
                           std::array<double, 2>& values, std::string& firstIndexText);

// Reads the data section (dataSectionName) to its end in records of
// `linesPerRecord` counted lines (blank and comment lines are read and not
// counted); the first counted line of each record is its index line.
// The increments between index lines are compared in single precision.
// Answers -1 when the increment stayed the same to the end of the file or
// to a title line (`lastIncrement` the last one, 0 with fewer than two index
// lines; `indexText` the last index line's text before its delimiter); 3 at
// the first change (`lastIncrement` the new increment, `indexText` the
// five-decimal text of the index where it changed); 0 when the section is
// missing or starts at or after the file's last byte, or on a failure.
// With 0 lines per record only the first index line counts. The host shows
// the busy pointer meanwhile.
int16_t scanIndexIncrement(const std::string& path, int16_t linesPerRecord, float& lastIncrement,
                           std::string& indexText);

// The text without leading and then trailing copies of the first
// character of `character` (letters folded): with "0", "0.1250" gives
// ".125", "100" gives "1" and "0" gives empty text.
std::string stripEnds(std::string_view text, std::string_view character);

// For the header repair: the rounded first index (the data section's first
// non-blank line; comments are not skipped) and, as the first value of
// the last record, number n - f + 1 of the n numbers in the file's last
// three record lengths (from the section's start when that is later), line
// ends read as blanks; it stays 0 when there are fewer numbers than fields
// per record. Answers -1; 0 when the section is missing, starts at or after
// the file's last byte, or on a failure (fields per record below 1
// included).
int16_t readIndexRange(const std::string& path, int16_t fieldsPerRecord, int32_t recordLength,
                       std::array<double, 2>& values);

// For the header repair: the index step, from the first ten records (the
// first line of each group of `linesPerRecord` lines, up to its first
// blank) and from the last ten records (the numbers of the file's last 11
// record lengths, every `fieldsPerRecord`-th from the end, read only when
// they lie after the section's start; otherwise the first ten again).
// Answers 1 (within 0.00002) or 3 at the first increment that differs from
// the first one of the head, then of the tail, with that increment as
// `step`; -1 (4 while escPressed is on) when both stay steady, with the
// head's increment as step when the two agree within 0.00002 and 0 when
// they do not; -1 with step 0 for a single record. Answers 0 when the
// section is missing, it holds no record, the file ends inside one of the
// first ten records, on a failure, and at once for fewer than 1 line per
// record. The host shows the busy pointer meanwhile.
int16_t scanIndexSteps(const std::string& path, int16_t fieldsPerRecord, int16_t linesPerRecord,
                       int32_t recordLength, double& step);

}  // namespace lasvet
