#pragma once
// What the benchmarks of wellio's readers share: the library started and a
// private folder for the generated files, the two sizes each file is read
// at, generated DLIS and LIS files and their CHANNEL sets, a DLIS or LIS
// unit opened for reading as the programs open one (or with its first file
// read up to its frames) and given back, and a channel bound by its slot.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file.h"
#include "platform/files/temp_files.h"
#include "testsupport/bytes.h"
#include "testsupport/dlis_file.h"
#include "testsupport/lis_file.h"

namespace bench {

// Wall and processor time since it was made (or restarted): on a machine
// that other work shares, the processor time of the one thread that reads
// moves less with the load than the wall time.
class Stopwatch {
 public:
  Stopwatch() { restart(); }
  void restart();
  double wall_seconds() const;
  double cpu_seconds() const;

 private:
  double wall_ = 0;
  double cpu_ = 0;
};

// Starts wellio quietly and makes the private folder; false (said on the
// standard error) when either fails.
bool start_wellio(platform::PrivateTempDir& folder, const char* prefix);

// A quarter of the size (at least 1 MB) and the size: the rates of the two
// readings should agree.
std::array<std::size_t, 2> reading_sizes(std::size_t megabytes);

bool append_bytes(platform::File& out, const testsupport::Bytes& bytes);

// Writes a generated DLIS file of about `megabytes` MB: its label and
// logical file 1 "FRAMES" (FILE-HEADER, ORIGIN, the CHANNEL and FRAME set
// bodies given), then chunks of frames from `frames` (one call a chunk)
// until the size is reached, the last chunk ended with the end-of-data
// record of the frame type named. The file's size in `file_bytes`; false
// when it could not be written.
bool write_generated_dlis(const std::string& path, std::size_t megabytes,
                          const testsupport::Bytes& channels, const testsupport::Bytes& frame_types,
                          const std::function<void(testsupport::dlis::DlisFile&)>& frames,
                          const std::string& last_frame_type, std::size_t& file_bytes);

// Writes a generated LIS file of about `megabytes` MB: reel, tape and file
// headers of "BENCH .001", the data format specification given, then
// chunks of data records from `records` (one call a chunk) until the size
// is reached, the last chunk ended with the file trailer; physical records
// of at most `physical_bytes`. The file's size in `file_bytes`; false when
// it could not be written.
bool write_generated_lis(const std::string& path, std::size_t megabytes, std::size_t physical_bytes,
                         const testsupport::Bytes& specification,
                         const std::function<void(testsupport::lis::LisFile&)>& records,
                         std::size_t& file_bytes);

// A channel of a generated file, and the CHANNEL set "CHANNELS" of such
// channels: REPRESENTATION-CODE, UNITS (absent when empty), and DIMENSION
// and ELEMENT-LIMIT both the channel's element count.
struct GeneratedChannel {
  std::string name;
  uint8_t code;
  std::string units;
  int64_t elements = 1;
};
testsupport::Bytes generated_channel_set(const std::vector<GeneratedChannel>& channels);

// Binds the channel of the frame type's slot (from 1) as `elements` REAL
// values from `storage` on, by the origin, copy number and name the slot
// gives; the binding's status.
int32_t bind_slot_as_reals(int32_t lu, int32_t ftid, int32_t slot, float* storage, int32_t elements);

// An input unit on the file, opened as the programs open units, and a
// context of its own to read it through; lu 0 (the LU given back) unless
// the file holds the format (2 DLIS, 1 LIS). open_for_frames reads its first file
// up to its frames (OPNFIL, then RDFILE in mode 1), as a program that reads
// frames does.
struct InputUnit {
  int32_t lu = 0;
  int32_t context = -1;
};
InputUnit open_input_unit(const std::string& path, int32_t format);
InputUnit open_for_frames(const std::string& path, int32_t format);
// The context and the unit given back.
void close_input_unit(const InputUnit& unit);

}  // namespace bench
