#pragma once
// The header writers that Start calls before the worker writes the data
// rows, by the output style:
//
//   "LAS12", "LAS20", "LAS30"    WriteLasHeader with version 12, 20, 30
//   "SSTAB", "SSCOM", "SSSPACE"  WriteDelimitedHeader with style 0, 1, 2
//
// Each writes its lines through Conversion::WriteOutputLine (which creates
// the output and its marker with the first line) and answers 0, or a
// failure that ends Start (Status E_FAIL, no worker):
// - the LAS header fails only when one of the caller's comment lines, its
//   first lines, cannot be written; it notes where its STOP line starts
//   (StopLinePosition) and the value it holds (StopWritten), which Close
//   corrects, and may widen the index column's print format, which the
//   worker reads after the header;
// - the delimited header answers what writing its names row answered.

#include <cstdint>

#include "asciicore/conversion.h"
#include "platform/com/hresult.h"

namespace asciicore {

// las_header.cpp
platform::HRESULT WriteLasHeader(Conversion& conversion, int32_t version);
// The section of the file's CALIBRATION-MEASUREMENT objects (none without
// one) inside a LAS header: always 1, whatever its lines' writes answer.
int32_t WriteCalibrationSection(Conversion& conversion);

// delimited_header.cpp
platform::HRESULT WriteDelimitedHeader(Conversion& conversion, int32_t style);

// The two writers above, as a new convert object's Start calls them.
HeaderWriters library_header_writers();

}  // namespace asciicore
