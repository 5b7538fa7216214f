#pragma once
// Where the logical file a combine is writing began in its output on disk,
// so that the output can be cut back to it.
//
// The combine copies an input before it knows that the input holds a
// single logical file (counting first would read it twice). When the input
// turns out to hold more, the combine refuses it as if it had counted
// first: the output, once closed, is cut back to the length it had when
// the input's FILE-HEADER went in. That length is what the close would
// have left before the input: writing the FILE-HEADER first writes the
// visible record the output had in hand, and the header itself stays in
// the new one (a FILE-HEADER record is far shorter than the visible
// records the combine cuts back, see CombineCanCutBack).

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace plexmoor {

class OutputCutBack {
 public:
  explicit OutputCutBack(std::string path) : path_(std::move(path)) {}

  // The output's length now is where its current logical file begins.
  void MarkFileStart();
  // Forgets the mark (the logical file is kept).
  void Forget() {
    fileStart_.reset();
    markFailed_ = false;
  }
  // After the output's close: cuts it back to the marked length. Nothing
  // when no start was marked (nothing of the file reached the output).
  // False when the file could not be cut, or its length not be known.
  bool CutBack();

 private:
  std::string path_;
  std::optional<std::uintmax_t> fileStart_;
  bool markFailed_ = false;
};

// Whether an output that takes the label of the unit at `firstInput` can be
// cut back: a V1 label whose visible records are at least 1024 bytes long,
// room for the longest FILE-HEADER record (its id and its object's name at
// most 255 characters each: about 600 bytes) with no part of it written
// before the visible record it begins is full.
bool CombineCanCutBack(const std::string& firstInput);

}  // namespace plexmoor
