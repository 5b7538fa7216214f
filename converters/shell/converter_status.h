#pragma once
// Where a converter status stands in the programs' 43-entry status table,
// and the table's text at a position.
//
// wellio's converters answer a status from -22 to 16 (0 success); a job
// answers the status + 22, its position in the table. Positions 39 to 42
// are the programs' own row states.

#include <string>

namespace converters {

inline constexpr int kStatusOffset = 22;
inline constexpr int kConverterOk = kStatusOffset;  // "Converter status OK"
inline constexpr int kOutputNotOpened = -15;       // set by the jobs themselves
inline constexpr int kInputUnitNotOpened = -12;    // the input is not of the converter's format
inline constexpr int kInputReadError = -10;        // "Error on input during RDFILE"
inline constexpr int kUnknownError = -17;          // "Unknown error"
inline constexpr int kActiveRow = 39;              // "Active - Processing"
inline constexpr int kAbortedRow = 40;             // "Aborted by user"
inline constexpr int kScannedRow = 41;             // "Scanned"
inline constexpr int kNotDoneRow = 42;             // "Status is Not Done"
inline constexpr int kStatusTextCount = 43;

// Positions the conversion loop treats apart: a full output disk, empty
// frames.
inline constexpr int kStaticRecordNotWritten = 2;
inline constexpr int kLisFrameNotWritten = 4;
inline constexpr int kEmptyFrames = 15;  // the table says "Excess Frame Types"

inline constexpr int StatusPosition(int converter_status) { return converter_status + kStatusOffset; }

// A window's row whose disk input is cut short: not converted, its
// reading failed.
inline constexpr int kCutShortInputRow = StatusPosition(kInputReadError);
// A window's row converted into an output that could not be given its name
// when it was closed (a box says why).
inline constexpr int kOutputNotKeptRow = StatusPosition(kUnknownError);
// A row none of whose frames could be written ("No candidate Frame
// Types"): the converter names an output that holds nothing usable.
inline constexpr int kNoFramesWrittenRow = StatusPosition(6);

// The table's text at `position`; empty outside 0 to 42 (a converter
// status outside its range).
std::string ConverterStatusText(int position);

}  // namespace converters
