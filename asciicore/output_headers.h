#pragma once
// The header writers that Start calls before the worker writes the data
// rows, by the output style:
//
//   "LAS12", "LAS20", "LAS30"    WriteLasHeader with version 12, 20, 30
//   "SSTAB", "SSCOM", "SSSPACE"  WriteDelimitedHeader with style 0, 1, 2
//
// Each writes its lines through Conversion::WriteOutputLine (which creates
// the output and its marker with the first line) and answers 0, or a
// failure that ends Start (Status E_FAIL, no worker). The LAS header notes
// where its STOP line starts (StopLinePosition) and the value it holds
// (StopWritten), which Close corrects, and builds that line with
// Conversion::StopLine.
//
// Not written yet: both write no header and answer 0, so that Start
// converts the data rows of every style without a header until the writers
// are built.

#include <cstdint>

#include "asciicore/conversion.h"
#include "platform/com/hresult.h"

namespace asciicore {

platform::HRESULT WriteLasHeader(Conversion& conversion, int32_t version);
platform::HRESULT WriteDelimitedHeader(Conversion& conversion, int32_t style);

// The two writers above, as a new convert object's Start calls them.
HeaderWriters library_header_writers();

}  // namespace asciicore
