#pragma once
// The generated frame files the frame benchmarks read, and wellio's reading
// of them.
//
// The DLIS file is one logical file of three frame types taking turns:
// DEPTH (a double depth index and eight floats), WAVE (a time and a
// 64-sample float waveform, every second step) and STAT (four integers and
// no index, every fourth step), then an end-of-data record.
//
// The LIS file holds data records of 20 frames: a depth channel and eight
// LIS 68 channels of one sample, and a 4-sample LIS 68 channel, so that
// its two frame types (one sample and four samples a frame) share every
// record; each physical frame is delivered once to the first and four
// times to the second.
//
// wellio reads them as the programs do: the unit and its first file
// opened, every channel bound as REAL (the floats move as byte-reversed
// blocks, the depth and the integers value by value), every frame read
// with NXTFRM.

#include <cstddef>
#include <cstdint>
#include <string>

namespace bench {

// Writes about `megabytes` MB; the file's size in `file_bytes`; false when
// it could not be written.
bool write_frames_dlis(const std::string& path, std::size_t megabytes, std::size_t& file_bytes);
bool write_frames_lis(const std::string& path, std::size_t megabytes, std::size_t& file_bytes);

// What reading every frame of a file took.
struct FrameReading {
  std::size_t frames = 0;
  int32_t end_status = 0;  // the status that ended the reading
  double seconds = 0;
};

FrameReading read_frames_dlis(const std::string& path);
FrameReading read_frames_lis(const std::string& path);

}  // namespace bench
