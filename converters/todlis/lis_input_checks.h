#pragma once
// What todlis's window learns of a LIS input before it adds it as a row:
// whether a tape holds LIS, the file name and date of the first LIS file
// header (on tape and on disk), that date as a time, and the row's names.

#include <cstdint>
#include <optional>
#include <string>

#include "converters/shell/output_names.h"
#include "platform/files/file.h"
#include "platform/ui/message_boxes.h"

namespace todlis {

class LisInputChecks {
 public:
  // Blocks and records are read into buffers of this size.
  static constexpr int kBufferSize = 16384;

  explicit LisInputChecks(platform::ui::MessageBoxes& boxes) : boxes_(boxes) {}

  // Opens the drive (for reading, without sharing), loads and rewinds it,
  // reads four blocks and rewinds again. LIS when the first two blocks are
  // both 132 or both 136 bytes long (a reel and a tape header, with or
  // without a 4-byte trailer); otherwise "Not an LIS File!" and the tape is
  // unloaded. A fourth block that is a file header of at least 40 bytes
  // gives the header name (its file name field, cut to a safe output name:
  // converters::OutputNameFromTapeName) and the header date. False, with
  // both emptied, when the drive does not open or the tape is not LIS.
  bool VerifyLisTape(const std::string& device_path);

  // Whether a disk file reads as LIS: its first physical record (after a
  // TIF header when the file starts as TIF does) fits in the file and holds
  // a logical record of a LIS type. So a LAS or DLIS file named .lis is no
  // row. The file is left at its start.
  static bool IsLisDiskFile(platform::File& file);

  // The date of the first file header of a LIS disk file: reel and tape
  // headers are passed over, any other record ends the search; so do the
  // end of the file, a record longer than the buffer or shorter than 5
  // bytes, and a file header too short to hold the date. The file is left
  // at its start.
  void ReadLisHeaderDate(platform::File& file);

  // The header date "yy/mm/dd" as the local time of that day's midnight
  // (years from 39 are 19yy, below 20yy), in 64 bits; none when the header
  // date is no such date.
  std::optional<int64_t> ParseLisDate() const;

  const std::string& headerName() const { return headerName_; }
  const std::string& headerDate() const { return headerDate_; }

 private:
  platform::ui::MessageBoxes& boxes_;
  std::string headerName_;
  std::string headerDate_;
};

// The row's names for a LIS input. A disk input: its folder and name, the
// DLIS output beside it or where `output` says, named after the input (or
// "LIStoDLIS" with a combined output) with ".dlis". A tape input: the drive
// as the folder and the header name as the name; without `output` the DLIS
// output goes into the home folder under the header name as it is, or
// "LIStoDLIS.dlis" without one; with `output` where it says
// ("LIStoDLIS.dlis" when it names no file).
converters::RowNames LisInputNames(const std::string& input, const std::string& output, bool combined,
                                   bool tape_input, const std::string& header_name);

}  // namespace todlis
