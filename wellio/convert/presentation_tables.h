#pragma once
// The presentation descriptions of a DLIS input (a set whose type ends in
// "-PRESENTATION-DESCRIPTION": films, curves, shaded areas, pips,
// waveforms, variable-density displays, each value one row as words) made
// into the LIS tables FILM, PRES, AREA, PIP, WAVE and VDL of the output
// file, written later with the file's other tables.

#include <cstdint>

namespace wellio {

// Status 0 in every case; store failures leave a table incomplete.
void DLOPD(int32_t& status);

}  // namespace wellio
