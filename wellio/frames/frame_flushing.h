#pragma once
// Flushing what frame types hold, and shifting a frame type's positions.
//
// On an input LU a frame type holds the frame record it decoded last and the
// frame records read ahead for it (frame_reading.h); flushing releases them
// all to the record layer. The record layer flushes every frame type of an
// LU (FMFLUS) before it flushes or releases the LU, and the LIS trailer,
// file close and file-header reading do the same. On an output LU a frame
// type holds the record of its open frame, or a LIS record of complete
// frames not yet full: an open frame is dropped ("DISCARDING OPEN OUTPUT
// FRAME LOGICAL RECORD LU %I1 FT %I2"), complete LIS frames are written
// (frame_creation.h).
//
// A DLIS frame record begins with the frame type's name and the frame
// number, a UVARI of 1, 2 or 4 bytes: when the number grows past 127 and
// past 16383 every position in the frame moves (SFMADJ).

#include <cstdint>

namespace wellio {

// Flushes one frame type; the current frame record and the queue are empty
// after it.
void SFMFFT(const int32_t& lu_descriptor, const int32_t& descriptor, int32_t& status);
// SFMFFT for every frame type of the LU, head to tail; the status is the
// last frame type's.
void FMFLUS(const int32_t& lu_descriptor, int32_t& status);
// FMFLUS for an LU given by number (the LU check first).
void FMFLLU(const int32_t& lu, int32_t& status);
// SFMFFT for one frame type given by LU and FTID.
void FMFLFT(const int32_t& lu, const int32_t& ftid, int32_t& status);

// Shifts every subfield position of the frame map, and every first position
// of a channel variable bound to it, by a signed byte count; the copies of
// the positions (the defaults a frame starts from) follow. The frame-copy
// records that read from or write to the frame type follow too (CRFADJ).
void SFMADJ(const int32_t& descriptor, const int32_t& byte_count, int32_t& status);

// Shifts the frame-copy records of a frame type by a signed byte count: a
// copy destination's own records (their destination positions); for a copy
// source, the records on every copy destination of the output LUs of its
// format that read from it (their source positions).
void CRFADJ(const int32_t& descriptor, const int32_t& byte_count, int32_t& status);

}  // namespace wellio
