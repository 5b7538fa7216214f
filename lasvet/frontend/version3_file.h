#pragma once
// The LAS 3.0 file the conversion writes from a LAS 1.2 or 2.0 file.
//
// Its sections, in this order, every line ended by CR LF:
//   the source's lines before its first title, as they are;
//   ~Version: VERS 3.0, WRAP NO and DLM (SPACE, TAB or COMMA), then the
//     source's ~Version lines but its VERS, WRAP and DLM lines;
//   ~Well: the source's lines as they are; after its last parameter line a
//     CTRY line and, unless the source has a whole set of location lines
//     (LATI, LONG, GDAT or X, Y, GDAT, HZCS), the missing ones of LATI,
//     LONG and GDAT, all with empty values: the 3.0 rules ask for them and
//     the source cannot tell them;
//   the sections of other names that stood before the data (~Other ...):
//     their title and body lines as comments ("# " before each line that is
//     neither blank nor a comment already), which version 3.0 has no place
//     for otherwise;
//   ~Parameter or ~Log_Parameter: the source's lines as they are;
//   ~Curve or ~Log_Definition: the source's lines, each curve line that
//     holds no "{", "}" or "|" ended by " {format}" for its column's
//     values: F when all are numbers without exponent (or there are none),
//     E and a number pattern like the first value's ("0.0000E+00") when all
//     are numbers with one, S for anything else;
//   ~ASCII or ~Log_Data | Log_Definition: a line per record, its values in
//     their order between delimiters; comment and blank lines as they are;
//   the sections of other names that stood after the data, as comments.
// The source's sections are found by the 1.2/2.0 names: the first ~Version
// (or ~V), ~Well (~W), ~Parameter (~P), ~Curve (~C) and ~ASCII (~A); a
// later section of one of these names is one of other name. Mnemonics,
// units, values and descriptions so read back from the 3.0 file as they
// were; a section's title text after its name is not kept.
//
// A record's values are the words of a data line between runs of blanks.
// In a wrapped source (WRAP YES, not unwrapped) a record takes the values
// of as many lines as it needs for one value per curve line.

#include <optional>
#include <string>

#include "platform/files/removed_if_interrupted.h"

namespace lasvet {

// The delimiter of the data lines, as DLM names it.
enum class DataDelimiter { space, tab, comma };

// The titles of the parameter, curve-definition and data sections:
// ~Parameter ~Curve ~ASCII, or ~Log_Parameter ~Log_Definition ~Log_Data.
enum class SectionTitles { plain, log };

struct Version3Options {
  DataDelimiter delimiter = DataDelimiter::space;
  SectionTitles titles = SectionTitles::plain;
};

// Writes `source` as a LAS 3.0 file at `target`, through
// platform::AtomicWriter: the target is replaced whole or stays as it was.
// `wrapped` tells that the source's records run over several lines. The
// source is read three times (its sections; the data's formats; the
// writing) and never changed. Answers nothing when the target was written,
// else why not: a data value that holds the delimiter or a double quote (it
// would not read back as it was), or the system's text of a read or write
// that failed. With `watch`, the target is watched by it (removed by an
// interruption) from the moment it takes its name: the rename and the watch
// are made under one platform::InterruptCleanupHold.
std::optional<std::string> writeVersion3File(const std::string& source, bool wrapped,
                                             const std::string& target,
                                             const Version3Options& options,
                                             platform::RemovedIfInterrupted* watch = nullptr);

}  // namespace lasvet
