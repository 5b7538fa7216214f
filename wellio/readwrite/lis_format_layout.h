#pragma once
// The LIS data format specification record (type 64) as its reader and
// writer lay it out.
//
// Entry block: type, size (value bytes), representation code, value. Type 0
// ends the entry blocks; the writer makes their byte count even with the
// size of the terminator (0, or 1 and a zero byte).
//
// Datum specification block, 40 bytes:
//    1-4  mnemonic                  27-28  file number (LIS 79)
//    5-10 service ID                29-30  size in the frame, bytes (79)
//   11-18 service order number      31-32  pad
//   19-22 units                        33  process level (subtype 0)
//   23-26 API codes: subtype 1 one     34  samples
//         LIS 73, subtype 0 four       35  representation code
//         bytes L T C M               36-40  process indicators

#include <cstdint>

namespace wellio::lis_format {

inline constexpr int32_t kRecordType = 64;

namespace entries {
inline constexpr int32_t kTerminator = 0;
inline constexpr int32_t kDataRecordType = 1;
inline constexpr int32_t kDatumBlockType = 2;
inline constexpr int32_t kFrameSize = 3;
inline constexpr int32_t kUpDown = 4;
inline constexpr int32_t kOpticalScale = 5;
inline constexpr int32_t kReferencePoint = 6;
inline constexpr int32_t kReferenceUnits = 7;
inline constexpr int32_t kSpacing = 8;
inline constexpr int32_t kSpacingUnits = 9;
inline constexpr int32_t kFramesPerRecord = 11;
inline constexpr int32_t kAbsentValue = 12;
inline constexpr int32_t kRecordingMode = 13;
inline constexpr int32_t kDepthUnits = 14;
inline constexpr int32_t kDepthCode = 15;
inline constexpr int32_t kSubtype = 16;
}  // namespace entries

// Up/down flag values.
inline constexpr int32_t kUp = 1;
inline constexpr int32_t kDown = 255;

// The datum specification block: the texts in front (mnemonic, service
// ID, service order number, units) and their widths, the pad and the
// process indicators.
inline constexpr int32_t kNameWidth = 4;
inline constexpr int32_t kServiceIdWidth = 6;
inline constexpr int32_t kServiceOrderWidth = 8;
inline constexpr int32_t kUnitsWidth = 4;
inline constexpr int32_t kBlockTexts =
    kNameWidth + kServiceIdWidth + kServiceOrderWidth + kUnitsWidth;
inline constexpr int32_t kIndicators = 5;

// API codes of subtype 0 combined: L x 1,000,000 + T x 1,000 + C x 10 + M.
inline constexpr int32_t kApiLog = 1000000;
inline constexpr int32_t kApiCurve = 1000;
inline constexpr int32_t kApiCurveClass = 10;

// Codes the blocks are written in: one byte, 16 and 32 bits, text.
inline constexpr int32_t kByteCode = 66;
inline constexpr int32_t kShortCode = 79;
inline constexpr int32_t kLongCode = 73;
inline constexpr int32_t kTextCode = 65;

}  // namespace wellio::lis_format
