#pragma once
// The two records that carry a parameter and a channel between clients and
// the server, and how a channel's value per output step is made.
//
// Name is the output name and OtherName[0] to OtherName[9] the DLIS names it
// may be taken from, in order of preference; when Name is empty,
// OtherName[0] is the output name too. An element of an array channel
// carries its index in brackets after the name ("[0]" for the first).
// Texts (BSTRs) are std::string: a null text reads as empty. A record made
// here holds what a new Param or Channel object holds.

#include <array>
#include <cstdint>
#include <string>

#include "platform/com/variant.h"

namespace asciicore {

enum AverageMethod : int32_t {
  eStraightLine = 0,  // interpolate between the samples around the step
  eAverage = 1,       // average of the samples inside the step
  eClosest = 2,       // the sample closest to the step
};

inline constexpr int kOtherNameCount = 10;

struct Parameter {
  std::string Name;
  std::array<std::string, kOtherNameCount> OtherName;
  std::string RequiredUnit;  // unit wanted in the output, as in the unit table; empty: the file's
  std::string LISUnit;       // the file's unit as written in the unit table
  std::string DLISUnit;      // the unit as written in the DLIS file
  std::string Description;
  std::string Precision;      // output format such as F10.3: F, width, point, decimals
  std::string Tool;           // the tool the parameter belongs to
  bool UseThisValue = false;  // write Value instead of the file's value
  platform::Variant Value;
  std::string OBName;  // origin, copy and identifier of the DLIS object
  int32_t Origin = 0;
  int32_t Copy = 0;

  friend bool operator==(const Parameter&, const Parameter&) = default;
};

struct tChannel {
  std::string Name;
  std::array<std::string, kOtherNameCount> OtherName;
  std::string RequiredUnit;
  std::string LISUnit;
  std::string DLISUnit;
  std::string Description;  // the channel's long name
  std::string Precision;
  std::string Tool;        // source tool
  std::string Attributes;  // the channel's access class
  std::string Dimensions;  // dimension text of an array channel
  std::string Axis;        // axis name of an array channel
  std::string OBName;
  int32_t Size = -1;    // elements per sample; -1 unknown
  int32_t DimSize = 0;  // number of DIMENSION values
  int32_t Origin = 0;
  int32_t Copy = 0;
  AverageMethod AveMethod = eStraightLine;

  friend bool operator==(const tChannel&, const tChannel&) = default;
};

}  // namespace asciicore
