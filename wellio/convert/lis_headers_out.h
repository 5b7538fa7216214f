#pragma once
// The LIS reel and tape headers of the DLIS-to-LIS converter's output, and
// the service name and date they (and the LIS file headers) take by
// default.
//
// A header comes from the input file's carried header set when there is
// one (the first object of the first set whose type ends in "LIS-RHR" or
// "LIS-THR"; the object is then marked written, flag 0x08000000), else
// from the defaults: the service name and date of CVDHDR, origin "DTOL",
// the first 8 characters of the last DLIS input's storage-set identifier as
// reel name, the reel number as continuation, and the converter's comment.
// A default tape header repeats the reel header's service name, date,
// origin, name and comment (the last reel header made, kept between
// calls) with continuation "1 ". The caller's wildcards are put back.
//
// A LIS output opened while no input is being read (the converter's entry
// points open the output before the input) cannot take the input's
// storage-set identifier, service name and date yet: its default headers
// are due and written with its first output file (before the headers the
// file carries, as at the open), once the input's label and first logical
// file are read, or at its close when it got no file. Written at the open,
// they carried blanks in a first conversion and the previous input's
// identifier in a later one.

#include <cstdint>

namespace wellio {

// Makes and writes a reel header (reel flag) and a tape header (either
// flag) on the LIS output LU; the status of the first step that failed.
void CVLHDR(const int32_t& lu, const int32_t& reel, const int32_t& tape, int32_t& status);

// The state block's date text ("yy/mm/dd" from the CREATION-TIME of the
// input file's first ORIGIN object; blank without one) and service name:
// the FILE-HEADER ID when it has at most 6 characters, or 6 characters
// and a full stop; else the first TOOL object's identifier (6
// characters); else "SNAM  ".
void CVDHDR();

// Marks the default reel and tape headers of the LIS output just opened
// as due (or not).
void MarkLisHeadersDue(bool due);
// Writes the default reel and tape headers on the LU when they are due,
// and clears the mark; the status of the step that failed, else 0.
void WriteDueLisHeaders(const int32_t& lu, int32_t& status);

}  // namespace wellio
