#pragma once
// One DLIS file as the DLIS class reads it: framesrv's Rp66File, with the
// two reads that may wait for the writer of a file still being written
// (the sets, the first frame) as virtual members. Tests stand doubles in
// for those two reads; everything else goes to the file itself.
//
// A reader is used by one thread at a time (the file's rule): the DLIS
// class hands it to a reader thread and touches it again only when that
// thread has ended.

#include <cstdint>
#include <functional>
#include <memory>

#include "framesrv/objects/rp66.h"

namespace asciicore {

class DlisFileReader {
 public:
  DlisFileReader() = default;
  virtual ~DlisFileReader() = default;
  DlisFileReader(const DlisFileReader&) = delete;
  DlisFileReader& operator=(const DlisFileReader&) = delete;

  framesrv::Rp66File& file() { return file_; }

  // Rp66File::ReadSets.
  virtual int32_t read_sets() { return file_.ReadSets(); }
  // The first frame of the logical file, whatever its frame type:
  // ReadWhateverNextFrame on `first`, one of the file's frames.
  virtual framesrv::Rp66Frame* read_first_frame(framesrv::Rp66Frame& first, int32_t& number) {
    return first.ReadWhateverNextFrame(number);
  }

 private:
  framesrv::Rp66File file_;
};

// Makes the reader of each opening of a file.
using DlisFileMaker = std::function<std::shared_ptr<DlisFileReader>()>;

}  // namespace asciicore
