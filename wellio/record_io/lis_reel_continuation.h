#pragma once
// A LIS storage set may span several reels; each continuation reel opens
// with a reel header, optional tape headers and a file header that go on
// from those of the reel before. LSCONT keeps them in the static-data store
// (through upper_layer_services.h): an input LU's new headers are added
// beside the earlier ones, an output LU gets the headers of its next reel
// written, made from the last ones the store holds.
//
// The store keeps a unit's reel and tape headers as objects of sets of type
// RHR and THR in the pseudo file "LISHDR", file headers as objects of FHR
// sets in the LU's files. Header bodies, counted from the byte after the
// two-byte logical record header (byte 6 of the physical record):
//
//   reel header (126 bytes)  SNAM 0-5, DATE 12-19, ODAT 22-25, RNAM 28-35,
//                            RCON 38-39, PNAM 42-49, CMNT 52-125
//   file header (56 bytes)   FNAM 0-9, SSUB 12-17, VNUM 18-25, DATE 26-33,
//                            MPRL 35-39, FTYP 42-43, PNAM 46-55

#include <cstdint>

#include "wellio/foundation/fixed_text.h"

namespace wellio {

// Input: reads the queued reel, tape and file headers of a continuation
// reel into the store; a previous reel name other than the last reel's name
// is reported (330834) and the headers are still kept. Output: writes the
// reel header and file header of the next reel; a blank reel name takes the
// last reel's name, a sequence number of 0 the last reel's plus 1. An output
// LU whose store holds no reel header to go on from is refused with 727203
// and nothing is written.
void LSCONT(const int32_t& lu, FixedText reel_name, int32_t& sequence, int32_t& status);

}  // namespace wellio
