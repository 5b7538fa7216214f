#pragma once
// The lines of an output description that carry records and steps: how a
// constant line, a curve line and a step line read (each already trimmed
// of its blanks) and how the writer makes them. The grammar is in
// docs/architecture/asciicore.md ("Output descriptions").

#include <cstdint>
#include <string>
#include <string_view>

#include "asciicore/records.h"
#include "asciicore/step_zones.h"

namespace asciicore {

// The errors a read counts, and the text of the last one.
struct ErrorTally {
  int32_t count = 0;
  std::string text;

  void add(std::string_view error) {
    ++count;
    text = error;
  }
};

// The error a read that cannot open its file counts: kCannotOpen and the
// system's reason, of which at most 255 characters are kept.
std::string cannot_open_error(std::string_view reason);

// "NAME [in UNIT] [from NAME [or NAME]...] [prec FORMAT] [// DESCRIPTION]".
Parameter read_constant_line(std::string_view line);

// "NAME[;COPY[;ORIGIN]]" and then in, from, prec, using and "//" clauses in
// any order; a bracket check on the name counts its errors.
tChannel read_curve_line(std::string_view line, ErrorTally& errors);

// "SPACING in UNIT" (the default step; a spacing not above 0 counts an
// error) or "SPACING in UNIT increasingfrom START" (a zone).
void read_step_line(std::string_view line, StepZones& steps, ErrorTally& errors);

// The old format's "SPACING IN UNIT [FROM START TO STOP]", the text after
// its keyword: the spacing and the unit; the interval is not used.
void read_old_step_line(std::string_view text, StepZones& steps);

std::string constant_line(const Parameter& constant);
std::string curve_line(const tChannel& curve, bool write_origin);

}  // namespace asciicore
